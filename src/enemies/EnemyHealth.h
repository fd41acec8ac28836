#pragma once
// EnemyHealth: an enemy's hit points, with an invincible flag and a one-time
// second wind that turns the first fatal blow into one point left.
#include "entities/RootObject.h"

#include <cstdint>

class EnemyHealth : public RootObject
{
  public:
    EnemyHealth();

    int32_t GetHealth() const { return mHealth; }
    void SetHealth(int32_t health) { mHealth = health; }
    // The health the enemy had when it was configured: what a health bar measures against.
    int32_t GetMaxHealth() const { return mMaxHealth; }
    void SetMaxHealth(int32_t health) { mMaxHealth = health; }
    bool IsInvincible() const { return mInvincible; }
    void SetInvincible(bool invincible) { mInvincible = invincible; }
    bool HasSecondWind() const { return mSecondWind; }
    void SetSecondWind(bool secondWind) { mSecondWind = secondWind; }
    bool WasDamagedThisTick() const { return mDamagedThisTick; }

    // Once per enemy update, also with 0 (which clears the damaged flag).
    void ApplyDamage(int32_t amount);

  private:
    int32_t mHealth = 1;
    bool mInvincible = false;
    bool mSecondWind = false;
    bool mDamagedThisTick = false;
    int32_t mMaxHealth = 1;
};
