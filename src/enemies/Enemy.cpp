/*
 * An Enemy owns its movement, attack, appearance, hitbox and health parts plus a contact
 * projectile that hurts the player on touch. The projectile is handed to the entity manager and
 * found again by ID each time, or kept in mOwnedContact when there is no manager. Each tick,
 * Update counts down the wait, despawns the enemy when it is far off camera, gathers damage from
 * the hitbox parts or the bounding box, and applies invincibility, health, sounds and the hit or
 * death scripts. It then runs the logic script, moves, attacks, re-syncs the contact projectile
 * and picks the animation. CreateEnemyByScript and SpawnEnemyFromAttack build, register and
 * construct enemies with the new enemy active.
 */
#include "enemies/Enemy.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "enemies/AIAttackHandler.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/EnemyAppearance.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHitbox.h"
#include "enemies/EnemyTypes.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "platform/AudioManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "world/MovementSwitches.h"
#include "world/SpawnManager.h"
#include "world/ViewRect.h"

#include <cmath>
#include <cstdio>

namespace
{
// Damage by class: what each class of the heroine's shots costs an enemy by default.
int8_t DefaultDamage(int32_t damageClass)
{
    // The constructor calls this for 0 to kDamageClasses-1. Class 0 gives 1, 1 gives 2, 2 and 3
    // give 3, 4 to 19 alternate (even 3, odd 2, so 7 gives 2), 20 gives 3 and higher classes give
    // 1.
    if (damageClass == 0)
        return 1;
    if (damageClass == 1)
        return 2;
    if (damageClass <= 3)
        return 3;
    if (damageClass <= 19)
        return damageClass % 2 == 0 ? 3 : 2;
    if (damageClass == 20)
        return 3;
    return 1;
}

void PlaySound(const std::optional<std::string> &name)
{
    if (AudioManager *audio = Global().rAudioManager; audio && name)
        audio->PlaySound(name->c_str());
}
} // namespace

Enemy::Enemy(const char *name)
    : mMovement(std::make_unique<AIMovementHandler>()), mAttacks(std::make_unique<AIAttackHandler>()),
      mAppearance(std::make_unique<EnemyAppearance>()), mHitbox(std::make_unique<EnemyHitbox>()),
      mHealth(std::make_unique<EnemyHealth>())
{
    mType = TypeCode::kEnemy;
    // A null or empty name becomes "Unnamed Enemy", and the contact projectile takes the same name
    // below.
    SetName(name && *name ? name : "Unnamed Enemy");
    for (int32_t i = 0; i < kDamageClasses; i++)
        mDamageTakenFrom[i] = DefaultDamage(i);
    mMovement->SetOwner(this);
    mAppearance->SetOwner(this);
    mHitbox->SetOwner(this);

    // The contact projectile targets only the player. It does 0 damage until SetContactDamage,
    // survives leaving the screen, cannot be intercepted and is tagged with this enemy's ID.
    auto contact = std::make_unique<RootProjectile>();
    contact->SetTargetFlags(ProjectileTarget::kPlayer);
    contact->SetDamage(0);
    contact->SetName(GetName());
    contact->SetKeepOnScreenExit(true);
    contact->SetImmuneToInterception(true);
    contact->SetOwner(GetID());
    // Only the ID is kept. The manager may delete the projectile, so every later access finds it
    // again through ContactProjectile.
    mContactID = contact->GetID();
    MoveContactProjectile(contact.get());
    // Ownership passes to the manager when one exists; otherwise mOwnedContact holds the
    // projectile and it dies with the enemy.
    if (EntityManager *entities = Global().rEntityManager)
        entities->RegisterProjectile(GetName(), contact.release());
    else
        mOwnedContact = std::move(contact);
}

Enemy::~Enemy()
{
    // However the enemy goes (its death, a cleared level, a manager that deletes it
    // without OnDestruct), its contact and hitbox projectiles never outlive it in
    // the list: found by identifier, so nothing already gone is touched.
    if (RootProjectile *contact = ContactProjectile(); contact && !mOwnedContact)
        contact->SetDestruct(true);
    mHitbox->DestroyProjectiles();
}

RootProjectile *Enemy::ContactProjectile() const
{
    if (mOwnedContact)
        return mOwnedContact.get();
    EntityManager *entities = Global().rEntityManager;
    // The result is null when the ID is 0, there is no manager, or the entity found is not a
    // projectile.
    RootEntity *found = entities && mContactID ? entities->FindByID(mContactID) : nullptr;
    return dynamic_cast<RootProjectile *>(found);
}

