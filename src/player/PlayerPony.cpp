// The heroine's construction, her per-tick order, sensing, and the two scripted
// sequences that bracket a life: the teleport-in and the death.
#include "player/PlayerPony.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "entities/RootObject.h"
#include "platform/AudioManager.h"
#include "player/PlayerSound.h"
#include "player/PlayerWeapon.h"
#include "resources/TindleAnimation.h"
#include "scripting/ScriptArgs.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/Collision.h"
#include "world/MapManager.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

namespace
{
// The fade runs over ticks 0 to 89, taking the overlay from opaque black to clear; on tick 90 it
// is set once more with alpha -1.
constexpr int32_t kSpawnFadeTicks = 90;
// The timer is compared after its increment, so the sound plays during the step that began at tick
// 99.
constexpr int32_t kSpawnTeleportTick = 100;
// The spawn ends on the step that lifts the timer past this value, which makes 180 steps in all.
constexpr int32_t kSpawnLastTick = 179;
// If no ground is found within this many pixels, she stays 256 pixels below the point and the
// spawn goes on regardless.
constexpr int32_t kSpawnDropLimit = 256;
constexpr int32_t kDeathDyingSoundTick = 30;
constexpr int32_t kDeathTeleportSoundTick = 54;
// Both sound ticks fall inside this length. The death ends on the step whose increment brings the
// timer to 168.
constexpr int32_t kDeathLength = 168;

// Scans one pixel column. The bottom limit is exclusive: with top 100.0 and limit 151.0, rows 100
// to 150 are tested. A limit at or above the top's pixel tests nothing and gives false.
bool AnyRowBlocked(int32_t x, float top, float bottomLimit)
{
    for (int32_t y = TruncToPixel(top); static_cast<float>(y) < bottomLimit; y++)
        if (IsBlocked(x, y))
            return true;
    return false;
}

// Same as AnyRowBlocked, along one pixel row. The right limit is exclusive: left 100.0 and right
// 119.0 test columns 100 to 118.
bool AnyColumnBlocked(int32_t y, float left, float rightLimit)
{
    for (int32_t x = TruncToPixel(left); static_cast<float>(x) < rightLimit; x++)
        if (IsBlocked(x, y))
            return true;
    return false;
}

// Tests every pixel of a rectangle, column by column, and stops at the first blocked one. Both
// limits are exclusive.
bool AnyPixelBlocked(float left, float rightLimit, float top, float bottomLimit)
{
    for (int32_t x = TruncToPixel(left); static_cast<float>(x) < rightLimit; x++)
        if (AnyRowBlocked(x, top, bottomLimit))
            return true;
    return false;
}
} // namespace

PlayerPony::PlayerPony()
{
    mType = TypeCode::kPlayer;
    SetName("Player");
    // 19 pixels wide and 52 high, at (100, 100).
    mBox.left = 100.0f;
    mBox.top = 100.0f;
    mBox.right = 119.0f;
    mBox.bottom = 152.0f;
    mBox.x = 100.0f;
    mBox.y = 100.0f;
    mBox.z = 0.0f;
    // Fills all eight slots of mWeapons. The buster is not among them; mSelectedWeapon -1 stands
    // for it.
    mWeapons = {std::make_unique<LightningBit>(),  std::make_unique<NightmareCutter>(),
                std::make_unique<PrismaticBeam>(), std::make_unique<ChaosBlaster>(),
                std::make_unique<SonicBuster>(),   std::make_unique<PermafrostShield>(),
                std::make_unique<RockWrecker>(),   std::make_unique<CausticSpray>()};
}

PlayerPony::~PlayerPony() = default;

bool PlayerPony::IsSideTouching(int side)
{
    // Answers from the last Sense() result, and only for the bottom side; every other side reads
    // as untouched.
    return side == kSideBottom && mContacts.onGround;
}

void PlayerPony::ApplyPush(float dx, float dy, float dz)
{
    // These add up across calls until the normal mode empties them.
    mMotion.pushX += dx;
    mMotion.pushY += dy;
    mMotion.pushZ += dz;
}

