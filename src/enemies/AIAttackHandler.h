#pragma once
// AIAttackHandler: the queue of attacks an enemy's scripts line up - fire a
// projectile or spawn another enemy - carried out with delays, once per tick,
// one after the other or all together.
#include "entities/HitboxRect.h"
#include "entities/RootObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RootProjectile;

enum class AttackKind : int32_t
{
    Lemon = 1,
    SpawnEnemy = 2,
};

class AIAttack : public RootObject
{
  public:
    explicit AIAttack(AttackKind kind);
    ~AIAttack() override = default;

    AttackKind GetKind() const { return mKind; }
    const char *GetEntryName() const;

    int32_t GetDelayBefore() const { return mDelayBefore; }
    int32_t GetDelayAfter() const { return mDelayAfter; }
    // Negative delays become 0.
    void SetDelayBefore(int32_t ticks) { mDelayBefore = ticks < 0 ? 0 : ticks; }
    void SetDelayAfter(int32_t ticks) { mDelayAfter = ticks < 0 ? 0 : ticks; }
    int32_t GetAnimationIndex() const { return mAnimationIndex; }
    void SetAnimationIndex(int32_t index) { mAnimationIndex = index; }
    int32_t GetAnimationFacing() const { return mAnimationFacing; }
    void SetAnimationFacing(int32_t facing) { mAnimationFacing = facing; }
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    void SetOffset(float x, float y)
    {
        mOffsetX = x;
        mOffsetY = y;
    }
    int32_t GetDamage() const { return mDamage; }
    // Negative values are ignored.
    void SetDamage(int32_t damage)
    {
        if (damage >= 0)
            mDamage = damage;
    }
    bool IsDone() const { return mDone; }
    bool IsCreated() const { return mCreated; }

    // One tick: the delay before, carrying out, the delay after.
    void Advance(const HitboxRect &box);

  protected:
    virtual void CarryOut(const HitboxRect &box) = 0;

  private:
    AttackKind mKind;
    int32_t mDelayBefore = 0;
    int32_t mDelayAfter = 0;
    bool mDone = false;
    bool mCreated = false;
    int32_t mAnimationIndex = -1;
    int32_t mAnimationFacing = -1;
    float mOffsetX = 0.0f, mOffsetY = 0.0f;
    int32_t mDamage = 0;
};

// Fires the projectile that the script configured through Proj_SetProperty.
class AILemonAttack : public AIAttack
{
  public:
    static constexpr const char *kProjectileName = "ENEMY_LEMON_PROJECTILE";

    AILemonAttack();
    ~AILemonAttack() override;
    // Null once it has been fired.
    RootProjectile *GetProjectile() const { return mProjectile.get(); }

  protected:
    void CarryOut(const HitboxRect &box) override;

  private:
    std::unique_ptr<RootProjectile> mProjectile;
};

// Creates another enemy and runs its constructor with stored arguments.
class AISpawnEnemyAttack : public AIAttack
{
  public:
    static constexpr int32_t kMaxArguments = 64;

    AISpawnEnemyAttack();

    void SetEnemyName(const char *name);
    void SetConstructorScript(const char *path);
    // count > 0 discards the stored arguments and makes room for that many.
    void AllocateArguments(int32_t count);
    void AddArgument(const char *text);
    const char *GetEnemyName() const { return mEnemyName ? mEnemyName->c_str() : nullptr; }
    const char *GetConstructorScript() const { return mConstructorScript ? mConstructorScript->c_str() : nullptr; }
    int32_t GetArgumentCount() const { return static_cast<int32_t>(mArguments.size()); }
    int32_t GetArgumentCapacity() const { return mArgumentCapacity; }

  protected:
    void CarryOut(const HitboxRect &box) override;

  private:
    std::optional<std::string> mEnemyName;
    std::optional<std::string> mConstructorScript;
    int32_t mArgumentCapacity = 0;
    std::vector<std::string> mArguments;
};

class AIAttackHandler : public RootObject
{
  public:
    static constexpr int32_t kMaxAttacks = 10;

    AIAttackHandler();
    ~AIAttackHandler() override;

    // Null (after the warning) when the queue is full.
    AIAttack *CreateAttack(AttackKind kind);
    AIAttack *GetNewestAttack() const { return mAttacks.empty() ? nullptr : mAttacks.back().get(); }
    AIAttack *GetFirstAttack() const { return mAttacks.empty() ? nullptr : mAttacks.front().get(); }
    int32_t GetAttackCount() const { return static_cast<int32_t>(mAttacks.size()); }
    bool IsDoneCreatingAttacks() const { return mAttacks.empty(); }
    void ClearAllAttacks();
    bool IsCreatingAllAtOnce() const { return mAllAtOnce; }
    void SetCreateAllAtOnce(bool allAtOnce) { mAllAtOnce = allAtOnce; }
    void Update(const HitboxRect &box);

  private:
    std::vector<std::unique_ptr<AIAttack>> mAttacks;
    bool mAllAtOnce = false;
    int32_t mUpdateDepth = 0;
    std::vector<std::unique_ptr<AIAttack>> mRemoved;
};