void Enemy::OnDestruct()
{
    // The manager removes this enemy now; its contact box goes in the same pass.
    if (RootProjectile *contact = ContactProjectile(); contact && !mOwnedContact)
        contact->SetDestruct(true);
    mHitbox->DestroyProjectiles();
}

int32_t Enemy::GetHealth() const
{
    return mHealth->GetHealth();
}

int32_t Enemy::GetMaxHealth() const
{
    return mHealth->GetMaxHealth();
}

void Enemy::Assign(std::optional<std::string> &field, const char *text)
{
    if (text)
        field = text;
    else
        field.reset();
}

// --- Box -------------------------------------------------------------------------------------

void Enemy::GetPosition(float &x, float &y, float &z)
{
    x = mBox.x;
    y = mBox.y;
    z = mBox.z;
}

void Enemy::RecomputeEdges()
{
    // Left and top add the offsets, but right and bottom add the full width and height to x and y.
    // With the offsets zeroed by SetBoundingBoxSize, x=10 and width=16 give edges 10 to 26. Depth
    // edges are flattened to 0.
    mBox.left = mBox.x + mBoxOffsetX;
    mBox.right = mBox.x + mBoxWidth;
    mBox.top = mBox.y + mBoxOffsetY;
    mBox.bottom = mBox.y + mBoxHeight;
    mBox.nearZ = 0.0f;
    mBox.farZ = 0.0f;
}

void Enemy::SetPositionAutoCenter(float x, float y, float z)
{
    mBox.x = x;
    mBox.y = y;
    mBox.z = z;
    // The contact projectile follows at once rather than waiting for Update.
    if (RootProjectile *contact = ContactProjectile())
        contact->SetPosition(x, y);
    RecomputeEdges();
}

bool Enemy::SetBoundingBoxSize(float width, float height)
{
    if (width < 0.0f || height < 0.0f)
    {
        std::fprintf(stderr, "Enemy::SetBoundingBoxSize failed, negative width or height specified.\n");
        return false;
    }
    mBoxOffsetX = mBoxOffsetY = 0.0f;
    mBoxWidth = width;
    mBoxHeight = height;
    RecomputeEdges();
    return true;
}

bool Enemy::IsOnScreen() const
{
    const ViewRect view = GetActiveCameraView();
    // The overlap is strict, so a box that only touches the view's edge counts as off screen.
    return view.left < mBox.right && mBox.top < view.bottom && mBox.left < view.right && view.top < mBox.bottom;
}

bool Enemy::ShouldDespawn() const
{
    if (mDoNotDespawn)
        return false;
    const ViewRect view = GetActiveCameraView();
    // This is the same overlap test widened by kDespawnMargin on every side. The enemy despawns
    // only when it lies wholly outside that larger area.
    const float m = kDespawnMargin;
    const bool near = view.left - m < mBox.right && mBox.top < view.bottom + m && mBox.left < view.right + m &&
                      view.top - m < mBox.bottom;
    return !near;
}

float Enemy::GetDistanceFromEntity(RootEntity *other) const
{
    if (!other)
    {
        std::fprintf(stderr, "Enemy::GetDistanceFromEntity error, RootEntity is null.\n");
        return 0.0f;
    }
    HitboxRect theirs;
    other->GetHitbox(theirs);
    // The distance is measured between box centres.
    const float dx = (mBox.left + mBox.right) / 2.0f - (theirs.left + theirs.right) / 2.0f;
    const float dy = (mBox.top + mBox.bottom) / 2.0f - (theirs.top + theirs.bottom) / 2.0f;
    return std::sqrt(dx * dx + dy * dy);
}

// --- Damage ------------------------------------------------------------------------------------

int8_t Enemy::GetDamageTakenFrom(int32_t damageClass) const
{
    // Classes out of range take 0 damage.
    return damageClass >= 0 && damageClass < kDamageClasses ? mDamageTakenFrom[damageClass] : 0;
}

void Enemy::SetDamageTakenFrom(int32_t damageClass, int32_t damage)
{
    if (damageClass >= 0 && damageClass < kDamageClasses)
        mDamageTakenFrom[damageClass] = static_cast<int8_t>(damage);
}