void PlayerPony::Update()
{
    // Without a level nothing runs, not even the release of a freeze, so a pending freeze waits
    // for a level.
    const MapManager *map = Global().rMapManager;
    if (!map || !map->HasLevel())
        return;

    // A door holds her still for this tick, at most keeping her run cycle going.
    if (mLook.frozen)
    {
        // A freeze covers a single tick: it is cleared here, and no sensing, control reading or
        // timer countdown happens on that tick.
        mLook.frozen = false;
        if (mLook.freezeAnimate && mLook.currentSlot == PlayerSlot::kRun)
        {
            mLook.frameCounter++;
            if (const TindleAnimation *run = mLook.slots[PlayerSlot::kRun])
                mLook.lastFrameIndex = run->GetFrameIndexAt(mLook.frameCounter);
        }
        mLook.freezeAnimate = false;
        return;
    }

    // Every return below this point pops the debug print level that was pushed here.
    DebugPushPrint(false, "[PlayerPony] Update Begin\n");
    if (mLife.spawning)
    {
        RunSpawnStep();
        DebugPopPrint("[PlayerPony] Complete - Spawning case\n");
        return;
    }

    DebugPrint("Death case.\n");
    if (mLife.dying)
    {
        RunDeathStep();
        DebugPrint(" Completed Still dying case.\n");
        // The last death tick began the next spawn, and a spawning heroine neither
        // reads the controls nor moves.
        if (mLife.spawning)
        {
            DebugPopPrint("[PlayerPony] Complete - Spawning case\n");
            return;
        }
    }
    else
    {
        DebugPrint(" Not dying.  Check damage zones.\n");
        ApplyDamageZones();
        DebugPrint(" Check projectile collisions.\n");
        // While a knockback is being triggered, projectile hits are not checked, so a second hit
        // cannot stack on the first in the same tick.
        if (!mFlags.knockbackTrigger)
            ApplyProjectileHits();
        DebugPrint(" Completed normal no-death case.\n");
    }

    DebugPrint("Checkpoints.\n");
    UpdateCheckpoints();

    DebugPrint("Controls.\n");
    // While any lock is held, the control flags are cleared instead of refreshed, so the mode sees
    // nothing pressed.
    if (HasControlLocks())
        ClearControlFlags();
    else
        RefreshControls();

    DebugPrint("Positioning.\n");
    // The box is re-anchored before the mode reads it, so the position set by spawn, respawn or
    // other code lines up with the box.
    BoxFollowsPosition();

    DebugPrint("Mode Update.\n");
    // Riding the mech replaces the normal mode; it has its own movement.
    if (rMechSuit)
        RunMechMode();
    else
        RunNormalMode();

    // The countdown stops at 0 and never goes negative.
    if (mHealth.invincibilityCountdown > 0)
        mHealth.invincibilityCountdown--;
    mLook.frameCounter++;
    UpdateSparks();

    if (CameraManager *cameras = Global().rCameraManager)
        cameras->GetActiveCamera()->CheckPushers(mBox);
    DebugPopPrint("[PlayerPony] Update completed normally.\n");
}

void PlayerPony::GetPosition(float &x, float &y, float &z)
{
    x = mBox.x;
    y = mBox.y;
    z = mBox.z;
}

void PlayerPony::GetSize(float &width, float &height)
{
    width = mBox.right - mBox.left;
    height = mBox.bottom - mBox.top;
}

void PlayerPony::SetPositionAutoCenter(float x, float y, float z)
{
    mBox.x = x;
    mBox.y = y;
    mBox.z = z;
    BoxFollowsPosition();
}

// The size is kept and only the anchor moves. With a box from 100 to 119 and x set to 110, the
// edges become 110 and 129. The remainders are left alone.
void PlayerPony::BoxFollowsPosition()
{
    const float width = mBox.right - mBox.left;
    const float height = mBox.bottom - mBox.top;
    const float depth = mBox.farZ - mBox.nearZ;
    mBox.left = mBox.x;
    mBox.right = mBox.x + width;
    mBox.top = mBox.y;
    mBox.bottom = mBox.y + height;
    mBox.nearZ = mBox.z;
    mBox.farZ = mBox.z + depth;
}

