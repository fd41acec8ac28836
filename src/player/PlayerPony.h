#pragma once
// PlayerPony: the heroine, Pella. There is exactly one; the entity manager creates
// and owns her and registers her first, as "Player". Her position is her box's
// top-left corner and near edge, and the box follows it.
//
// The class is large, so its work is split by concern:
//   PlayerPony.cpp        construction, the per-tick order, sensing, spawn and death
//   PlayerMovement.cpp    the normal mode: ground, air and ladder movement, effects
//   PlayerControls.cpp    the private control copy and the control locks
//   PlayerDamage.cpp      damage zones, projectile hits, checkpoints, respawn, heals
//   PlayerBuster.cpp      firing, charging and the charge sparks
//   PlayerRender.cpp      animation choice and drawing
//   PlayerCamera.cpp      the camera focus point and its follow modes
// Tests read her state through the const views below.
#include "core/NamedList.h"
#include "entities/RootEntity.h"
#include "player/PlayerWeapon.h"
#include "resources/ResourceRef.h"
#include "world/CameraFocus.h"

#include <array>
#include <cstdint>
#include <memory>

class Checkpoint;
class LadderZone;
class MechSuit;
class TindleAnimation;
struct ControlState;

// Fixed at construction; nothing changes them at run time.
struct PlayerTuning
{
    float gravity = 0.3875f;
    float wallSlideGravity = 0.3875f;
    float fallSpeedLimit = 6.975f;
    float wallSlideSpeedLimit = 2.7125f;
    float riseLimit = -8.06f;
    float runSpeed = 3.1f;
    float dashSpeed = 5.425f;
    float jumpSpeed = -8.06f;
    float knockbackSpeed = 2.0f;
    float knockbackLift = -3.5f;
    float horizontalLimit = 15.5f;
};

struct PlayerMotion
{
    float velX = 0.0f, velY = 0.0f, velZ = 0.0f;
    // y is the current gravity: 0.5 until the first tick sets it to the tuned one.
    float accX = 0.0f, accY = 0.5f, accZ = 0.0f;
    float fallLimit = 155.0f;
    float pushX = 0.0f, pushY = 0.0f, pushZ = 0.0f; // emptied every normal-mode tick
    float spriteOffsetX = -40.0f, spriteOffsetY = -30.0f;
};

// Recomputed by Sense().
struct PlayerContacts
{
    bool blockedLeft = false, blockedTop = false, blockedRight = false;
    bool wallNearLeft = false, wallNearRight = false;
    bool onGround = false;
};

struct PlayerFlags
{
    bool facingLeft = false;
    bool idle = false;
    bool falling = false;
    bool jumping = false;
    bool wallSliding = false;
    bool wallJumping = false;
    bool wallJumpLeftWall = false, wallJumpRightWall = false;
    bool dashing = false;
    bool dashJump = false;
    bool inWater = false;
    bool onSlip = false;
    bool onLadder = false;
    bool knockbackTrigger = false;
    bool knockbackAirborne = false;
    bool airDashAvailable = false;
    bool kickFacingLeft = false; // the facing kept while the kick timer runs
};

// -1 when not running unless noted.
struct PlayerTimers
{
    int32_t idle = -1;
    int32_t step = -1;
    int32_t dash = -1;
    int32_t dashEnd = -1;
    int32_t air = -1;
    int32_t ground = -1;
    int32_t wallSlide = -1;
    int32_t wallJump = -1;
    int32_t shoot = -1;
    int32_t dashCooldown = 0; // a ground dash needs more than 4
    int32_t kick = -1;
    int32_t injury = -1;
    int32_t ladderTime = 0;
    int32_t climbCounter = 0;
    int32_t ladderPose = -1; // -1 climbing, 0 or 1 near the ladder's top
    int32_t doubleTap = -1;
    bool doubleTapLeft = false; // the direction of the last double tap
    bool doubleTapRequested = false;
};

struct PlayerLife
{
    bool spawning = false;
    int32_t spawnTimer = -1;
    bool dying = false;
    int32_t deathTimer = -1;
    float startX = 50.0f, startY = 50.0f, startZ = 0.0f; // the map's start point
    float respawnX = -1.0f, respawnY = -1.0f;            // -1: unset
    Checkpoint *rCheckpoint = nullptr;
};

struct PlayerHealth
{
    int32_t health = 1;
    int32_t maxHealth = 18;
    int32_t pendingHeal = 0;
    int32_t invincibilityCountdown = 0;
    int32_t invincibilityTotal = -1;
    int32_t invincibilityOverride = 0;
    int32_t subtankCount = 0;
    int32_t subtankCapacity = 28;
    std::array<float, 4> subtankLevels{};
};

