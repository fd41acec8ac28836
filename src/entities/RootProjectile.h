#pragma once
// RootProjectile: every shot, hazard and moving hitbox. This is the part the
// entity manager's queries rely on - the target flags, the keep-on-wipe flag, the
// box and the box and polygon tests. To be completed with the Proj_* family:
// speeds, damage, animation, event scripts, screen exit and attachment to enemies.
#include "entities/RootEntity.h"

#include <cstdint>

// Target flag bits: whom a projectile hurts.
namespace ProjectileTarget
{
constexpr uint8_t kNone = 0;
constexpr uint8_t kPlayer = 1;
constexpr uint8_t kEnemies = 2;
} // namespace ProjectileTarget

class RootProjectile : public RootEntity
{
public:
    RootProjectile();

    uint8_t GetTargetFlags() const { return mTargetFlags; }
    void SetTargetFlags(uint8_t flags) { mTargetFlags = flags; }
    // Kept projectiles survive EM_WipeAllProjectiles (platforms, level hazards).
    bool IsKeptOnWipe() const { return mKeptOnWipe; }
    void SetKeptOnWipe(bool kept) { mKeptOnWipe = kept; }

    HitboxRect &Box() { return mBox; }
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }

    // Whether this projectile touches the box (inclusive, on truncated edges).
    // A projectile attached to an enemy will answer with the enemy's hitboxes.
    virtual bool IsHittingBox(const HitboxRect &box);
    // Whether a corner of the box - left-top, right-top, right-bottom, left-bottom -
    // lies inside the convex polygon of count vertices.
    virtual bool IsInPolygon(int32_t count, const float *xs, const float *ys);

private:
    uint8_t mTargetFlags = ProjectileTarget::kNone;
    bool mKeptOnWipe = false;
    HitboxRect mBox;
};
