#pragma once
// EnemyHitbox: the enemy's set of hitboxes beyond its bounding box. For now it
// carries the flags the enemy consults every tick; an enemy that takes damage
// through its bounding box (the default) needs nothing more from it.
#include "entities/RootObject.h"

#include <cstdint>

class Enemy;

class EnemyHitbox : public RootObject
{
  public:
    EnemyHitbox();

    void SetOwner(Enemy *owner) { rOwner = owner; }
    Enemy *GetOwner() const { return rOwner; }
    bool IsIgnoringDamage() const { return mIgnoreDamage; }
    void SetIgnoreDamage(bool ignore) { mIgnoreDamage = ignore; }
    bool IsBusterBlocker() const { return mBusterBlocker; }
    void SetBusterBlocker(bool blocker) { mBusterBlocker = blocker; }
    // Contact damage of the hitbox projectiles.
    void SetContactDamage(int32_t damage) { mContactDamage = damage; }
    int32_t GetContactDamage() const { return mContactDamage; }

    // Places the boxes for this tick and returns the damage they took; without
    // boxes there is nothing to hit.
    int32_t EvaluateDamage(int32_t currentHealth);

  private:
    Enemy *rOwner = nullptr;
    bool mIgnoreDamage = false;
    bool mBusterBlocker = false;
    int32_t mContactDamage = 0;
};
