// The appearance's bookkeeping: slots, facing, frame and overlays. Drawing is in
// EnemyAppearanceRender.cpp, so the logic runs in tests without a display.
#include "enemies/EnemyAppearance.h"

#include "enemies/EnemyTypes.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

EnemyAppearance::EnemyAppearance()
{
    // Tags the object with the appearance type code, so code that checks mType can tell it apart
    // from other objects.
    mType = EnemyTypeCode::kAppearance;
}

void EnemyAppearance::AllocateSlots(int32_t count)
{
    // A zero or negative count leaves an empty table; each new slot starts null, so SlotAnimation
    // returns null for it until SetSlot fills it.
    mSlots.assign(count > 0 ? static_cast<size_t>(count) : 0, nullptr);
}

void EnemyAppearance::SetSlot(int32_t slot, TindleAnimation *animation)
{
    // An index outside 0..count-1 is dropped silently, unlike SetAnimationIndex, which warns.
    if (slot >= 0 && slot < GetSlotCount())
        mSlots[static_cast<size_t>(slot)] = animation;
}

TindleAnimation *EnemyAppearance::SlotAnimation(int32_t slot) const
{
    return slot >= 0 && slot < GetSlotCount() ? mSlots[static_cast<size_t>(slot)] : nullptr;
}

std::pair<int32_t, int32_t> EnemyAppearance::SlotSize(int32_t slot) const
{
    const TindleAnimation *animation = SlotAnimation(slot);
    // Only frame 0 sets the size; an empty slot, a slot out of range or an animation without a
    // first frame all give {0, 0}.
    const Bitmap *first = animation ? animation->GetFrame(0) : nullptr;
    if (!first)
        return {0, 0};
    return {first->GetWidth(), first->GetHeight()};
}

void EnemyAppearance::SetAnimationIndex(int32_t slot)
{
    // -1 returns before the range check, so it never warns.
    if (slot == -1)
        return;
    if (slot < 0 || slot >= GetSlotCount())
    {
        std::fprintf(stderr, "EnemyAppearance::SetAnimationIndex warning, Animation index out of bounds, %i.\n", slot);
        return;
    }
    // On the first choice (index still -1) the previous index becomes the new slot, so Update
    // keeps counting; otherwise the old index stays, so Update sees the switch. Example: index 2,
    // SetAnimationIndex(5) gives previous 2, current 5; the next Update resets the ticks to 0 and
    // sets previous to 5.
    mPrevAnimationIndex = mAnimationIndex == -1 ? slot : mAnimationIndex;
    mAnimationIndex = slot;
}

int32_t EnemyAppearance::GetCurrentFrame() const
{
    const TindleAnimation *animation = SlotAnimation(mAnimationIndex);
    // The appearance stores ticks, not frames; the animation maps the tick count to a frame.
    return animation ? animation->GetFrameIndexAt(mAnimTicks) : 0;
}

void EnemyAppearance::SetFrame(int32_t frame)
{
    // The tick count is what the animation turns into a frame: take the first tick
    // that shows the frame asked for (the frame itself when none does).
    mAnimTicks = frame;
    if (const TindleAnimation *animation = SlotAnimation(mAnimationIndex))
        if (const int32_t tick = animation->FirstTickOfFrame(frame); tick >= 0)
            mAnimTicks = tick;
    // Example: SetFrame(3) where frame 3 begins at tick 12 gives 12 ticks; the next Update leaves
    // 12 and clears the flag, and the one after makes 13.
    mFrameSet = true;
}

void EnemyAppearance::SetFacing(int32_t facing)
{
    if (facing == Facing::kUnset)
        return;
    // The flip toggles instead of following the facing, and repeating the same facing changes
    // nothing; the first facing set differs from the starting -1 and so toggles the flip.
    if (facing != mFacing)
        mFlip = !mFlip;
    mFacing = facing;
}

void EnemyAppearance::SetPalette(const char *name, const char *argument)
{
    // Both are cleared first, so a null name or argument drops the earlier value instead of
    // keeping it.
    mPaletteName.reset();
    mPaletteArgument.reset();
    if (name)
        mPaletteName = name;
    if (argument)
        mPaletteArgument = argument;
}

void EnemyAppearance::AllocateOverlays(int32_t count)
{
    // Each entry becomes {-1, 0}, the same pair GetOverlay gives for an index out of range.
    mOverlays.assign(static_cast<size_t>(std::clamp(count, 0, kMaxOverlays)), {-1, 0});
}

