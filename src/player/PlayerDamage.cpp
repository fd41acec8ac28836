// What hurts, heals and kills the heroine, and where she comes back: damage
// zones and death pits, projectiles aimed at her, checkpoints, the respawn after
// death and the subtanks.
#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "entities/Checkpoint.h"
#include "entities/DamageZone.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "platform/AudioManager.h"
#include "player/PlayerPony.h"
#include "player/PlayerSound.h"
#include "scripting/Utilities.h"
#include "world/MapManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Touching a pit sets damage to 200, which HurtOrKill treats as death whenever it leaves health
// below 1.
constexpr int32_t kDeathPitDamage = 200;
// Invincibility length used when no projectile has set a positive override.
constexpr int32_t kDefaultInvincibility = 120;
// Shots pass through her for this many ticks after invincibility starts.
constexpr int32_t kShotProofTicks = 15;

bool GodMode()
{
    OptionsManager *options = Global().rOptionsManager;
    return options && options->GetOptionBool("GodMode");
}

bool DebugPlayer()
{
    OptionsManager *options = Global().rOptionsManager;
    return options && options->GetOptionBool("Debug_Player");
}

// List entries are stored untyped as RootEntity pointers; the dynamic_cast gives null for any
// other type, so the loops skip those entries.
template <typename T> T *EntryAs(void *data)
{
    return dynamic_cast<T *>(static_cast<RootEntity *>(data));
}

bool Overlaps(const ZoneRect &zone, const HitboxRect &box)
{
    return BoxesOverlap(FloatBox{zone.left, zone.top, zone.right, zone.bottom},
                        FloatBox{box.left, box.top, box.right, box.bottom});
}
} // namespace

void PlayerPony::HurtOrKill()
{
    PlayPlayerSound("PellaInjured");
    if (mFlags.onLadder)
        DetachLadder();
    // Health at 0 or below means death and the Death lock; otherwise she is knocked back under the
    // Injury lock.
    if (mHealth.health < 1)
    {
        mLife.dying = true;
        mLife.deathTimer = 0;
        AddControlLock("Death");
    }
    else
    {
        mFlags.knockbackTrigger = true;
        mTimers.injury = 0;
        AddControlLock("Injury");
    }
}

void PlayerPony::ApplyDamageZones()
{
    EntityManager *entities = Global().rEntityManager;
    NamedList *zones = entities ? entities->GetSpecialList(SpecialList::kDamageZones) : nullptr;
    if (!zones || mLife.dying || mLife.spawning)
        return;

    // Zones never add up: the worst one touched counts, once.
    const bool vulnerable = mHealth.invincibilityCountdown <= 0 && mTimers.injury == -1;
    int32_t damage = 0;
    for (int32_t i = 0; i < zones->GetCount(); i++)
    {
        const DamageZone *zone = EntryAs<DamageZone>(zones->GetDataAt(i));
        if (!zone)
            continue;
        // Ordinary zones count only while she is vulnerable, but pits are checked either way.
        if (!zone->IsDeathPit() && vulnerable)
        {
            if (zone->Touches(mBox))
                damage = std::max(damage, zone->GetDamageToPlayer());
        }
        else if (zone->IsDeathPit() && zone->CatchesFalling(mBox))
        {
            // Pits ignore invincibility.
            damage = kDeathPitDamage;
            // The loop stops at the first pit that catches her, since nothing can exceed pit
            // damage.
            break;
        }
    }
    // God mode keeps health unchanged, yet any damage still runs HurtOrKill, with its sound and
    // knockback or death.
    if (!GodMode())
        mHealth.health -= damage;
    if (damage > 0)
        HurtOrKill();
}

