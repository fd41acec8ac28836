// Drawing a projectile: which frame (native render, static frame, native frame
// chooser, library animation, render script), then the frame, the underlay and
// the hitbox outline at the box's top-left corner.
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "entities/RootProjectile.h"
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"

#include <cmath>
#include <cstdio>

namespace
{
bool ShowHitboxes()
{
    // False when there is no options manager.
    OptionsManager *options = Global().rOptionsManager;
    return options && options->GetOptionBool("ShowHitboxes");
}
} // namespace

void RootProjectile::SetStaticFrame(Bitmap *frame)
{
    // Stays set until replaced, so ChooseFrame keeps drawing it.
    rStaticFrame = frame;
}

bool RootProjectile::SetFrameFromAnimation(const char *path, int32_t index, float offsetX, float offsetY)
{
    TindleAnimation *animation = TindleAnimation::FromLibrary(path);
    if (!animation)
    {
        // A missing animation leaves the earlier frame and offsets unchanged.
        std::fprintf(stderr, "RootProject:  SetFrame - Error, no Animation %s\n", path ? path : "(null)");
        return false;
    }
    rStaticFrame = animation->GetFrame(index);
    // Offsets are truncated toward zero: -9.7 becomes -9.
    mDrawOffsetX = std::trunc(offsetX);
    mDrawOffsetY = std::trunc(offsetY);
    return true;
}

// The first source that applies wins: static frame, native frame chooser, library animation, then
// render script. A native render runs first and may set the static frame.
Bitmap *RootProjectile::ChooseFrame(float &offsetX, float &offsetY)
{
    offsetX = offsetY = 0.0f;
    // The flame's native render sets or clears the static frame here.
    if (rNativeRender)
        rNativeRender(*this);
    if (rStaticFrame)
    {
        offsetX = std::trunc(mDrawOffsetX);
        offsetY = std::trunc(mDrawOffsetY);
        return rStaticFrame;
    }
    if (rNativeFrame)
        return rNativeFrame(*this, offsetX, offsetY);
    if (mAnimationPath)
    {
        // Looked up anew each time: scripts may replace the animation at the path.
        TindleAnimation *animation = TindleAnimation::FromLibrary(mAnimationPath->c_str());
        if (!animation)
        {
            if (!mQuietMissingAnimation)
                std::fprintf(stderr,
                             "RootProjectile::GetProjectileAnimationFrame: Error, no Animation matched the library "
                             "path %s.\n",
                             mAnimationPath->c_str());
            return nullptr;
        }
        // The timer moves on every draw, so the animation runs at the frame rate whether or not
        // logic ticks.
        Bitmap *frame = animation->GetFrameAt(mAnimationTimer);
        mAnimationTimer++;
        offsetX = std::trunc(mDrawOffsetX);
        offsetY = std::trunc(mDrawOffsetY);
        return frame;
    }
    if (GetEventScript(ProjectileEvent::Render))
    {
        // Cleared first, so a render script that sets no frame draws nothing instead of last
        // draw's frame.
        rStaticFrame = nullptr;
        RunEventScript(ProjectileEvent::Render);
        offsetX = std::trunc(mDrawOffsetX);
        offsetY = std::trunc(mDrawOffsetY);
        return rStaticFrame;
    }
    return nullptr;
}

void RootProjectile::Render()
{
    float offsetX = 0.0f, offsetY = 0.0f;
    Bitmap *frame = ChooseFrame(offsetX, offsetY);
    const bool hitboxes = ShowHitboxes();
    // Nothing at all to draw: the matrix is left untouched.
    if (!frame && !hitboxes && !mUnderlay)
        return;

    // An unset depth draws at 0.
    const float depth = GetDepth() == kDepthNotSet ? 0.0f : GetDepth();
    const float width = std::trunc(mBox.right - mBox.left);
    const float height = std::trunc(mBox.bottom - mBox.top);
    glPushMatrix();
    glTranslatef(mBox.left, mBox.top, depth);
    if (frame)
    {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        const bool rotated = mRotation != 0.0f;
        if (rotated)
        {
            // The turn is about the box centre, truncated: a 15 by 9 box turns about (7, 4).
            const float hw = std::trunc((mBox.right - mBox.left) / 2.0f);
            const float hh = std::trunc((mBox.bottom - mBox.top) / 2.0f);
            glPushMatrix();
            glTranslatef(hw, hh, 0.0f);
            glRotatef(mRotation, 0.0f, 0.0f, 1.0f);
            glTranslatef(-hw, -hh, 0.0f);
        }
        // The frame's offsets are applied inside the turn.
        frame->Draw(offsetX, offsetY, mFlip);
        if (rotated)
            glPopMatrix();
    }
    // The underlay uses the frame's offsets and the box's truncated size, and is drawn after the
    // frame.
    if (mUnderlay)
    {
        glDisable(GL_TEXTURE_2D);
        glColor4f(mUnderlayColour[0], mUnderlayColour[1], mUnderlayColour[2], mUnderlayColour[3]);
        glBegin(GL_QUADS);
        glVertex2f(offsetX, offsetY);
        glVertex2f(offsetX + width, offsetY);
        glVertex2f(offsetX + width, offsetY + height);
        glVertex2f(offsetX, offsetY + height);
        glEnd();
        glEnable(GL_TEXTURE_2D);
        // Texturing and white are restored for later draws.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (hitboxes)
        RenderHitbox(0.0f, 0.0f, width, height);
    glPopMatrix();
}
