#pragma once
// MovingContainer: a moving platform. It is a projectile in everything but its
// update: solid over its whole box, moved by its own queue of AI movements or by
// steps a script hands it, and it carries, lifts, pushes and drags the heroine
// and the enemies that touch it. It has no age, no speed of its own, never leaves
// with the screen and hits nothing.
#include "entities/RootProjectile.h"

#include <memory>

class AIMovementHandler;

class MovingContainer : public RootProjectile
{
  public:
    static constexpr int32_t kTypeCode = 201;

    MovingContainer();
    ~MovingContainer() override;

    bool IsSolidAt(int x, int y) override;
    // A platform is solid whether or not it is flagged an obstacle.
    bool ClaimsPixels() const override { return true; }
    void Update() override;

    AIMovementHandler &MovementHandler() { return *mMovementHandler; }
    // A step for the next update, replacing any that still waits.
    void SetMovementData(float dx, float dy);
    bool IsMovementPending() const { return mMovementPending; }

    // Whether the heroine's bottom row lies on the row just above the platform.
    bool IsPlayerOnPlatform();
    // The same for the first carried enemy of the main list.
    bool IsEnemyOnPlatform();
    // Whether platforms carry this entity: the heroine, and enemies that do not
    // ignore platforms.
    static bool IsCarried(RootEntity &entity);

  private:
    bool IsOnTop(RootEntity &entity);
    // Moves one entity by the platform's step; before is the box as it stood at
    // the start of the update.
    void Carry(RootEntity &entity, float dx, float dy, const HitboxRect &before);

    bool mMovementPending = false;
    std::unique_ptr<AIMovementHandler> mMovementHandler;
    float mPendingDX = 0.0f, mPendingDY = 0.0f;
};