int32_t Enemy::DamageFromValue(int32_t value) const
{
    // A value below kDamageClasses is treated as a class index into the table, a larger value is
    // raw damage, and a negative value deals 0. By default a shot valued 1 reads class 1 and deals
    // 2.
    if (value < 0)
        return 0;
    if (value < kDamageClasses)
        return mDamageTakenFrom[value];
    return value;
}

void Enemy::SetIgnoreDamage(bool ignore)
{
    mIgnoreDamage = ignore;
    mHitbox->SetIgnoreDamage(ignore);
}

void Enemy::SetContactDamage(int32_t damage)
{
    // Negative damage is ignored; 0 is accepted and makes contact harmless.
    if (damage < 0)
        return;
    if (RootProjectile *contact = ContactProjectile())
        contact->SetDamage(damage);
    mHitbox->SetContactDamage(damage);
}

int32_t Enemy::GetContactDamage() const
{
    const RootProjectile *contact = ContactProjectile();
    return contact ? contact->GetDamage() : 0;
}

void Enemy::SetUseBoundingBoxAsHitbox(bool use)
{
    mUseBoundingBoxAsHitbox = use;
    // Without the bounding box as hitbox, the contact projectile targets no one and the hitbox
    // parts take over hurting the player.
    if (RootProjectile *contact = ContactProjectile())
        contact->SetTargetFlags(use ? ProjectileTarget::kPlayer : ProjectileTarget::kNone);
}

void Enemy::SetBusterBlocker(bool blocker)
{
    // The blocker flag goes to whichever part is receiving hits.
    if (mUseBoundingBoxAsHitbox)
    {
        if (RootProjectile *contact = ContactProjectile())
            contact->SetBusterBlocker(blocker);
        return;
    }
    mHitbox->SetBusterBlocker(blocker);
}

void Enemy::SetUsePuppetHitboxes(bool use)
{
    mUsePuppetHitboxes = use;
    if (RootProjectile *contact = ContactProjectile(); contact && use)
        contact->AttachToEnemy(GetID());
}

void Enemy::SetWaitTime(int32_t ticks)
{
    // Non-positive waits are ignored. Both the stored maximum and the running timer are set.
    if (ticks <= 0)
        return;
    mWaitTimeBeforeEnabled = ticks;
    mWaitTimer = ticks;
}

void Enemy::ApplyMovementSwitches() const
{
    // The flags are copied into the shared global just before mMovement->Update, so the movement
    // code sees this enemy's settings.
    gMovementSwitches.allowBotSlopes = mMovementFlags.allowBotSlopes;
    gMovementSwitches.allowTopSlopes = mMovementFlags.allowTopSlopes;
    gMovementSwitches.allowAirWalk = mMovementFlags.allowAirWalk;
}

void Enemy::OverrideAppearance(int32_t animation, int32_t frame, int32_t facing)
{
    // The override applies to the next UpdateAppearanceState call only, which then clears it.
    mOverridePending = true;
    mOverrideAnimation = animation;
    mOverrideFrame = frame;
    mOverrideFacing = facing;
}

void Enemy::EvaluateBoundingBoxDamage()
{
    // This is reset first so that every early return leaves no damage for this tick.
    mDamageThisTick = 0;
    EntityManager *entities = Global().rEntityManager;
    if (mIgnoreDamage || !entities)
        return;
    std::unique_ptr<NamedList> hits = entities->ProjectilesHittingBox(ProjectileTarget::kEnemies, mBox);
    if (!hits)
        return;
    // Health is read once before the loop, so each shot is judged against the health at the start
    // of the tick.
    const int32_t health = mHealth->GetHealth();
    RootProjectile *strongest = nullptr;
    int32_t largest = 0;
    for (int32_t i = 0; i < hits->GetCount(); i++)
    {
        auto *shot = static_cast<RootProjectile *>(hits->GetDataAt(i));
        const int32_t damage = DamageFromValue(shot->GetDamage());
        // A shot that would kill flies on through (unless it is a weak one); a
        // shot that only wounds is used up.
        const bool strikes = shot->IsPiercing() ? mInvincibleTimer <= 0 && damage < health
                                                : damage < health || mInvincibleTimer > 0 || damage <= 1;
        if (strikes)
        {
            shot->SetDestruct(true);
            shot->OnImpact();
        }
        // Only the largest damage is applied and credited to its shot, although the other shots
        // may still be used up above. With shots of 1 and 3, the tick deals 3 and the second shot
        // is credited.
        if (!strongest || damage > largest)
        {
            strongest = shot;
            largest = damage;
        }
    }
    if (strongest)
    {
        strongest->AddDealtDamage(largest);
        mDamageThisTick = largest;
    }
}