void EnemyAppearance::SetOverlay(int32_t slot, int32_t animationSlot, int32_t frame)
{
    if (slot < 0 || slot >= GetOverlayCount())
        return;
    // A bad animation slot warns and leaves the overlay as it was.
    if (animationSlot < 0 || animationSlot >= GetSlotCount())
    {
        std::fprintf(stderr, "EnemyAppearance::SetOverlay - Warning, Animation index out of bounds, %i.\n",
                     animationSlot);
        return;
    }
    mOverlays[static_cast<size_t>(slot)] = {animationSlot, frame};
}

std::pair<int32_t, int32_t> EnemyAppearance::GetOverlay(int32_t slot) const
{
    if (slot < 0 || slot >= GetOverlayCount())
        return {-1, 0};
    return mOverlays[static_cast<size_t>(slot)];
}

void EnemyAppearance::Update(const HitboxRect &box)
{
    // The box is taken even on a tick whose frame was set, so Render draws at the latest box.
    mBox = box;
    if (mFrameSet)
    {
        mFrameSet = false;
        return;
    }
    if (mAnimationIndex == mPrevAnimationIndex)
    {
        // A script may set a frame at the top of the integers: the count stops there.
        if (mAnimTicks < INT32_MAX)
            mAnimTicks++;
        return;
    }
    // A switched animation restarts at tick 0, and the previous index catches up so counting
    // resumes on the next update.
    mAnimTicks = 0;
    mPrevAnimationIndex = mAnimationIndex;
}

Bitmap *EnemyAppearance::FrameOf(int32_t slot, int32_t frame) const
{
    const TindleAnimation *animation = SlotAnimation(slot);
    return animation ? animation->GetFrame(frame) : nullptr;
}

// --- Puppet ---------------------------------------------------------------------------------

namespace
{
struct PuppetPreset
{
    // Passed in this order to TindlePuppet::Boot; extraFlag goes to SetExtraFlag.
    const char *name, *message, *image, *atlas, *skeleton, *skin;
    bool extraFlag;
};

// The message's spelling is what scripts and logs have always seen.
constexpr PuppetPreset kPuppetPresets[] = {
    {"Goblin", "Using preset: Golbin\n", "Data/Graphics/Goblin/goblins.png", "Data/Graphics/Goblin/goblins.atlas",
     "Data/Graphics/Goblin/goblins.json", "goblin", false},
    {"DragonTank", "Using preset: Dragon Tank\n", "Data/Graphics/DragonTank/skeleton.png",
     "Data/Graphics/DragonTank/skeleton.atlas", "Data/Graphics/DragonTank/skeleton.json", "skeleton.png", true},
};
} // namespace

void EnemyAppearance::CreatePuppet(const char *preset)
{
    // Cleared before the search, so a null or unknown preset leaves no puppet and puppet mode off.
    mPuppet.reset();
    mPuppetMode = false;
    mPuppetShownTicks = 0; // a new puppet is readied afresh
    for (const PuppetPreset &p : kPuppetPresets)
    {
        if (!preset || std::strcmp(preset, p.name) != 0)
            continue;
        std::fputs(p.message, stderr);
        mPuppet = std::make_unique<TindlePuppet>();
        mPuppet->Boot(p.image, p.atlas, p.skeleton, p.skin);
        mPuppet->SetExtraFlag(p.extraFlag);
        mPuppetMode = true;
        return;
    }
    std::fprintf(stderr, "EnemyAppearance: Failed to boot puppet, no type %s\n", preset ? preset : "(null)");
}

void EnemyAppearance::SetPuppetAnimation(const char *name)
{
    if (mPuppet)
        mPuppet->SetAnimation(name);
}

void EnemyAppearance::AdvanceFlash()
{
    if (!IsFlashShown())
        return;
    // Example: the flag shows tick 0; later ticks raise the count to 1 and 2, both shown; at 3 it
    // wraps to 0 and the flash ends.
    mFlashRenders++;
    mFlash = false;
    if (mFlashRenders > 2)
        mFlashRenders = 0;
}

void EnemyAppearance::NotePuppetShownThisTick()
{
    if (!mPuppetMode || !mPuppet)
        return;
    // The drawn note is set even when the puppet has nothing to draw; only the shown count waits
    // for WouldDraw.
    NotePuppetDrawn();
    if (mPuppet->WouldDraw())
        mPuppetShownTicks++;
}

void EnemyAppearance::SetPuppetAnimPercent(float time)
{
    // The percent is kept even without a puppet, so GetPuppetAnimPercent returns the last value
    // set.
    mPuppetAnimPercent = time;
    if (mPuppet)
        mPuppet->SetTime(time);
}

void EnemyAppearance::SetPuppetBlocksBuster(int32_t slot, bool blocks)
{
    if (mPuppet)
        mPuppet->SetSlotFlag(slot, blocks);
}