void PlayerPony::Sense()
{
    const HitboxRect &b = mBox;
    PlayerContacts &c = mContacts;
    // The probes sit one pixel outside the box: the column left of left, the column at right, and
    // the row above top. The side probes test rows top to bottom-2, so with top 100 and bottom 152
    // they test rows 100 to 150.
    c.blockedLeft = AnyRowBlocked(TruncToPixel(b.left - 1.0f), b.top, b.bottom - 1.0f);
    c.blockedTop = AnyColumnBlocked(TruncToPixel(b.top - 1.0f), b.left, b.right);
    c.blockedRight = AnyRowBlocked(TruncToPixel(b.right), b.top, b.bottom - 1.0f);

    // Ladder tops are floor to stand on, for this test only.
    const bool ladderTops = gMovementSwitches.ladderTopsSolid;
    // The global switch is saved and restored around the ground probe, so other collision tests
    // keep their own setting.
    gMovementSwitches.ladderTopsSolid = true;
    c.onGround = AnyColumnBlocked(TruncToPixel(b.bottom), b.left, b.right);
    gMovementSwitches.ladderTopsSolid = ladderTops;

    // Looks up to 10 pixels to the left and 9 to the right, over rows top to bottom-3, for the
    // wall-slide and wall-jump checks.
    c.wallNearLeft = AnyPixelBlocked(b.left - 10.0f, b.left, b.top, b.bottom - 2.0f);
    c.wallNearRight = AnyPixelBlocked(b.right, b.right + 9.0f, b.top, b.bottom - 2.0f);

    // A jump or any upward speed overrides the probe: she is never on the ground while rising.
    if (mFlags.jumping || mMotion.velY < 0.0f)
        c.onGround = false;
    // On a slip surface, walls nearby are ignored.
    if (mFlags.onSlip)
        c.wallNearLeft = c.wallNearRight = false;
}

// --- Spawn and death -------------------------------------------------------------

void PlayerPony::BeginSpawn()
{
    mLife.spawning = true;
    mLife.spawnTimer = 0;
    // Held to the world's range: the ground scans below count whole pixels from
    // the point and must never reach the 32-bit edge.
    const float x = ScriptArgs::ToCoordinate(mLife.respawnX != -1.0f ? mLife.respawnX : mLife.startX);
    const float y = ScriptArgs::ToCoordinate(mLife.respawnY != -1.0f ? mLife.respawnY : mLife.startY);
    // She arrives at rest: a jump or fall of the last life must not keep her
    // from finding the ground below the point.
    mMotion.velX = mMotion.velY = mMotion.velZ = 0.0f;
    mFlags.jumping = false;
    // Nor may the fraction of a pixel the last life had not yet moved: every life
    // starts from the same place, to the sub-pixel.
    mBox.remainderX = mBox.remainderY = 0.0f;
    SetPositionAutoCenter(x, y, mLife.startZ);
    Sense();
    // Drop her onto the ground below, box and position together.
    int32_t steps = 0;
    while (!mContacts.onGround && steps < kSpawnDropLimit)
    {
        mBox.top += 1.0f;
        mBox.bottom += 1.0f;
        mBox.y += 1.0f;
        steps++;
        Sense();
    }
    // The landed point becomes the respawn point, so the next respawn starts on the ground. For
    // example, y 200 with 12 drop steps stores 212. Even with no respawn set, this stores one, so
    // later spawns reuse it.
    mLife.respawnX = x;
    mLife.respawnY = y + static_cast<float>(steps);
}

