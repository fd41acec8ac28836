#pragma once
// Enemy: an entity whose behaviour is written in Lua. The engine gives it a body
// (a bounding box that moves against the level), health with invincibility, a
// damage table, contact damage through a projectile that follows it, an
// appearance, and queues of movements and attacks; each tick it takes damage from
// the heroine's shots, runs its scripts, moves, attacks and animates. It dies by
// damage (its destruction script runs and its spawn point starts the respawn
// timer) or is removed silently when it strays too far from the view.
#include "entities/RootEntity.h"
#include "gui/GUISBossHealthBar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AIAttackHandler;
class AIMovementHandler;
class EnemyAppearance;
class EnemyHealth;
class EnemyHitbox;
class RootProjectile;

struct EnemyMovementFlags
{
    bool allowBotSlopes = false;
    bool allowTopSlopes = false;
    bool allowAirWalk = false;
};

class Enemy : public RootEntity, public HealthBarTarget
{
  public:
    static constexpr int32_t kDamageClasses = 32;
    static constexpr float kDespawnMargin = 125.0f;
    static constexpr float kRespawnTicks = 240.0f;

    // A null or empty name gives "Unnamed Enemy". Creates the contact projectile and,
    // when an entity manager exists, registers it there.
    explicit Enemy(const char *name);
    ~Enemy() override;

