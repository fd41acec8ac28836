#pragma once
// RootSprite: a decorative entity - dust clouds, shot sparks, scrap pieces, water
// surfaces. It has no hitbox and collides with nothing; it only moves and draws.
// Scripts give it everything: animation slots, position, and the scripts that run
// on each update and each render. A few common kinds run native overrides instead
// of per-tick scripts (SpriteOverrides.h).
#include "entities/HitboxRect.h"
#include "entities/RootEntity.h"
#include "resources/ResourceRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Bitmap;
class TindleAnimation;
class RootSprite;

// An override's per-tick function; null for none.
using SpriteFunction = void (*)(RootSprite &sprite);

class RootSprite : public RootEntity
{
  public:
    static constexpr int32_t kUnlimitedLifetime = -1;
    // "Lifetime" -2: live exactly one loop of the animation in slot 0.
    static constexpr int32_t kLifetimeOfSlot0 = -2;
    // Current frame values: the frame at the tick counter, or nothing at all.
    static constexpr int32_t kFrameAtTick = -1;
    static constexpr int32_t kFrameHidden = -2;
    // The numbers a mono script receives as its one argument.
    static constexpr double kMonoUpdate = 1.0, kMonoRender = 2.0;
    static constexpr int32_t kMaxSlots = 65536;

    RootSprite();
    ~RootSprite() override;

    void GetPosition(float &x, float &y, float &z) override;
    void Update() override;
    void Render() override;

    // Properties, as Sprite_SetProperty sets them.
    // Empties the slots; above kMaxSlots none are made.
    void SetAnimationsTotal(int32_t count);
    // Slots outside the table are ignored.
    void SetAnimation(int32_t slot, TindleAnimation *animation);
    // An override name installs that override; any other text becomes the update
    // script. The render override stays as it was.
    void SetUpdatePath(const char *text);
    void SetAnimatePath(const char *path);
    void SetMonoScript(const char *path);
    void SetPosition(float x, float y);
    void SetSizes(float width, float height);
    void SetLifetime(int32_t lifetime);
    void SetFlip(int32_t flip) { mFlip = flip; }
    void SetPalette(const char *path, const char *variant);

    // What this render draws (only meaningful while the render step runs).
    void SetAnimationProperties(int32_t slot, int32_t frame);
    // Arms the tiled quad for the next render only.
    void UseOverRender(int32_t offsetU, int32_t offsetV, float left, float top, float right, float bottom);
    // Settles the box onto the ground below, at most 50 pixels of movement.
    void HugSurface();

    // The bitmap the current slot and frame choose; null draws nothing.
    Bitmap *ChosenBitmap() const;

    int32_t GetTickCounter() const { return mTickCounter; }
    int32_t GetLifetime() const { return mLifetime; }
    const HitboxRect &GetBox() const { return mBox; }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    int32_t GetSlotCount() const { return mSlotCount; }
    TindleAnimation *GetAnimation(int32_t slot) const;
    int32_t GetCurrentSlot() const { return mCurrentSlot; }
    int32_t GetCurrentFrame() const { return mCurrentFrame; }
    int32_t GetFlip() const { return mFlip; }
    bool IsTiledDrawArmed() const { return mTiledArmed; }
    SpriteFunction GetUpdateOverride() const { return rUpdateOverride; }
    SpriteFunction GetRenderOverride() const { return rRenderOverride; }
    // Null when none.
    const char *GetUpdateScript() const { return Text(mUpdateScript); }
    const char *GetAnimateScript() const { return Text(mAnimateScript); }
    const char *GetMonoScript() const { return Text(mMonoScript); }
    bool IsMonoScriptSet() const { return mMonoScriptFlag; }

    // The overrides read their values from the data list; each sprite says once
    // which value its script forgot to define.
    void ReportMissingData(const char *override, const char *name);

  private:
    using OwnedText = std::optional<std::string>;
    static const char *Text(const OwnedText &text) { return text ? text->c_str() : nullptr; }
    static OwnedText Copy(const char *text) { return text ? OwnedText(text) : std::nullopt; }
    void RebuildBox();
    // Runs a script with the sprite as the active object: with the number as its
    // one argument (mono scripts), or without arguments.
    void RunScript(const std::string &path, bool withNumber, double number);
    void Draw(Bitmap &bitmap);
    void DrawTiled(Bitmap &bitmap);

    int32_t mTickCounter = 0;
    int32_t mLifetime = kUnlimitedLifetime;
    SpriteFunction rUpdateOverride = nullptr;
    OwnedText mUpdateScript;
    HitboxRect mBox;
    float mWidth = 0.0f, mHeight = 0.0f;
    SpriteFunction rRenderOverride = nullptr;
    OwnedText mAnimateScript;
    int32_t mSlotCount = 0;
    std::vector<ResourceRef<TindleAnimation>> mSlots; // the DataLibrary's; a purged one reads null
    OwnedText mPalettePath, mPaletteVariant;
    bool mTiledArmed = false;
    int32_t mTiledOffsetU = 0, mTiledOffsetV = 0;
    float mTiledLeft = 0.0f, mTiledTop = 0.0f, mTiledRight = 0.0f, mTiledBottom = 0.0f;
    bool mMonoScriptFlag = false;
    OwnedText mMonoScript;
    int32_t mCurrentSlot = -1;
    int32_t mCurrentFrame = kFrameAtTick;
    int32_t mFlip = 0;
    bool mReportedMissingData = false;
};

// Starts an effect: sets the script arguments to the text, x, y and flag and runs
// the script, which creates its own sprite. A null path or text does nothing.
void RunSpriteScript(const char *scriptPath, const char *text, float x, float y, float flag);
