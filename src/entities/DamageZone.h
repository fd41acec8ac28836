#pragma once
// DamageZone: hurts the heroine while she touches it; a death pit kills her once
// she has fallen into it.
#include "entities/RootZone.h"

#include <cstdint>

class DamageZone : public RootZone
{
public:
    DamageZone();

    int32_t GetDamageToPlayer() const { return mDamageToPlayer; }
    void SetDamageToPlayer(int32_t damage) { mDamageToPlayer = damage; }
    bool IsDeathPit() const { return mIsDeathPit; }
    void SetDeathPit(bool deathPit) { mIsDeathPit = deathPit; }

    // The zone and the box overlap (closed intervals on truncated edges).
    bool Touches(const HitboxRect &box) const;
    // Touches, with the box's top at or below the zone's top.
    bool CatchesFalling(const HitboxRect &box) const;

private:
    int32_t mDamageToPlayer = 0;
    bool mIsDeathPit = false;
};
