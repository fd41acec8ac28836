// The buster: "Shoot" fires a small shot at once; held for 30 ticks it charges a
// medium shot and for 80 a full one, fired on release. At most three shots fly at
// a time. While she charges, sparks gather at the muzzle.
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "entities/RootSprite.h"
#include "platform/AudioManager.h"
#include "platform/ControlState.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "player/PlayerSound.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"

#include <cstdlib>
#include <string>

namespace
{
// Fire sets this to kChargedCooldown after each charged shot, and a small shot plays its sound
// only while it is 0; other code reads and changes it through GetSharedShotCooldown and
// SetSharedShotCooldown.
int32_t gSharedShotCooldown = 0;

// Every buster shot is registered under this name, and Fire counts projectiles by it to enforce
// kMaxShots.
constexpr const char *kShotName = "PellaShot";
constexpr int32_t kMaxShots = 3;
// Charge thresholds on chargeCounter: 0 to 29 fires a small shot, 30 to 79 a medium one and 80 or
// more a full one.
constexpr int32_t kMediumCharge = 30;
constexpr int32_t kFullCharge = 80;
constexpr int32_t kChargedCooldown = 15;
// Horizontal speed; Fire negates it for a shot going left, and the vertical speed is always 0.
constexpr float kShotSpeed = 9.0f;
// A spark is spawned on each tick where sparkCounter is a multiple of this.
constexpr int32_t kSparkEvery = 5;
// A spark whose age passes this is cleared back to a free slot.
constexpr int32_t kSparkLifetime = 32;

enum class ShotKind
{
    Small,
    Medium,
    Full,
};

// Per-kind shot data that Fire copies onto the projectile: the box offsets, damage, whether it
// pierces, the scripts run when it is blocked or lands, the sound name, and an optional sprite
// script played where it spawns.
struct ShotDefinition
{
    float boxLeft, boxTop, boxRight, boxBottom;
    int32_t damage;
    bool piercing;
    const char *blockScript;
    const char *impactScript;
    const char *sound;
    const char *spawnEffect; // null: none
};

const ShotDefinition kSmallShot = {0.0f,
                                   0.0f,
                                   12.0f,
                                   9.0f,
                                   0,
                                   false,
                                   "Data/Scripts/Enemies/Buster/Rank1Blocked.lua",
                                   "Data/Scripts/Enemies/Buster/Rank1Impact.lua",
                                   "Rank1BusterShot",
                                   nullptr};
const ShotDefinition kMediumShot = {0.0f,
                                    0.0f,
                                    56.0f,
                                    24.0f,
                                    1,
                                    true,
                                    "Data/Scripts/Enemies/Buster/Rank2Blocked.lua",
                                    "Data/Scripts/Enemies/Buster/Rank2Impact.lua",
                                    "Rank2BusterShot",
                                    "Data/Scripts/Sprites/BusterMedSpawn.lua"};
const ShotDefinition kFullShot = {0.0f,
                                  0.0f,
                                  48.0f,
                                  48.0f,
                                  2,
                                  true,
                                  "Data/Scripts/Enemies/Buster/Rank3Blocked.lua",
                                  "Data/Scripts/Enemies/Buster/Rank3Impact.lua",
                                  "Rank3BusterShot",
                                  "Data/Scripts/Sprites/BusterFullSpawn.lua"};

// The frame choosers the shots draw with. Charged shots show nothing for their
// first ticks, while the spawn effect plays.
Bitmap *SmallShotFrame(RootProjectile &, float &offsetX, float &offsetY)
{
    offsetX = -82.0f;
    offsetY = -76.0f;
    TindleAnimation *animation = TindleAnimation::FromLibrary("Root/Animations/Projectiles/All/Lemon");
    return animation ? animation->GetFrame(0) : nullptr;
}

// Returns no frame for the first delay ticks of the shot's life, then the animation frame for age
// minus delay. With the medium delay of 4, a shot aged 4 draws the frame for time 0.
Bitmap *CycleFrame(RootProjectile &shot, const char *path, int32_t delay)
{
    if (shot.GetAge() < delay)
        return nullptr;
    TindleAnimation *animation = TindleAnimation::FromLibrary(path);
    return animation ? animation->GetFrameAt(shot.GetAge() - delay) : nullptr;
}

Bitmap *MediumShotFrame(RootProjectile &shot, float &offsetX, float &offsetY)
{
    offsetX = -42.0f;
    offsetY = -70.0f;
    return CycleFrame(shot, "Root/Animations/Projectiles/All/BusterMediumCycle", 4);
}

Bitmap *FullShotFrame(RootProjectile &shot, float &offsetX, float &offsetY)
{
    offsetX = -56.0f;
    offsetY = -45.0f;
    return CycleFrame(shot, "Root/Animations/Projectiles/All/BusterFullCycle", 6);
}
} // namespace