void PlayerPony::RunSpawnStep()
{
    MapManager *map = Global().rMapManager;
    int32_t &timer = mLife.spawnTimer;
    if (timer < kSpawnFadeTicks)
    {
        // Health is held at its maximum for the whole fade.
        mHealth.health = mHealth.maxHealth;
        if (map)
            map->SetOverlayColor(0.0f, 0.0f, 0.0f,
                                 1.0f - static_cast<float>(timer) / static_cast<float>(kSpawnFadeTicks));
    }
    else if (timer == kSpawnFadeTicks && map)
    {
        map->SetOverlayColor(0.0f, 0.0f, 0.0f, -1.0f);
    }
    timer++;
    if (timer == kSpawnTeleportTick)
        PlayPlayerSound("TeleportIn");
    if (timer <= kSpawnLastTick)
        return;
    EndSpawn();
}

// Called by the spawn step or by StandAt. It removes every control lock, not only those taken for
// the spawn, and always leaves her facing right.
void PlayerPony::EndSpawn()
{
    mLife.spawning = false;
    RemoveAllControlLocks();
    Sense();
    if (mContacts.onGround)
    {
        mFlags.idle = true;
        mTimers.step = 0;
        // Set only when she is grounded; in the air the timers keep their values.
        mTimers.idle = 4;
        mTimers.ground = 100; // standing already: no landing sound
    }
    mFlags.facingLeft = false;
}

void PlayerPony::StandAt(float x, float y, float z)
{
    // The facing is saved because EndSpawn forces her to face right.
    const bool facingLeft = mFlags.facingLeft;
    mMotion.velX = mMotion.velY = mMotion.velZ = 0.0f;
    SetPositionAutoCenter(x, y, z);
    if (mLife.spawning)
        EndSpawn();
    mFlags.facingLeft = facingLeft;
}

void PlayerPony::RunDeathStep()
{
    // Any buster charge is cancelled on every death tick, not just the first.
    mBuster.charging = false;
    mBuster.chargeCounter = -1;
    StopPlayerSound("BusterCharging");
    DebugPrint(" Still dying!\n");
    int32_t &timer = mLife.deathTimer;
    if (timer < kDeathLength)
    {
        if (timer == kDeathDyingSoundTick)
            PlayPlayerSound("PellaDying");
        else if (timer == kDeathTeleportSoundTick)
            PlayPlayerSound("TeleportOut");
        timer++;
    }
    if (timer < kDeathLength)
        return;
    mLife.dying = false;
    // The timer goes back to -1 and the "Death" lock is released before Respawn, which starts the
    // next spawn in the same tick.
    timer = -1;
    RemoveControlLock("Death");
    mTimers.injury = -1;
    Respawn();
}

// --- Life cycle --------------------------------------------------------------------

void PlayerPony::ResetForNewMap()
{
    mHealth.health = mHealth.maxHealth;
    mFlags.inWater = false;
    mFlags.knockbackTrigger = false;
    mTimers.injury = -1;
    StopPlayerSound("BusterCharging");
}

void PlayerPony::ForgetMapState()
{
    // With the respawn point unset, the next BeginSpawn uses the map's start point.
    mLife.respawnX = mLife.respawnY = -1.0f;
    LeaveMech();
    DetachLadder();
    mLife.rCheckpoint = nullptr;
}

void PlayerPony::SetMapStartPoint(float x, float y, float z)
{
    mLife.startX = x;
    mLife.startY = y;
    mLife.startZ = z;
}

void PlayerPony::SetRespawnPoint(float x, float y)
{
    mLife.respawnX = x;
    mLife.respawnY = y;
}

void PlayerPony::GetRespawnPoint(float &x, float &y) const
{
    x = mLife.respawnX;
    y = mLife.respawnY;
}

void PlayerPony::Freeze(bool animate)
{
    mLook.frozen = true;
    // Takes effect on the next Update only, which clears both flags.
    mLook.freezeAnimate = animate;
}

void PlayerPony::Stop()
{
    // Neither the locks nor the position are touched, so controls return on the next refresh
    // unless a lock is held.
    ClearControlFlags();
    mMotion.velX = mMotion.velY = mMotion.velZ = 0.0f;
}