    // --- RootEntity ---------------------------------------------------------------
    void GetPosition(float &x, float &y, float &z) override;
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }
    void SetPositionAutoCenter(float x, float y, float z) override;
    void ApplyPush(float, float, float) override {}
    void OnDestruct() override;
    void Update() override;
    void EndTick() override;
    void Render() override;

    // --- Components -----------------------------------------------------------------
    AIMovementHandler &Movement() { return *mMovement; }
    AIAttackHandler &Attacks() { return *mAttacks; }
    EnemyAppearance &Appearance() { return *mAppearance; }
    EnemyHealth &Health() { return *mHealth; }
    EnemyHitbox &Hitbox() { return *mHitbox; }
    // Null when the entity manager no longer holds it.
    RootProjectile *ContactProjectile() const;

    // Plain readings for a health bar.
    int32_t GetHealth() const;
    int32_t GetMaxHealth() const;
    // What the boss bar shows while this enemy is its target.
    int32_t GetHealthBarHealth() const override { return GetHealth(); }
    int32_t GetHealthBarMaxHealth() const override { return GetMaxHealth(); }

    // --- Box ------------------------------------------------------------------------
    HitboxRect &Box() { return mBox; }
    const HitboxRect &Box() const { return mBox; }
    // Edges from the position: left = x + offset x, right = x + width, and so on.
    void RecomputeEdges();
    // False (with a message) for a negative size.
    bool SetBoundingBoxSize(float width, float height);
    bool IsOnScreen() const;
    // Off screen by more than the despawn margin, unless despawning is off.
    bool ShouldDespawn() const;
    float GetDistanceFromEntity(RootEntity *other) const;

    // --- Damage -----------------------------------------------------------------------
    int8_t GetDamageTakenFrom(int32_t damageClass) const;
    void SetDamageTakenFrom(int32_t damageClass, int32_t damage);
    // What a projectile's damage value costs this enemy.
    int32_t DamageFromValue(int32_t value) const;
    int32_t GetDamageThisTick() const { return mDamageThisTick; }
    int32_t GetInvincibleTimer() const { return mInvincibleTimer; }
    int32_t GetInvincibleMaxTime() const { return mInvincibleMaxTime; }
    void SetInvincibleMaxTime(int32_t ticks) { mInvincibleMaxTime = ticks; }
    bool IsIgnoringDamage() const { return mIgnoreDamage; }
    void SetIgnoreDamage(bool ignore);
    bool IsDeathAllowed() const { return mAllowDeath; }
    void SetAllowDeath(bool allow) { mAllowDeath = allow; }
    bool GetHitPlayer() const { return mHitPlayer; }
    void SetHitPlayer(bool hit) { mHitPlayer = hit; }
    // Negative values are ignored.
    void SetContactDamage(int32_t damage);
    int32_t GetContactDamage() const;
    bool IsUsingBoundingBoxAsHitbox() const { return mUseBoundingBoxAsHitbox; }
    void SetUseBoundingBoxAsHitbox(bool use);
    void SetBusterBlocker(bool blocker);
    bool IsUsingPuppetHitboxes() const { return mUsePuppetHitboxes; }
    void SetUsePuppetHitboxes(bool use);

    // --- Scripts, sounds, settings ------------------------------------------------------
    void SetLogicScript(const char *path) { Assign(mLogicScript, path); }
    void SetHitReactionScript(const char *path) { Assign(mHitReactionScript, path); }
    void SetDestructionScript(const char *path) { Assign(mDestructionScript, path); }
    void SetDamageSound(const char *name) { Assign(mDamageSound, name); }
    void SetInvincibleSound(const char *name) { Assign(mInvincibleSound, name); }
    const char *GetLogicScript() const { return mLogicScript ? mLogicScript->c_str() : nullptr; }
    void SetDoNotDespawnOffScreen() { mDoNotDespawn = true; }
    bool IsDespawnBlocked() const { return mDoNotDespawn; }
    // Values above 0 set the wait; others are ignored.
    void SetWaitTime(int32_t ticks);
    int32_t GetWaitTimer() const { return mWaitTimer; }
    int32_t GetSpawnPointID() const { return mSpawnPointID; }
    void SetSpawnPointID(int32_t id) { mSpawnPointID = id; }
    float GetSpawnPointX() const { return mSpawnPointX; }
    float GetSpawnPointY() const { return mSpawnPointY; }
    void SetSpawnPointCoordinates(float x, float y)
    {
        mSpawnPointX = x;
        mSpawnPointY = y;
    }
    EnemyMovementFlags GetMovementFlags() const { return mMovementFlags; }
    EnemyMovementFlags &MovementFlags() { return mMovementFlags; }
    // Copies the flags into the process-wide movement switches, for the next move.
    void ApplyMovementSwitches() const;
    bool IsIgnoringPlatformCollision() const { return mIgnorePlatformCollision; }
    void SetIgnorePlatformCollision(bool ignore) { mIgnorePlatformCollision = ignore; }
    void SetShowUnderlayHitbox(bool show) { mShowUnderlayHitbox = show; }
    void OverrideAppearance(int32_t animation, int32_t frame, int32_t facing);

  private:
    static void Assign(std::optional<std::string> &field, const char *text);
    void EvaluateBoundingBoxDamage();
    // Runs the script with this enemy as the active object.
    void RunScript(const std::optional<std::string> &script);
    void Die(RootProjectile *contact);
    void UpdateAppearanceState();
    void MoveContactProjectile(RootProjectile *contact);

    int32_t mWaitTimeBeforeEnabled = 0;
    int32_t mWaitTimer = 0;
    int32_t mSpawnPointID = 0;
    float mSpawnPointX = 0.0f, mSpawnPointY = 0.0f;
    float mBoxOffsetX = 0.0f, mBoxOffsetY = 0.0f;
    float mBoxWidth = 0.0f, mBoxHeight = 0.0f;
    HitboxRect mBox;
    bool mUseBoundingBoxAsHitbox = true;
    // The contact projectile belongs to the entity manager once registered there;
    // it is found again by its ID, so one the manager has let go of is never touched.
    int32_t mContactID = 0;
    std::unique_ptr<RootProjectile> mOwnedContact; // only while no manager holds it
    std::unique_ptr<AIMovementHandler> mMovement;
    bool mIgnorePlatformCollision = false;
    bool mHitPlayer = false;
    std::unique_ptr<AIAttackHandler> mAttacks;
    bool mOverridePending = false;
    int32_t mOverrideFrame = 0;
    int32_t mOverrideAnimation = 0;
    int32_t mOverrideFacing = 0;
    std::unique_ptr<EnemyAppearance> mAppearance;
    bool mIgnoreDamage = false;
    std::unique_ptr<EnemyHitbox> mHitbox;
    bool mUsePuppetHitboxes = false;
    std::unique_ptr<EnemyHealth> mHealth;
    int32_t mDamageThisTick = 0;
    std::optional<std::string> mDestructionScript;
    int32_t mInvincibleTimer = 0;
    int32_t mInvincibleMaxTime = 0;
    int8_t mDamageTakenFrom[kDamageClasses];
    std::optional<std::string> mInvincibleSound;
    std::optional<std::string> mDamageSound;
    bool mAllowDeath = true;
    std::optional<std::string> mLogicScript;
    std::optional<std::string> mHitReactionScript;
    bool mDoNotDespawn = false;
    EnemyMovementFlags mMovementFlags;
    bool mShowUnderlayHitbox = false;
};

// Makes an enemy by a creation call: registered with the entity manager under its
// name and pushed as the active object; the constructor script has run.
// Arguments (may be empty) become the script arguments. The result is the
// enemy's identifier (0 without a manager), never a pointer: the constructor may
// already have destroyed it.
int32_t CreateEnemyByScript(const char *name, const char *constructor, const std::vector<const char *> &arguments);
// A spawning attack's enemy: placed, registered, pushed, constructed with the
// stored arguments (capacity 0 clears them), popped. Its identifier, as above.
int32_t SpawnEnemyFromAttack(const char *name, const char *constructor, float x, float y, int32_t argumentCapacity,
                             const std::vector<const char *> &arguments);