void Enemy::RunScript(const std::optional<std::string> &script)
{
    LuaManager *lua = Global().rLuaManager;
    DataLibrary *library = Global().rDataLibrary;
    if (!script || !lua || !library)
        return;
    // A copy: the script may replace its own path.
    const std::string path = *script;
    library->PushActiveEntity(this);
    lua->ExecuteFile(path.c_str());
    library->PopActiveEntity();
}

void Enemy::Die(RootProjectile *contact)
{
    // Disabling the contact stops it hurting the player for the rest of this tick. The destruction
    // script then runs and the spawn point's respawn timer starts.
    SetDestruct(true);
    if (contact)
    {
        contact->SetEnabled(false);
        contact->SetDestruct(true);
    }
    RunScript(mDestructionScript);
    if (SpawnManager *spawns = GetSpawnManager())
        spawns->StartRespawnTimer(mSpawnPointID);
}

void Enemy::MoveContactProjectile(RootProjectile *contact)
{
    if (!contact)
        return;
    contact->SetBoxOffsets(mBoxOffsetX, mBoxOffsetY, mBoxWidth, mBoxHeight);
    contact->SetPosition(mBox.x, mBox.y);
}

void Enemy::UpdateAppearanceState()
{
    // While invincible, the enemy flashes for 3 ticks and then stays clear for 3, counted from the
    // start of the invincibility. With a maximum of 60, timer 59 (1 elapsed) blinks and timer 57
    // (3 elapsed) does not.
    const bool blink = mInvincibleTimer != 0 && (mInvincibleMaxTime - mInvincibleTimer) % 6 < 3;
    mAppearance->AdvanceFlash();
    mAppearance->SetFlash(mHealth->WasDamagedThisTick() || blink);
    if (mOverridePending)
    {
        mOverridePending = false;
        mAppearance->SetAnimationIndex(mOverrideAnimation);
        mAppearance->SetFrame(mOverrideFrame);
        mAppearance->SetFacing(mOverrideFacing == 1 ? Facing::kLeft : Facing::kRight);
        return;
    }
    int32_t animation = -1, facing = -1;
    // The current attack's animation wins. A -1 in either field hands the choice to the current
    // movement instead.
    if (!mAttacks->IsDoneCreatingAttacks())
    {
        AIAttack *attack = mAttacks->GetFirstAttack();
        animation = attack->GetAnimationIndex();
        facing = attack->GetAnimationFacing();
    }
    if ((animation == -1 || facing == -1) && !mMovement->IsDoneMoving())
        if (AIMovement *movement = mMovement->GetCurrentMovement())
        {
            animation = movement->GetAnimationIndex();
            facing = movement->GetAnimationFacing();
        }
    // Both values stay -1 when neither an attack nor a movement supplies them.
    mAppearance->SetAnimationIndex(animation);
    mAppearance->SetFacing(facing);
}

