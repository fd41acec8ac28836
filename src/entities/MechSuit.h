#pragma once
// MechSuit: the rideable mech. The map manager creates and owns the one mech of a
// map. Unridden it plays its power-down, falls to the ground and waits; the
// heroine climbs in by touching it, and while she rides she places it on her box
// and chooses its animation every tick. Once left it cannot be boarded again for
// a while.
#include "entities/RootEntity.h"
#include "resources/ResourceRef.h"

#include <array>
#include <cstdint>

class PlayerPony;
class TindleAnimation;

namespace MechAnimation
{
constexpr int32_t kIdle = 0, kPowerUp = 1, kWalk = 2, kWalkStart = 3, kSlam = 4, kPunch = 5, kCharge = 6, kRunJump = 7,
                  kJump = 8, kRam = 9, kCrack = 10, kTurn = 11, kDashStop = 12;
constexpr int32_t kCount = 13;
} // namespace MechAnimation

class MechSuit : public RootEntity
{
  public:
    static constexpr float kWidth = 30.0f, kHeight = 67.0f;
    // Where the body's box sits inside the animation frames.
    static constexpr float kFrameLeft = 68.0f, kFrameTop = 79.0f;
    static constexpr int32_t kRemountCooldown = 180;
    static constexpr float kFallStep = 0.5f, kFallLimit = 5.0f;

    MechSuit();
    ~MechSuit() override;

    void GetPosition(float &x, float &y, float &z) override;
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }
    void Update() override;
    void Render() override;

    void Place(float x, float y);
    void SetAnimation(int32_t index, bool byTick, int32_t value);
    void SetFacingLeft(bool left) { mFacingLeft = left; }
    void Mount();
    void Dismount();

    const HitboxRect &Box() const { return mBox; }
    bool IsFacingLeft() const { return mFacingLeft; }
    bool IsFrameByTick() const { return mFrameByTick; }
    int32_t GetAnimation() const { return mAnimation; }
    int32_t GetFrameIndex() const { return mFrameIndex; }
    int32_t GetFrameTick() const { return mFrameTick; }
    int32_t GetPowerDownTimer() const { return mPowerDownTimer; }
    float GetFallSpeed() const { return mFallSpeed; }
    bool IsMounted() const { return mMounted; }
    int32_t GetRemountCooldown() const { return mRemountCooldown; }
    PlayerPony *GetRider() const { return rRider; }

    static const char *AnimationName(int32_t index);

  private:
    HitboxRect mBox;
    bool mFacingLeft = false;
    bool mFrameByTick = true;
    int32_t mAnimation = MechAnimation::kIdle;
    int32_t mFrameIndex = 0;
    int32_t mFrameTick = 0;
    std::array<ResourceRef<TindleAnimation>, MechAnimation::kCount> mAnimations;
    int32_t mPowerDownTimer = 0;
    float mFallSpeed = 0.0f;
    bool mMounted = false;
    int32_t mRemountCooldown = 0;
    PlayerPony *rRider = nullptr;
};
