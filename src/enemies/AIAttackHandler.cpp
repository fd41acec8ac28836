/*
 * Runs an enemy's queue of attacks. The handler owns every attack, and each Update advances the
 * front attack, or with all-at-once set walks the whole queue, removing attacks that report done.
 * Each attack counts down its delay before, calls its kind's CarryOut once, then counts down its
 * delay after before marking itself done. A lemon attack hands its preset projectile to the entity
 * manager, and a spawn attack creates an enemy from its stored name, script and arguments. Attacks
 * dropped during an update are parked in mRemoved until the outermost Update returns, because a
 * spawn's constructor can clear the queue mid-update.
 */
#include "enemies/AIAttackHandler.h"

#include "core/GlobalState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTypes.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"

#include <cstdio>

// --- One attack ---------------------------------------------------------------------------

AIAttack::AIAttack(AttackKind kind) : mKind(kind)
{
    mType = EnemyTypeCode::kAttack;
}

const char *AIAttack::GetEntryName() const
{
    return mKind == AttackKind::Lemon ? "LEMON_PROJECTILE" : "SPAWN_ENEMY";
}

void AIAttack::Advance(const HitboxRect &box)
{
    // With delay before 2 and after 1, ticks 1 and 2 count down, tick 3 carries out and drops the
    // after-delay to 0, and tick 4 marks the attack done. With both delays at 0, it carries out
    // and is done in the same tick.
    if (mDelayBefore > 0)
    {
        mDelayBefore--;
        return;
    }
    if (!mCreated)
    {
        CarryOut(box);
        mCreated = true;
    }
    if (mDelayAfter <= 0)
        mDone = true;
    else
        mDelayAfter--;
}

AILemonAttack::AILemonAttack() : AIAttack(AttackKind::Lemon), mProjectile(std::make_unique<RootProjectile>())
{
    mProjectile->SetDestruct(false);
}

AILemonAttack::~AILemonAttack() = default;

void AILemonAttack::CarryOut(const HitboxRect &box)
{
    // After a successful handoff mProjectile is empty, so a repeat call returns here.
    if (!mProjectile)
        return;
    // For a box with x 100, right 132 and offset 8, facing right gives 124 and any other facing
    // gives 108.
    const float x = GetAnimationFacing() == Facing::kRight ? box.right - GetOffsetX() : box.x + GetOffsetX();
    mProjectile->SetPosition(x, box.y + GetOffsetY());
    mProjectile->SetDamage(GetDamage());
    mProjectile->SetTargetFlags(ProjectileTarget::kPlayer);
    EntityManager *entities = Global().rEntityManager;
    // Without an entity manager the projectile stays owned here: it has been placed but not fired.
    if (!entities)
        return;
    mProjectile->SetName(kProjectileName);
    // release() gives up this attack's ownership, so its destructor will not delete the registered
    // projectile.
    entities->RegisterProjectile(kProjectileName, mProjectile.release());
}

AISpawnEnemyAttack::AISpawnEnemyAttack() : AIAttack(AttackKind::SpawnEnemy)
{
}

void AISpawnEnemyAttack::SetEnemyName(const char *name)
{
    if (name && *name)
        mEnemyName = name;
}

void AISpawnEnemyAttack::SetConstructorScript(const char *path)
{
    if (path && *path)
        mConstructorScript = path;
}

void AISpawnEnemyAttack::AllocateArguments(int32_t count)
{
    if (count <= 0)
        return;
    if (count > kMaxArguments)
    {
        std::fprintf(stderr, "AISpawnEnemyAttack::AllocateArguments: %i arguments are too many, keeping %i.\n", count,
                     kMaxArguments);
        count = kMaxArguments;
    }
    // Clearing means AddArgument refills from the start. For example, AllocateArguments(100) warns
    // and leaves room for 64.
    mArguments.clear();
    mArgumentCapacity = count;
}

void AISpawnEnemyAttack::AddArgument(const char *text)
{
    // Empty text, and any text added before a positive AllocateArguments, is dropped silently.
    if (!text || !*text || mArgumentCapacity <= 0)
        return;
    if (GetArgumentCount() >= mArgumentCapacity)
    {
        std::fprintf(stderr, "AISpawnEnemyAttack::AddScriptArgument error, no more arguments can be added.\n");
        return;
    }
    mArguments.emplace_back(text);
}

void AISpawnEnemyAttack::CarryOut(const HitboxRect &box)
{
    // Unlike the lemon, both facings measure from the box's left edge: facing right subtracts the
    // offset, any other facing adds it.
    const float x = GetAnimationFacing() == Facing::kRight ? box.x - GetOffsetX() : box.x + GetOffsetX();
    std::vector<const char *> arguments;
    for (const std::string &argument : mArguments)
        arguments.push_back(argument.c_str());
    // The c_str pointers borrow from mArguments. The capacity, not the count of stored arguments,
    // is passed alongside them.
    SpawnEnemyFromAttack(GetEnemyName(), GetConstructorScript(), x, box.y + GetOffsetY(), mArgumentCapacity, arguments);
}

// --- The queue --------------------------------------------------------------------------

AIAttackHandler::AIAttackHandler()
{
    mType = EnemyTypeCode::kAttackHandler;
}

AIAttackHandler::~AIAttackHandler() = default;

AIAttack *AIAttackHandler::CreateAttack(AttackKind kind)
{
    if (GetAttackCount() >= kMaxAttacks)
    {
        std::fprintf(stderr, "AIAttackHandler::CreateAttack warning, max number of attacks that can be created "
                             "reached. Check your scripts.\n");
        return nullptr;
    }
    if (kind == AttackKind::Lemon)
        mAttacks.push_back(std::make_unique<AILemonAttack>());
    else
        mAttacks.push_back(std::make_unique<AISpawnEnemyAttack>());
    return mAttacks.back().get();
}

void AIAttackHandler::ClearAllAttacks()
{
    // During an update, attacks are moved into mRemoved so one whose CarryOut is still running
    // stays alive. Outside an update, clear() frees them at once.
    for (auto &attack : mAttacks)
        if (mUpdateDepth > 0)
            mRemoved.push_back(std::move(attack));
    mAttacks.clear();
}

void AIAttackHandler::Update(const HitboxRect &box)
{
    if (mAttacks.empty())
        return;
    mUpdateDepth++;
    size_t index = 0;
    while (index < mAttacks.size())
    {
        AIAttack *attack = mAttacks[index].get();
        attack->Advance(box);
        // Carrying out a spawn runs a constructor, which may have cleared the queue.
        if (index < mAttacks.size() && mAttacks[index].get() == attack && attack->IsDone())
        {
            mRemoved.push_back(std::move(mAttacks[index]));
            mAttacks.erase(mAttacks.begin() + static_cast<std::ptrdiff_t>(index));
            // The walk restarts from the front after each removal.
            index = 0;
        }
        else
        {
            index++;
        }
        // In one-at-a-time mode only the front attack advances each tick.
        if (!mAllAtOnce)
            break;
    }
    // An emptied queue turns all-at-once off, so the next batch runs one at a time unless the flag
    // is set again.
    if (mAttacks.empty())
        mAllAtOnce = false;
    // Only the outermost update frees the parked attacks.
    if (--mUpdateDepth == 0)
        mRemoved.clear();
}