void Enemy::Update()
{
    DebugPushPrint(false, "Updating %s\n", GetName());
    // The timer keeps counting down after it reaches 0, and EndTick relies on it being <= 0.
    mWaitTimer--;
    if (mWaitTimer > 0)
    {
        DebugPopPrint("Wait time %d before %s enabled\n", mWaitTimer, GetName());
        return;
    }
    // Without a logic script the enemy takes no damage, does not move and does not despawn.
    if (!mLogicScript)
    {
        DebugPopPrint("No logic script\n");
        return;
    }
    if (GetDestruct())
    {
        DebugPopPrint("Self destructing\n");
        return;
    }
    RootProjectile *contact = ContactProjectile();
    if (ShouldDespawn())
    {
        SetDestruct(true);
        if (contact)
            contact->SetDestruct(true);
        DebugPopPrint("Boundaries exceeded\n");
        return;
    }

    const bool onScreen = IsOnScreen();
    // The hitbox parts judge damage when puppet hitboxes are used or the bounding box is not the
    // hitbox. Otherwise the bounding box is checked only while on screen.
    if (mUsePuppetHitboxes || !mUseBoundingBoxAsHitbox)
        mDamageThisTick = mHitbox->EvaluateDamage(mHealth->GetHealth());
    else if (onScreen)
        EvaluateBoundingBoxDamage();
    else
        mDamageThisTick = 0;
    // Off screen, or while blocking buster shots, no damage is taken.
    if (!onScreen || (contact && contact->IsBlockingBuster()) || mHitbox->IsBusterBlocker())
        mDamageThisTick = 0;
    // The raw value is kept so that a hit during invincibility can still play the invincible
    // sound.
    const int32_t raw = mDamageThisTick;
    // A timer of 1 drops to 0 and this tick's damage counts; a timer of 5 drops to 4 and the
    // damage is zeroed.
    if (mInvincibleTimer > 0)
    {
        mInvincibleTimer--;
        if (mInvincibleTimer > 0)
            mDamageThisTick = 0;
    }
    mHealth->ApplyDamage(mDamageThisTick);
    if (mHealth->GetHealth() > 0)
    {
        if (raw > 0 && mInvincibleTimer > 0)
        {
            PlaySound(mInvincibleSound);
        }
        else if (mDamageThisTick > 0 && mHealth->WasDamagedThisTick())
        {
            PlaySound(mDamageSound);
            // Invincibility restarts only after damage has actually been taken.
            mInvincibleTimer = mInvincibleMaxTime;
            RunScript(mHitReactionScript);
        }
    }
    else if (mAllowDeath)
    {
        Die(contact);
    }

    // The logic script runs even on the tick Die was called.
    RunScript(mLogicScript);
    ApplyMovementSwitches();
    mMovement->Update(mBox);
    // Movement changes mBox, so the edges are recomputed before the attacks use the box.
    RecomputeEdges();
    mAttacks->Update(mBox);
    // Scripts may have let the manager drop it (a wipe of all projectiles).
    MoveContactProjectile(ContactProjectile());
    UpdateAppearanceState();
    mAppearance->Update(mBox);
    DebugPopPrint("Done\n");
}

void Enemy::EndTick()
{
    // The flag is cleared here so each tick starts with no player hit recorded.
    mHitPlayer = false;
    // The next frame shows the enemy as this tick left it, exactly when Render would
    // draw it; its puppet hitboxes follow from that, whether or not the frame is drawn.
    if (IsEnabled() && mWaitTimer <= 0)
        mAppearance->NotePuppetShownThisTick();
}

// --- Creation --------------------------------------------------------------------------------

namespace
{
void SetScriptArguments(LuaManager &lua, int32_t capacity, const std::vector<const char *> &arguments)
{
    // The argument count is set to the capacity, which may differ from the number of strings
    // added.
    lua.SetArgumentCount(capacity);
    for (const char *argument : arguments)
        lua.AddArgumentString(argument);
}
} // namespace

int32_t CreateEnemyByScript(const char *name, const char *constructor, const std::vector<const char *> &arguments)
{
    EntityManager *entities = Global().rEntityManager;
    DataLibrary *library = Global().rDataLibrary;
    if (!entities || !library)
        return 0;
    auto *enemy = new Enemy(name);
    const int32_t id = enemy->GetID();
    // The enemy is registered before its constructor runs. No pop follows, so the enemy is still
    // the active object when this returns.
    entities->Register(enemy->GetName(), enemy);
    library->PushActiveEntity(enemy);
    if (LuaManager *lua = Global().rLuaManager)
    {
        SetScriptArguments(*lua, static_cast<int32_t>(arguments.size()), arguments);
        if (constructor)
            lua->ExecuteFile(constructor);
    }
    return id;
}

int32_t SpawnEnemyFromAttack(const char *name, const char *constructor, float x, float y, int32_t argumentCapacity,
                             const std::vector<const char *> &arguments)
{
    EntityManager *entities = Global().rEntityManager;
    DataLibrary *library = Global().rDataLibrary;
    if (!entities || !library)
        return 0;
    auto *enemy = new Enemy(name);
    const int32_t id = enemy->GetID();
    // The enemy is positioned before registration and before its constructor, so the constructor
    // sees the spawn point.
    enemy->SetPositionAutoCenter(x, y, 0.0f);
    entities->Register(enemy->GetName(), enemy);
    library->PushActiveEntity(enemy);
    if (LuaManager *lua = Global().rLuaManager)
    {
        SetScriptArguments(*lua, argumentCapacity, arguments);
        if (constructor)
            lua->ExecuteFile(constructor);
    }
    // This pops the enemy pushed above, unlike CreateEnemyByScript.
    library->PopActiveEntity();
    return id;
}
