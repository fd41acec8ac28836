/*
 * Scripts build a sprite by setting its animation slots, paths, box, lifetime and palette. Each
 * Update counts the lifetime down, advances the tick counter and runs the update override, then
 * either the mono script with kMonoUpdate or the update script. Each Render resets the current
 * slot and frame, then lets the render override, the mono script with kMonoRender or the animate
 * script pick them through SetAnimationProperties. ChosenBitmap then turns that choice into one
 * bitmap, which is drawn plainly or as a tiled quad under an optional palette variant.
 * RunSpriteScript starts an effect script that makes its own sprite.
 */
#include "entities/RootSprite.h"

#include "core/GlobalState.h"
#include "entities/SpriteOverrides.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/Palette.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "world/Collision.h"
#include "world/Movement.h"

#include <cstdio>
#include <limits>
#include <utility>

RootSprite::RootSprite()
{
    mType = TypeCode::kSpriteFirst;
}

RootSprite::~RootSprite() = default;

void RootSprite::GetPosition(float &x, float &y, float &z)
{
    x = mBox.x;
    y = mBox.y;
    // Sprites have no depth: z is always 0.
    z = 0.0f;
}

// --- Properties -----------------------------------------------------------------

void RootSprite::SetAnimationsTotal(int32_t count)
{
    // The table is emptied before the limit check, so an oversized count leaves no slots rather
    // than the old ones.
    mSlots.clear();
    mSlotCount = 0;
    // A runaway count from a script would ask for gigabytes.
    if (count > kMaxSlots)
    {
        std::fprintf(stderr, "RootSprite::SetAnimationsTotal error, %i slots is more than the %i a sprite can hold.\n",
                     count, kMaxSlots);
        return;
    }
    // A zero or negative count leaves the table empty, and every slot lookup answers null.
    if (count > 0)
    {
        mSlots.assign(static_cast<size_t>(count), nullptr);
        mSlotCount = count;
    }
}

void RootSprite::SetAnimation(int32_t slot, TindleAnimation *animation)
{
    if (slot >= 0 && slot < mSlotCount)
        mSlots[static_cast<size_t>(slot)] = animation;
}

TindleAnimation *RootSprite::GetAnimation(int32_t slot) const
{
    return slot >= 0 && slot < mSlotCount ? mSlots[static_cast<size_t>(slot)] : nullptr;
}

void RootSprite::SetUpdatePath(const char *text)
{
    // The update script is dropped first, so an override name never leaves an older update script
    // running beside the override.
    rUpdateOverride = nullptr;
    mUpdateScript.reset();
    if (const SpriteOverride *override = FindSpriteOverride(text))
    {
        rUpdateOverride = override->update;
        rRenderOverride = override->render;
        return;
    }
    mUpdateScript = Copy(text);
}

void RootSprite::SetAnimatePath(const char *path)
{
    mAnimateScript = Copy(path);
}

void RootSprite::SetMonoScript(const char *path)
{
    // The flag is set here and never cleared, so a later null path keeps the mono branch chosen in
    // Update and Render while running no script.
    mMonoScript = Copy(path);
    if (path)
        mMonoScriptFlag = true;
}

void RootSprite::SetPosition(float x, float y)
{
    mBox.x = x;
    mBox.y = y;
    RebuildBox();
}

void RootSprite::SetSizes(float width, float height)
{
    mWidth = width;
    mHeight = height;
    RebuildBox();
}

void RootSprite::RebuildBox()
{
    // The box is centred on x and y: with x 100 and width 20, left is 90 and right is 110.
    mBox.left = mBox.x - mWidth / 2.0f;
    mBox.right = mBox.x + mWidth / 2.0f;
    mBox.top = mBox.y - mHeight / 2.0f;
    mBox.bottom = mBox.y + mHeight / 2.0f;
}

void RootSprite::SetLifetime(int32_t lifetime)
{
    // Only kLifetimeOfSlot0 is special; -1 and every other value are stored as given.
    if (lifetime != kLifetimeOfSlot0)
    {
        mLifetime = lifetime;
        return;
    }
    // Before slot 0 holds an animation there is no loop to measure: nothing changes.
    if (TindleAnimation *first = GetAnimation(0))
        mLifetime = first->GetLoopLength();
}