int32_t GetSharedShotCooldown()
{
    return gSharedShotCooldown;
}

void SetSharedShotCooldown(int32_t ticks)
{
    gSharedShotCooldown = ticks;
}

// Does nothing when the entity manager is missing or three shots named kShotName already exist; in
// that case the shoot timer is not reset either.
void PlayerPony::Fire()
{
    EntityManager *entities = Global().rEntityManager;
    if (!entities || entities->CountProjectiles(kShotName) >= kMaxShots)
        return;
    mTimers.shoot = 0;

    const bool onGround = mContacts.onGround;
    const bool wallSlideFall = !onGround && !mFlags.onLadder && mFlags.falling && mFlags.wallSliding;
    // Sliding down a wall she shoots away from it, whichever way she faces.
    const bool right = wallSlideFall ? mFlags.facingLeft : !mFlags.facingLeft;

    // Where the muzzle sits for her pose.
    int32_t ox, oy;
    // Counts as running only when she is not idle and the step timer is -1.
    const bool running = !mFlags.idle && mTimers.step == -1;
    if (mFlags.onLadder)
        ox = mFlags.facingLeft ? 10 : 6, oy = 2;
    else if (onGround && running && !mFlags.dashing && mTimers.dashEnd == -1)
        ox = 19, oy = 6;
    else if (onGround && running)
        ox = 25, oy = 12;
    else if (onGround)
        ox = 10, oy = 5;
    else if (mFlags.dashing)
        ox = 25, oy = 12;
    else if (wallSlideFall)
        ox = 20, oy = 8;
    else if (mFlags.falling)
        ox = 3, oy = 5;
    else if (mFlags.wallJumping && mTimers.wallJump <= 5)
        ox = 7, oy = 2;
    else
        ox = 10, oy = -2;
    // The muzzle is the pose offset plus a fixed (10, 5); for example, standing on the ground
    // gives (20, 10).
    const float mx = static_cast<float>(ox + 10);
    const float my = static_cast<float>(oy + 5);

    const int32_t charge = mBuster.chargeCounter;
    // The kind is read from the current charge, so a press sees the value left by the last
    // release, normally -1, and fires a small shot.
    const ShotKind kind = charge < kMediumCharge ? ShotKind::Small
                          : charge < kFullCharge ? ShotKind::Medium
                                                 : ShotKind::Full;
    // Every kind places the shot relative to her box's left and top edges, with separate formulas
    // for each facing, so a left shot is not a mirror of the right one about a single point.
    const float left = mBox.left, top = mBox.top;
    float x = 0.0f, y = 0.0f, effectX = 0.0f, effectY = 0.0f;
    const ShotDefinition *definition = &kSmallShot;
    ProjectileFrameChooser chooser = SmallShotFrame;
    switch (kind)
    {
    case ShotKind::Small:
        x = right ? left + 15.0f + mx : left - 3.0f - mx;
        y = top + 8.0f + my;
        break;
    case ShotKind::Medium:
        definition = &kMediumShot;
        chooser = MediumShotFrame;
        x = right ? left - 20.0f + mx : left - 10.0f - mx;
        y = top + my;
        effectX = right ? left + 12.0f + mx : left - 100.0f - mx;
        effectY = top + my - 18.0f;
        break;
    case ShotKind::Full:
        definition = &kFullShot;
        chooser = FullShotFrame;
        x = right ? left - 25.0f + mx : left + 10.0f - mx;
        y = top + my - 10.0f;
        effectX = right ? left + 8.0f + mx : left - 35.0f - mx;
        effectY = top + my - 25.0f;
        break;
    }
    // Only charged shots have a spawn effect; the last argument is 0 for a right shot and 1 for a
    // left one.
    if (definition->spawnEffect)
        RunSpriteScript(definition->spawnEffect, "X", effectX, effectY, right ? 0.0f : 1.0f);

    auto *shot = new RootProjectile();
    shot->SetName(kShotName);
    shot->SetBusterShot(true);
    shot->SetIgnoreClips(true);
    shot->SetKeepOnScreenExit(false);
    shot->SetTargetFlags(ProjectileTarget::kEnemies);
    shot->SetSpeeds(right ? kShotSpeed : -kShotSpeed, 0.0f);
    shot->SetBoxOffsets(definition->boxLeft, definition->boxTop, definition->boxRight, definition->boxBottom);
    shot->SetPosition(x, y);
    shot->SetDamage(definition->damage);
    shot->SetPiercing(definition->piercing);
    // Only charged shots going left are flipped; the small shot always draws unflipped.
    shot->SetFlip(kind != ShotKind::Small && !right ? 1 : 0);
    shot->SetBlockScript(definition->blockScript);
    shot->SetImpactScript(definition->impactScript);
    shot->SetNativeFrame(chooser);

    if (kind == ShotKind::Small)
    {
        // Right after a charged shot the small one is silent.
        if (gSharedShotCooldown == 0)
            PlayPlayerSound(definition->sound);
    }
    else
    {
        PlayPlayerSound(definition->sound);
        // After a charged shot the next small shots stay silent for kChargedCooldown ticks,
        // provided something counts the value down.
        gSharedShotCooldown = kChargedCooldown;
    }
    // The shot is registered only after every property is set, and the manager takes it under
    // kShotName, which Fire's next count sees.
    entities->RegisterProjectile(kShotName, shot);
}

