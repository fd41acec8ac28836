#pragma once
// EnemyAppearance: how an enemy is drawn - one of a table of frame animations
// (the slots), fixed-frame overlays on top, an optional palette variant, a flip
// that follows the facing, and the white flash that shows a hit.
#include "entities/HitboxRect.h"
#include "entities/RootObject.h"
#include "resources/ResourceRef.h"
#include "resources/TindleAnimation.h"
#include "resources/TindlePuppet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Bitmap;
class Enemy;
class TindleAnimation;

class EnemyAppearance : public RootObject
{
  public:
    static constexpr int32_t kMaxOverlays = 256;
    static constexpr int32_t kMaxSlots = 256;

    EnemyAppearance();

    void SetOwner(Enemy *owner) { rOwner = owner; }

    // --- Animation slots ----------------------------------------------------------
    // Discards the slots; count <= 0 leaves none.
    void AllocateSlots(int32_t count);
    int32_t GetSlotCount() const { return static_cast<int32_t>(mSlots.size()); }
    // Ignored outside the table.
    void SetSlot(int32_t slot, TindleAnimation *animation);
    // The one place a slot's animation is read, so the way slots hold animations can
    // change here alone. Null outside the table or for an empty slot.
    TindleAnimation *SlotAnimation(int32_t slot) const;
    // Width and height of the slot's first frame; 0, 0 outside the table.
    std::pair<int32_t, int32_t> SlotSize(int32_t slot) const;

    int32_t GetAnimationIndex() const { return mAnimationIndex; }
    // -1 is ignored; out of range warns and changes nothing.
    void SetAnimationIndex(int32_t slot);
    int32_t GetAnimTicks() const { return mAnimTicks; }
    // The frame of the current animation at its tick count; 0 without one.
    int32_t GetCurrentFrame() const;
    // Shows that frame now; the next update does not advance it.
    void SetFrame(int32_t frame);

    int32_t GetFacing() const { return mFacing; }
    // -1 is ignored; a change of facing toggles the flip.
    void SetFacing(int32_t facing);
    bool GetFlip() const { return mFlip; }
    void SetFlip(bool flip) { mFlip = flip; }
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    void SetOffsets(float x, float y)
    {
        mOffsetX = x;
        mOffsetY = y;
    }
    int32_t GetPanicAnimation() const { return mPanicAnimation; }
    void SetPanicAnimation(int32_t slot) { mPanicAnimation = slot; }

    // --- Flash, palette, overlays -----------------------------------------------------
    bool GetFlash() const { return mFlash; }
    void SetFlash(bool flash) { mFlash = flash; }
    int32_t GetFlashRenders() const { return mFlashRenders; }
    // Whether a frame drawn now shows the white flash.
    bool IsFlashShown() const { return mFlash || mFlashRenders >= 1; }
    // Once a tick, before the enemy sets the flag: a flash, once shown, lasts three
    // ticks - three frames at full speed - however many frames are actually drawn,
    // so what a frame shows depends on the tick alone.
    void AdvanceFlash();
    void SetPalette(const char *name, const char *argument);
    // Clamped to 0..256; every slot cleared.
    void AllocateOverlays(int32_t count);
    int32_t GetOverlayCount() const { return static_cast<int32_t>(mOverlays.size()); }
    void SetOverlay(int32_t slot, int32_t animationSlot, int32_t frame);
    // Animation slot and frame of an overlay; (-1, 0) for a cleared one.
    std::pair<int32_t, int32_t> GetOverlay(int32_t slot) const;

    // --- Per tick ---------------------------------------------------------------------
    // Takes the enemy's box and advances the animation.
    void Update(const HitboxRect &box);
    const HitboxRect &GetBox() const { return mBox; }
    // Draws at the box taken in the last update; needs a GL context.
    void Render();

    // --- Puppet ---------------------------------------------------------------------------
    // Replaces any puppet with one booted from a preset ("Goblin", "DragonTank");
    // another name leaves the enemy without a puppet.
    void CreatePuppet(const char *preset);
    TindlePuppet *GetPuppet() const { return mPuppet.get(); }
    bool IsPuppetMode() const { return mPuppetMode; }
    // Ignored without a puppet.
    void SetPuppetAnimation(const char *name);
    void SetPuppetAnimPercent(float time);
    float GetPuppetAnimPercent() const { return mPuppetAnimPercent; }
    void SetPuppetBlocksBuster(int32_t slot, bool blocks);
    // Notes that the puppet is shown at this tick's pose (its hitboxes are current).
    void NotePuppetDrawn() { mPuppetDrawn = true; }
    // Whether the puppet was shown since the last call; clears it.
    bool TakePuppetDrawn()
    {
        const bool drawn = mPuppetDrawn;
        mPuppetDrawn = false;
        return drawn;
    }
    // At the end of each tick in which the enemy is shown: the frame after it
    // draws the puppet at this pose. Counted by ticks, not by frames drawn, so a
    // loaded machine that skips frames places and readies the same hitboxes.
    void NotePuppetShownThisTick();
    // Ticks that ended with the puppet shown and something to draw.
    int32_t GetPuppetShownTicks() const { return mPuppetShownTicks; }

  private:
    // The bitmap of a slot at a frame; null when there is none.
    Bitmap *FrameOf(int32_t slot, int32_t frame) const;
    void DrawFrames(bool flash);
    void RenderPuppet();

    Enemy *rOwner = nullptr;
    bool mFrameSet = false;
    int32_t mAnimTicks = 0;
    int32_t mAnimationIndex = -1;
    int32_t mPrevAnimationIndex = -1;
    std::vector<ResourceRef<TindleAnimation>> mSlots; // the DataLibrary owns the animations
    float mOffsetX = 0.0f, mOffsetY = 0.0f;
    HitboxRect mBox;
    int32_t mFacing = -1;
    bool mFlip = false;
    int32_t mPanicAnimation = -1;
    bool mFlash = false;
    int32_t mFlashRenders = 0;
    std::optional<std::string> mPaletteName, mPaletteArgument;
    std::vector<std::pair<int32_t, int32_t>> mOverlays;
    bool mPuppetMode = false;
    std::unique_ptr<TindlePuppet> mPuppet;
    float mPuppetAnimPercent = 0.0f;
    bool mPuppetDrawn = false;
    int32_t mPuppetShownTicks = 0;
};