struct ChargeSpark
{
    int32_t age = -1; // -1: free
    ResourceRef<TindleAnimation> rAnimation;
    bool full = false;
};

struct PlayerBusterState
{
    bool charging = false;
    int32_t chargeCounter = -1;
    int32_t muzzleX = 16, muzzleY = -20;
    int32_t sparkCounter = 0;
    std::array<ChargeSpark, 10> sparks{};
};

struct PlayerLook
{
    static constexpr int32_t kSlotCount = 26;
    // The DataLibrary owns the animations; a purged one reads null and is not drawn.
    std::array<ResourceRef<TindleAnimation>, kSlotCount> slots{};
    std::array<ResourceRef<TindleAnimation>, 2> chargeSlots{};
    int32_t frameCounter = 0;
    int32_t forcedSlot = -1, forcedFrame = -1;
    int32_t previousSlot = -1, currentSlot = -1;
    int32_t lastFrameIndex = -1;
    bool noMirror = false; // ladder animations are never mirrored
    bool frozen = false, freezeAnimate = false;
};

// Riding the mech.
struct PlayerMechState
{
    int32_t boardingTimer = 0;    // 32 on climbing in, down to 0, then -1
    int32_t walkStopTimer = -1;   // 0 on stopping or turning, up to 8, then -1
    bool dashJumpLanding = false; // the last jump came out of a dash
};

struct PlayerCameraFollow
{
    uint8_t horizontalMode = 0, verticalMode = 0; // 0 none, 1 window, 2 linear, 3 eased
    float horizontalLead = 0.0f, verticalLead = 0.0f;
    float horizontalLow = 0.0f, horizontalHigh = 0.0f;
    float verticalLow = 0.0f, verticalHigh = 0.0f;
};

// The animation slots her drawing uses.
namespace PlayerSlot
{
constexpr int32_t kStand = 1, kStep = 2, kRun = 3, kJump = 4, kRunShoot = 5, kJumpShoot = 6, kDash = 7, kDashShoot = 8,
                  kStandShoot = 10, kDying = 12, kWallSlide = 13, kWallJump = 14, kWallSlideShoot = 15,
                  kWallJumpShoot = 16, kHurt = 17, kLadderGrab = 18, kClimb = 19, kLadderTop = 20, kTeleportBeam = 22,
                  kDeathBurstGround = 23, kDeathBurstAir = 24, kLadderShoot = 25;
} // namespace PlayerSlot

class PlayerPony : public RootEntity, public CameraFocusSource
{
  public:
    static constexpr int32_t kWeaponCount = 8;

    PlayerPony();
    ~PlayerPony() override;

