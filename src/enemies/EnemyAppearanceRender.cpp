// Drawing an enemy's appearance: the frame and its overlays at the box, in a
// palette variant when one is set, or - while it flashes - as a white silhouette
// cut out of a full quad by the stencil.
#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "enemies/EnemyHitbox.h"
#include "enemies/EnemyTypes.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/Palette.h"
#include "scripting/DataLibrary.h"

#include <algorithm>

namespace
{
// Render treats an owner depth equal to this, or a missing owner, as unset and draws at
// kDefaultDepth instead.
constexpr float kUnsetDepth = -2.0f;
constexpr float kDefaultDepth = -0.51f;

// The entry's deleter being DeletePalette is what confirms its type before the static_cast; a null
// path, no library or any other entry gives null.
Palette *LookUpPalette(const char *path)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!path || !library || library->GetEntryDeleter(path) != DeletePalette)
        return nullptr;
    return static_cast<Palette *>(library->GetEntry(path));
}
} // namespace

// Every frame is drawn at the current model-view origin, the main frame first, then each overlay.
// With flash, the stencil must already be set up by Render to write 1 wherever a texel passes.
void EnemyAppearance::DrawFrames(bool flash)
{
    // Bitmap::Draw takes the flip as an integer flag.
    const int32_t flip = mFlip ? 1 : 0;
    // The largest width and height over all drawn frames size the flash quad. Frames of 32x48 and
    // 40x20 give a 40x48 quad.
    float width = 0.0f, height = 0.0f;
    auto draw = [&](Bitmap *frame)
    {
        if (!frame)
            return;
        frame->Draw(0.0f, 0.0f, flip);
        width = std::max(width, static_cast<float>(frame->GetWidth()));
        height = std::max(height, static_cast<float>(frame->GetHeight()));
    };
    // White so the frames are not tinted by a colour left from earlier drawing.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    draw(FrameOf(mAnimationIndex, GetCurrentFrame()));
    // Overlays with a negative slot are skipped.
    for (const auto &[slot, frame] : mOverlays)
        if (slot >= 0)
            draw(FrameOf(slot, frame));
    if (!flash)
        return;
    // Only where a frame left an opaque texel is the stencil 1: the quad turns
    // exactly those pixels white.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    // KEEP so the quad itself changes no stencil values.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Untextured, the quad takes the plain white current colour.
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(width, 0.0f);
    glVertex2f(width, height);
    glVertex2f(0.0f, height);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

// The puppet is drawn from the box's top-left, mirrored by a negative x scale when facing left.
// Hitbox outlines are optional, and a stencil-cut white quad covers the puppet while it flashes.
// Every stencil, alpha and depth-mask change is undone by glPopAttrib.
void EnemyAppearance::RenderPuppet()
{
    DebugPushPrint(false, "[Puppet Render] Begin\n");
    OptionsManager *options = Global().rOptionsManager;
    // No options manager means no outlines.
    const bool showHitboxes = options && options->GetOptionBool("ShowHitboxes");
    const bool flash = IsFlashShown();
    DisplayManager::PushModelView();
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    if (flash)
    {
        // The stencil is cleared to 0 so only this draw's pixels become 1. Because the alpha test
        // drops fully transparent texels, only visible pixels write the 1.
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    glTranslatef(mBox.left, mBox.top, 0.0f);
    // Draws a red closed outline, then restores white and texturing so the puppet draws
    // unaffected.
    const auto outline = [](const float *xs, const float *ys, int n)
    {
        glDisable(GL_TEXTURE_2D);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < n; i++)
            glVertex2f(xs[i], ys[i]);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
    };
    if (showHitboxes)
    {
        // The bounding box in local coordinates, from the translated origin to its width and
        // height.
        const float w = mBox.right - mBox.left, h = mBox.bottom - mBox.top;
        const float xs[4] = {0, w, w, 0}, ys[4] = {0, 0, h, h};
        outline(xs, ys, 4);
    }
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    if (mFacing == Facing::kLeft)
        glScalef(-1.0f, 1.0f, 1.0f);
    mPuppet->Render();
    glPopMatrix();
    // Puppet boxes are in level coordinates, so the box translation is undone around them. The
    // depth mask is turned off here and restored by glPopAttrib.
    if (showHitboxes && rOwner)
    {
        glTranslatef(-mBox.left, -mBox.top, 0.0f);
        glDepthMask(GL_FALSE);
        for (const PuppetBox &box : rOwner->Hitbox().PuppetBoxes())
            outline(box.xs, box.ys, 4);
        glTranslatef(mBox.left, mBox.top, 0.0f);
    }
    if (flash)
    {
        // White wherever the puppet left the stencil at 1.
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDisable(GL_TEXTURE_2D);
        // The quad must be plain colour and no fragment may be dropped by the alpha test.
        glDisable(GL_ALPHA_TEST);
        // A quad a whole view wide around the puppet's origin covers every part
        // of it, drawn in the same frame and depth as the puppet itself.
        glBegin(GL_QUADS);
        glVertex2f(-480.0f, -360.0f);
        glVertex2f(480.0f, -360.0f);
        glVertex2f(480.0f, 360.0f);
        glVertex2f(-480.0f, 360.0f);
        glEnd();
    }
    glPopAttrib();
    // The current colour is not part of the pushed attribute bits, so it is reset by hand.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DisplayManager::PopModelView();
    DebugPopPrint("[Puppet Render] Complete\n");
}

void EnemyAppearance::Render()
{
    // Puppet mode needs a puppet; otherwise the frame path is used.
    if (mPuppetMode && mPuppet)
    {
        RenderPuppet();
        return;
    }
    // Nothing is drawn when the current frame is missing.
    if (!FrameOf(mAnimationIndex, GetCurrentFrame()))
        return;
    // With no owner, depth starts at -2.0, matches kUnsetDepth, and becomes -0.51.
    float depth = rOwner ? rOwner->GetDepth() : kUnsetDepth;
    if (depth == kUnsetDepth)
        depth = kDefaultDepth;
    const bool flash = IsFlashShown();

    DisplayManager::PushModelView();
    glTranslatef(mBox.x + mOffsetX, mBox.y + mOffsetY, depth);
    if (!flash)
    {
        // The palette is used only when both name and argument are set. ReleaseVariant runs only
        // after ApplyVariant succeeded, so the two always pair.
        Palette *palette = mPaletteName && mPaletteArgument ? LookUpPalette(mPaletteName->c_str()) : nullptr;
        const bool swapped = palette && palette->ApplyVariant(mPaletteArgument->c_str());
        DrawFrames(false);
        if (swapped)
            Palette::ReleaseVariant();
    }
    else
    {
        // The flash path never swaps palettes. The stencil writes 1 under each opaque texel, and
        // DrawFrames(true) then whitens exactly those pixels.
        glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        DrawFrames(true);
        glPopAttrib();
        // Same reason as in RenderPuppet: the colour is outside the pushed bits.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    DisplayManager::PopModelView();
}