void RootSprite::SetPalette(const char *path, const char *variant)
{
    mPalettePath = Copy(path);
    mPaletteVariant = Copy(variant);
}

void RootSprite::SetAnimationProperties(int32_t slot, int32_t frame)
{
    mCurrentSlot = slot;
    mCurrentFrame = frame;
}

void RootSprite::UseOverRender(int32_t offsetU, int32_t offsetV, float left, float top, float right, float bottom)
{
    mTiledOffsetU = offsetU;
    mTiledOffsetV = offsetV;
    mTiledLeft = left;
    mTiledTop = top;
    mTiledRight = right;
    mTiledBottom = bottom;
    mTiledArmed = true;
}

void RootSprite::HugSurface()
{
    // One budget for both directions: at most 50 single-pixel moves in all.
    int32_t moves = 0;
    // The edges and the centre move together, so the box keeps its size.
    auto move = [this, &moves](float dy)
    {
        mBox.top += dy;
        mBox.bottom += dy;
        mBox.y += dy;
        moves++;
    };
    // The first loop drops the box while the pixel under its bottom edge is free. The second
    // raises it while its bottom edge is inside something solid. Both share the count, so 50 steps
    // down leave no steps for rising.
    while (!IsBlocked(TruncToPixel(mBox.x), TruncToPixel(mBox.bottom + 1.0f)) && moves <= 49)
        move(1.0f);
    while (IsBlocked(TruncToPixel(mBox.x), TruncToPixel(mBox.bottom)) && moves <= 49)
        move(-1.0f);
}

void RootSprite::ReportMissingData(const char *override, const char *name)
{
    // Reported once per sprite, however many values are missing.
    if (mReportedMissingData)
        return;
    mReportedMissingData = true;
    const char *sprite = GetName();
    std::fprintf(stderr, "RootSprite: %s needs the number %s in the data list of sprite %s\n", override, name,
                 sprite ? sprite : "(unnamed)");
}

// --- Update and render ------------------------------------------------------------

void RootSprite::RunScript(const std::string &path, bool withNumber, double number)
{
    LuaManager *lua = Global().rLuaManager;
    DataLibrary *library = Global().rDataLibrary;
    if (!lua || !library)
        return;
    // A copy: the script may replace the very path it was started from.
    const std::string running = path;
    // The push and pop bracket the run, so the script acts on this sprite as the active entity.
    library->PushActiveEntity(this);
    if (withNumber)
        lua->ExecuteLuaFile(running.c_str(), {LuaFileArgument{"N", number}});
    else
        lua->ExecuteFile(running.c_str());
    library->PopActiveEntity();
}

void RootSprite::Update()
{
    // A positive lifetime counts down once per tick. With lifetime 3, the third Update reaches 0
    // and flags the sprite.
    if (mLifetime != kUnlimitedLifetime)
    {
        // Any other negative lifetime never runs out; it stops at the type's end.
        if (mLifetime != std::numeric_limits<int32_t>::min())
            mLifetime--;
        if (mLifetime == 0)
        {
            // Returning here skips the tick counter and every script on the last tick.
            SetDestruct(true);
            return;
        }
    }
    mTickCounter++;
    // The override does not replace the scripts: they still run after it.
    if (rUpdateOverride)
        rUpdateOverride(*this);
    // A set mono flag takes precedence over the update script.
    if (mMonoScriptFlag)
    {
        if (mMonoScript)
            RunScript(*mMonoScript, true, kMonoUpdate);
    }
    else if (mUpdateScript)
    {
        RunScript(*mUpdateScript, false, 0.0);
    }
}

Bitmap *RootSprite::ChosenBitmap() const
{
    TindleAnimation *animation = GetAnimation(mCurrentSlot);
    if (!animation || mCurrentFrame == kFrameHidden)
        return nullptr;
    // kFrameAtTick asks the animation for the frame at the tick counter; any other value is taken
    // as a frame index.
    return mCurrentFrame == kFrameAtTick ? animation->GetFrameAt(mTickCounter) : animation->GetFrame(mCurrentFrame);
}