    // Entity operations.
    void GetPosition(float &x, float &y, float &z) override;
    void GetSize(float &width, float &height) override;
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }
    void SetPositionAutoCenter(float x, float y, float z) override;
    bool IsSideTouching(int side) override;
    void ApplyPush(float dx, float dy, float dz) override;
    void Update() override;
    void Render() override;

    HitboxRect &Box() { return mBox; }
    const HitboxRect &Box() const { return mBox; }
    // Re-anchors the box on the position: left, top and near move to x, y, z.
    void BoxFollowsPosition();

    // Life cycle, called by the map manager, doors and the death sequence.
    void BeginSpawn();
    void Respawn();
    void ResetForNewMap();
    // Live reload of her level: she stays where she stood, at rest, with no spawn
    // sequence (the level's start has just asked for one).
    void StandAt(float x, float y, float z);
    void ForgetMapState();
    void SetMapStartPoint(float x, float y, float z);
    void SetRespawnPoint(float x, float y);
    void GetRespawnPoint(float &x, float &y) const;
    int32_t GetSpawnTimer() const { return mLife.spawnTimer; }
    void Freeze(bool animate);
    bool IsFacingLeft() const { return mFlags.facingLeft; }
    int32_t GetInjuryTimer() const { return mTimers.injury; }
    // Clears the control copy's flags and zeroes the velocity (doors).
    void Stop();

    // The mech: climbing in (its Mount calls this), climbing out, and which one
    // she rides (null when on foot).
    void TakeMech(MechSuit *mech);
    void LeaveMech();
    MechSuit *GetMechSuit() const { return rMechSuit; }
    const PlayerMechState &Mech() const { return mMech; }

    // Control locks and the private control copy.
    void AddControlLock(const char *name);
    void RemoveControlLock(const char *name);
    bool HasControlLocks() const { return mLocks.GetCount() > 0; }
    void RemoveAllControlLocks();
    void ClearControlFlags();
    void RefreshControls();
    // The heroine's copy of a control; null before the first refresh or for a
    // name the copy does not hold.
    ControlState *GetControl(const char *name) const;

    // Health, healing and checkpoints.
    int32_t GetHealth() const { return mHealth.health; }
    void SetHealth(int32_t health) { mHealth.health = health; }
    int32_t GetMaxHealth() const { return mHealth.maxHealth; }
    int32_t GetPendingHeal() const { return mHealth.pendingHeal; }
    void SetPendingHeal(int32_t heal) { mHealth.pendingHeal = heal; }
    void SubtankFill(int32_t amount);
    void GetRespawnCameraPoint(float &x, float &y) const;
    Checkpoint *GetCurrentCheckpoint() const { return mLife.rCheckpoint; }

    // Weapons.
    int32_t GetCurrentWeapon() const { return mSelectedWeapon; }
    int32_t GetWeaponEnergyGauge(int32_t index) const;
    const PlayerWeapon *GetWeapon(int32_t index) const;

    // Drawing set-up from scripts.
    void SetAnimation(int32_t slot, TindleAnimation *animation);
    void SetChargeAnimation(int32_t slot, TindleAnimation *animation);
    void SetForcedAnimation(int32_t slot, int32_t frame);
    void SetInWater(bool inWater) { mFlags.inWater = inWater; }

    // Camera follow.
    void SetCameraVars(int32_t horizontalMode, float horizontalLow, float horizontalHigh, int32_t verticalMode,
                       float verticalLow, float verticalHigh);
    void GetCameraFocus(float &x, float &y) override;

    // Read-only views for the drawing code, the GUI and tests.
    const PlayerTuning &Tuning() const { return mTuning; }
    const PlayerMotion &Motion() const { return mMotion; }
    const PlayerContacts &Contacts() const { return mContacts; }
    const PlayerFlags &Flags() const { return mFlags; }
    const PlayerTimers &Timers() const { return mTimers; }
    const PlayerLife &Life() const { return mLife; }
    const PlayerHealth &Health() const { return mHealth; }
    const PlayerBusterState &Buster() const { return mBuster; }
    const PlayerLook &Look() const { return mLook; }
    const PlayerCameraFollow &CameraFollow() const { return mCameraFollow; }
    const LadderZone *GetLadder() const { return rLadder; }

  private:
    // PlayerPony.cpp
    void Sense();
    void RunSpawnStep();
    void EndSpawn();
    void RunDeathStep();

    // PlayerMovement.cpp
    void RunNormalMode();
    void RunGroundMode();
    void RunAirMode();
    void CountAirTicks();
    void RunLadderMode();
    void RunDoubleTap(bool left);
    bool DoubleTapHoldHolds() const;
    bool FindAndAttachLadder();
    void AttachLadder(LadderZone *ladder);
    void DetachLadder();
    float SlideFactor() const;
    void StartDashEffect();
    void SpawnDustCloud();
    void SpawnSlideDust();

    // PlayerMech.cpp
    void RunMechMode();
    void RunMechGround();
    void RunMechAir();
    void ChooseMechAnimation();

    // PlayerDamage.cpp
    void ApplyDamageZones();
    void ApplyProjectileHits();
    void HurtOrKill();
    void UpdateCheckpoints();
    void StartInvincibility();

    // PlayerBuster.cpp
    void Fire();
    void BusterStep(bool honourLatch);
    void BusterStepLadder();
    void UpdateSparks();
    void RenderSparks(bool mirrored);

    // PlayerRender.cpp
    void ChooseAnimation(TindleAnimation *&animation, int32_t &frame, bool &timed);
    void RenderSpawn();
    void RenderDeathBurst();
    void RenderDebugOutline();

    HitboxRect mBox;
    PlayerTuning mTuning;
    PlayerMotion mMotion;
    PlayerContacts mContacts;
    PlayerFlags mFlags;
    PlayerTimers mTimers;
    PlayerLife mLife;
    PlayerHealth mHealth;
    PlayerBusterState mBuster;
    PlayerLook mLook;
    PlayerCameraFollow mCameraFollow;
    LadderZone *rLadder = nullptr;
    MechSuit *rMechSuit = nullptr; // not owned: the map manager owns the mech
    PlayerMechState mMech;

    std::array<std::unique_ptr<PlayerWeapon>, kWeaponCount> mWeapons;
    int32_t mSelectedWeapon = -1; // the buster

    NamedList mLocks{true};
    std::unique_ptr<NamedList> mControlCopy;
};

// The shot cooldown shared by every buster: medium and full shots set it, the
// normal mode counts it down, and a small shot fired while it runs is silent.
int32_t GetSharedShotCooldown();
void SetSharedShotCooldown(int32_t ticks);