// On the ground a release made while the controls were locked still fires the
// charge once they are free again (the latch); in the air only a release in
// this very tick does, and a locked release ends the charge unfired.
void PlayerPony::BusterStep(bool honourLatch)
{
    ControlState *shoot = GetControl("Shoot");
    if (!shoot)
        return;
    // Fire runs before the counter is reset to 0, so a press always fires at the charge left from
    // before.
    if (shoot->bPressed)
    {
        Fire();
        mBuster.charging = true;
        mBuster.chargeCounter = 0;
    }
    else if (shoot->bDown)
    {
        // The charging sound starts only on the tick the counter reaches exactly 30, so it plays
        // once per hold.
        if (++mBuster.chargeCounter == kMediumCharge)
            PlayPlayerSound("BusterCharging");
    }
    else if (shoot->bReleased || (honourLatch && shoot->bReleaseLatch && !HasControlLocks()))
    {
        // A release below 30 fires nothing extra, because the small shot already went out on the
        // press.
        if (mBuster.chargeCounter >= kMediumCharge)
            Fire();
        mBuster.charging = false;
        mBuster.chargeCounter = -1;
        StopPlayerSound("BusterCharging");
    }
    else if (!honourLatch && mBuster.charging && shoot->bReleaseLatch && !HasControlLocks())
    {
        // Let go while locked in the air: the charge is lost, not kept for landing.
        mBuster.charging = false;
        mBuster.chargeCounter = -1;
        StopPlayerSound("BusterCharging");
        shoot->bReleaseLatch = false;
        return;
    }
    else
        return;
    // On the ground the latch is consumed once any of the branches above has acted, so a held
    // latch fires at most one charged shot.
    if (honourLatch)
        shoot->bReleaseLatch = false;
}