void PlayerPony::ApplyProjectileHits()
{
    DebugPushPrint(DebugPlayer(), "[Player] Running Projectile Collisions.\n");
    SetPlayerLastHitID(0);
    const bool injured = mTimers.injury != -1;
    const int32_t countdown = mHealth.invincibilityCountdown;
    // Past the first ticks of invincibility only piercing shots hurt, at half damage.
    const bool late = !injured && countdown > 0 && countdown < mHealth.invincibilityTotal - kShotProofTicks;
    // The code continues only when she is fully vulnerable (not injured and no countdown) or in
    // the late window; otherwise shots pass through.
    if (!(!injured && countdown <= 0) && !late)
    {
        DebugPopPrint(nullptr);
        return;
    }

    DebugPrint("Updating coordinates.\n");
    BoxFollowsPosition();
    DebugPrint("Checking hitbox in EM.\n");
    EntityManager *entities = Global().rEntityManager;
    std::unique_ptr<NamedList> hits =
        entities ? entities->ProjectilesHittingBox(ProjectileTarget::kPlayer, mBox) : nullptr;
    if (!hits)
    {
        DebugPopPrint("[Player] Completed, no projectile list returned.\n");
        return;
    }
    if (hits->GetCount() == 0)
    {
        DebugPopPrint("[Player] Completed, projectile list was empty.\n");
        return;
    }

    DebugPrint("Begin iteration...\n");
    int32_t maxDamage = 0;
    int32_t heal = 0;
    bool piercing = false;
    RootProjectile *hitter = nullptr;
    for (int32_t i = 0; i < hits->GetCount(); i++)
    {
        auto *projectile = EntryAs<RootProjectile>(hits->GetDataAt(i));
        if (!projectile)
            continue;
        const int32_t damage = projectile->GetDamage();
        // A negative damage is a pickup that heals. The break also stops the search for harmful
        // shots, so those after it in the list are ignored this tick.
        if (damage < 0)
        {
            // A pickup: only the first one counts this tick.
            projectile->SetDestruct(true);
            heal = damage;
            break;
        }
        // Only a strictly greater damage replaces the hitter, so among equal hits the first one
        // wins, and its invincibility timer becomes the override.
        if (damage > maxDamage)
        {
            hitter = projectile;
            maxDamage = damage;
            mHealth.invincibilityOverride = projectile->GetInvincibleTimer();
        }
        if (projectile->IsInvincible())
            piercing = true;
    }

    DebugPrint("Checking damage cases.\n");
    if (hitter)
    {
        // A shot with an owner is reported to it instead of being destroyed.
        if (hitter->HasOwner())
            hitter->NotifyOwner();
        else
            hitter->SetDestruct(true);
        SetPlayerLastHitID(hitter->GetID());
    }

    DebugPrint("Checking healing case.\n");
    if (heal < 0)
        mHealth.pendingHeal = -heal;

    // In the late window a hit with no piercing shot only registers the hit and any heal; it does
    // no damage.
    if (late && !piercing)
    {
        DebugPopPrint("[Player] Completed, knockback case.\n");
        return;
    }
    if (mLife.dying)
    {
        DebugPopPrint("[Player] Completed, still dying, ignore damage\n");
        return;
    }

    DebugPrint("Checking god mode.\n");
    if (!GodMode())
        mHealth.health -= late && piercing ? maxDamage / 2 : maxDamage;

    DebugPrint("Beginning hit reaction.\n");
    if (maxDamage > 0)
        HurtOrKill();
    DebugPopPrint("[Player] Completed Projectile Collisions.\n");
}

void PlayerPony::StartInvincibility()
{
    // The total is kept next to the countdown because ApplyProjectileHits measures the shot-proof
    // ticks from it.
    const int32_t length = mHealth.invincibilityOverride >= 1 ? mHealth.invincibilityOverride : kDefaultInvincibility;
    mHealth.invincibilityCountdown = length;
    mHealth.invincibilityTotal = length;
}

void PlayerPony::UpdateCheckpoints()
{
    EntityManager *entities = Global().rEntityManager;
    NamedList *list = entities ? entities->GetSpecialList(SpecialList::kCheckpoints) : nullptr;
    if (!list)
    {
        std::fprintf(stderr, "PlayerPony::CheckpointUpdate warning, checkpoint list does not exist.\n");
        return;
    }
    // The last activated checkpoint in list order wins, whatever order she touched them in.
    for (int32_t i = 0; i < list->GetCount(); i++)
    {
        auto *checkpoint = EntryAs<Checkpoint>(list->GetDataAt(i));
        if (!checkpoint)
            continue;
        // Activation is permanent, so mLife.rCheckpoint ends on the last activated checkpoint in
        // list order.
        if (!checkpoint->IsActivated() && Overlaps(checkpoint->GetRect(), mBox))
            checkpoint->SetActivated(true);
        if (checkpoint->IsActivated())
            mLife.rCheckpoint = checkpoint;
    }
}

void PlayerPony::Respawn()
{
    if (const Checkpoint *checkpoint = mLife.rCheckpoint)
        SetRespawnPoint(checkpoint->GetRespawnX(), checkpoint->GetRespawnY());
    else
        SetRespawnPoint(mLife.startX, mLife.startY);
    // The map restarts after the respawn point is set and before BeginSpawn; injury, knockback and
    // invincibility are then cleared.
    if (MapManager *maps = Global().rMapManager)
        maps->RestartMap();
    BeginSpawn();
    mFlags.knockbackTrigger = false;
    mTimers.injury = -1;
    mHealth.invincibilityCountdown = 0;
}

void PlayerPony::SubtankFill(int32_t amount)
{
    // The count is clamped to the levels vector, so a count that is too large or negative cannot
    // index past it.
    const int32_t count = std::clamp(mHealth.subtankCount, 0, static_cast<int32_t>(mHealth.subtankLevels.size()));
    for (int32_t i = 0; i < count; i++)
    {
        float &level = mHealth.subtankLevels[static_cast<size_t>(i)];
        // Only the first tank that is not full gains from this call. Example: with a capacity of
        // 20 and an amount of 5, it rises by 0.25, capped at 1.
        if (level >= 1.0f)
            continue;
        // With a capacity of 0 or less the level stays unchanged, but the sound still plays and
        // the call still ends here.
        if (mHealth.subtankCapacity > 0)
            level = std::min(1.0f, level + static_cast<float>(amount) / static_cast<float>(mHealth.subtankCapacity));
        PlayPlayerSound("SubtankFill");
        return;
    }
}

void PlayerPony::GetRespawnCameraPoint(float &x, float &y) const
{
    // The result stays at -1, -1 when no checkpoint has been activated.
    x = -1.0f;
    y = -1.0f;
    if (const Checkpoint *checkpoint = mLife.rCheckpoint)
    {
        x = checkpoint->GetCameraX();
        y = checkpoint->GetCameraY();
    }
}