void RootSprite::Render()
{
    // Whatever the update chose is forgotten: only the render step picks a frame.
    mCurrentSlot = -1;
    mCurrentFrame = kFrameAtTick;
    // Order of precedence: render override, then mono script, then animate script. If none calls
    // SetAnimationProperties, slot -1 finds no animation and nothing is drawn.
    if (rRenderOverride)
        rRenderOverride(*this);
    else if (mMonoScriptFlag)
    {
        if (mMonoScript)
            RunScript(*mMonoScript, true, kMonoRender);
    }
    else if (mAnimateScript)
    {
        RunScript(*mAnimateScript, false, 0.0);
    }

    Bitmap *bitmap = ChosenBitmap();
    if (!bitmap)
        return;
    DisplayManager::PushModelView();
    // Only a palette may be applied: another kind of entry at the path is not one.
    Palette *palette = nullptr;
    DataLibrary *library = Global().rDataLibrary;
    if (mPalettePath && mPaletteVariant && library && library->GetEntryDeleter(mPalettePath->c_str()) == DeletePalette)
        palette = static_cast<Palette *>(library->GetEntry(mPalettePath->c_str()));
    // The variant is released only when it was applied, keeping each apply paired with one
    // release.
    const bool swapped = palette && palette->ApplyVariant(mPaletteVariant->c_str());
    if (mTiledArmed)
        DrawTiled(*bitmap);
    else
        Draw(*bitmap);
    if (swapped)
        Palette::ReleaseVariant();
    DisplayManager::PopModelView();
}

void RootSprite::Draw(Bitmap &bitmap)
{
    // The bitmap is drawn with its top-left at the box's left-top corner.
    glTranslatef(mBox.left, mBox.top, 0.0f);
    bitmap.Draw(0.0f, 0.0f, mFlip);
}

void RootSprite::DrawTiled(Bitmap &bitmap)
{
    // Disarmed first, so the arming lasts one render even when the bitmap has no texture or size.
    mTiledArmed = false;
    const float textureW = static_cast<float>(bitmap.GetWidth());
    const float textureH = static_cast<float>(bitmap.GetHeight());
    if (!bitmap.GetTexture() || textureW <= 0.0f || textureH <= 0.0f)
        return;
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, bitmap.GetTexture());
    // Repeat wrapping lets coordinates beyond 1 tile the texture across the quad.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTranslatef(mTiledLeft, mTiledTop, 0.0f);
    const float w = mTiledRight - mTiledLeft, h = mTiledBottom - mTiledTop;
    // One texel per canvas unit: the texture repeats at its natural size.
    const float s0 = static_cast<float>(mTiledOffsetU) / textureW;
    const float t0 = static_cast<float>(mTiledOffsetV) / textureH;
    // With a 32-texel texture, offset 8 and width 64, s runs from 0.25 to 2.25: two repeats
    // starting 8 texels in.
    const float s1 = s0 + w / textureW, t1 = t0 + h / textureH;
    float xa = 0.0f, xb = w;
    // Bit 0 of the flip mirrors the quad horizontally by swapping its left and right x while the
    // texture coordinates stay put.
    if (mFlip & 1)
        std::swap(xa, xb);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(xa, 0.0f);
    glTexCoord2f(s1, t0);
    glVertex2f(xb, 0.0f);
    glTexCoord2f(s1, t1);
    glVertex2f(xb, h);
    glTexCoord2f(s0, t1);
    glVertex2f(xa, h);
    glEnd();
}

// --- Effects ----------------------------------------------------------------------

void RunSpriteScript(const char *scriptPath, const char *text, float x, float y, float flag)
{
    LuaManager *lua = Global().rLuaManager;
    if (!scriptPath || !text || !lua)
        return;
    // The script receives four arguments in this order: text, x, y, flag.
    lua->SetArgumentCount(4);
    lua->AddArgumentString(text);
    lua->AddArgumentNumber(x);
    lua->AddArgumentNumber(y);
    lua->AddArgumentNumber(flag);
    lua->ExecuteFile(scriptPath);
}