void PlayerPony::BusterStepLadder()
{
    ControlState *shoot = GetControl("Shoot");
    if (!shoot)
        return;
    // Just grabbed, or near the top: she can charge but not fire.
    const bool canFire = mTimers.ladderPose == -1 && mTimers.ladderTime > 11;
    // On the ladder a press while canFire is false still starts a charge, but no shot is fired.
    if (shoot->bPressed)
    {
        if (canFire)
        {
            const ControlState *leftControl = GetControl("Left");
            const ControlState *rightControl = GetControl("Right");
            const bool left = leftControl && leftControl->bDown;
            const bool right = rightControl && rightControl->bDown;
            // She turns only when exactly one of Left and Right is held; with both or neither she
            // keeps her facing.
            if (left != right)
                mFlags.facingLeft = left;
            Fire();
            mTimers.climbCounter = mFlags.facingLeft ? 28 : 0;
        }
        mBuster.charging = true;
        mBuster.chargeCounter = 0;
    }
    else if (shoot->bDown)
    {
        if (++mBuster.chargeCounter == kMediumCharge)
            PlayPlayerSound("BusterCharging");
    }
    else if (shoot->bReleased)
    {
        // A release while she cannot fire drops the charge without a shot.
        if (canFire && mBuster.chargeCounter >= kMediumCharge)
            Fire();
        mBuster.charging = false;
        mBuster.chargeCounter = -1;
        StopPlayerSound("BusterCharging");
    }
}

void PlayerPony::UpdateSparks()
{
    const int32_t charge = mBuster.chargeCounter;
    // Below the medium charge all sparks are cleared and the counter is zeroed each tick, so the
    // increment below only ever reaches 1. At charge 33 it reaches 5 and the first spark appears,
    // then one every 5 ticks.
    if (charge < kMediumCharge)
    {
        mBuster.sparkCounter = 0;
        for (ChargeSpark &spark : mBuster.sparks)
            spark = ChargeSpark{};
    }
    if (++mBuster.sparkCounter % kSparkEvery == 0)
    {
        const bool full = charge >= kFullCharge;
        std::string path =
            full ? "Root/Animations/Pella/BusterCharge/SimmerA" : "Root/Animations/Pella/BusterCharge/ChargeA";
        // The last letter is replaced by a random letter from A to F, picking one of six variants,
        // for example ChargeC.
        path.back() = static_cast<char>('A' + std::rand() % 6);
        // The spark takes the first free slot; when every slot is in use, no spark is added this
        // time.
        for (ChargeSpark &spark : mBuster.sparks)
            if (spark.age == -1)
            {
                spark.age = 0;
                spark.rAnimation = TindleAnimation::FromLibrary(path.c_str());
                spark.full = full;
                break;
            }
    }
    for (ChargeSpark &spark : mBuster.sparks)
        if (spark.age != -1 && ++spark.age > kSparkLifetime)
            spark = ChargeSpark{};
}

void PlayerPony::RenderSparks(bool mirrored)
{
    // Moves the drawing origin to the muzzle, with x negated for a mirrored pose; a wall slide
    // flips the mirroring and, when that makes it mirrored, shifts it 12 left.
    float x = static_cast<float>(mirrored ? -mBuster.muzzleX : mBuster.muzzleX);
    if (mFlags.wallSliding)
    {
        mirrored = !mirrored;
        if (mirrored)
            x -= 12.0f;
    }
    const auto y = static_cast<float>(mBuster.muzzleY);
    glTranslatef(x, y, 0.0f);
    for (const ChargeSpark &spark : mBuster.sparks)
    {
        if (spark.age == -1 || !spark.rAnimation)
            continue;
        // Each frame lasts 3 ticks, so a spark aged 0 to 32 shows frames 0 to 10.
        Bitmap *frame = spark.rAnimation->GetFrame(spark.age / 3);
        if (!frame)
            continue;
        // Full-charge sparks are shifted 6 pixels toward the back of the pose and 3 down; normal
        // sparks sit on the muzzle.
        const float sparkX = spark.full ? (mirrored ? 6.0f : -6.0f) : 0.0f;
        const float sparkY = spark.full ? 3.0f : 0.0f;
        frame->Draw(sparkX, sparkY, mirrored ? 1 : 0);
    }
    // The translation is undone by hand instead of a matrix push, so it must exactly mirror the
    // glTranslatef above.
    glTranslatef(-x, -y, 0.0f);
}
