// Riding the mech: climbing in and out, and the mech mode that replaces the
// normal mode while she rides - walking, a long dash that slows to a stop, a
// heavy jump without variable height, and no shooting, ladders or walls.
#include "core/GlobalState.h"
#include "entities/MechSuit.h"
#include "player/PlayerPad.h"
#include "player/PlayerPony.h"
#include "player/PlayerSound.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

#include <cstdio>

namespace
{
// Runs the heroine's movement while she rides a mech suit. TakeMech stores the suit, gives her box
// the suit's size and holds a control lock while a boarding count runs down; LeaveMech undoes this
// and gives her box her foot size again. Each tick RunMechMode reads contacts, hands control to
// RunMechGround or RunMechAir, then integrates, clamps and moves her box and drags the suit to it.
// ChooseMechAnimation reads the same flags and timers to pick the suit's pose. Timers hold -1 when
// stopped and count up from 0 when started.
constexpr int32_t kBoardingTicks = 32;
constexpr int32_t kInjuryTicks = 23;
constexpr int32_t kInvincibleTicks = 120;
// A mech dash runs at full speed for kDashFullTicks ticks, then eases to a stop over
// kDashSlowTicks more.
constexpr int32_t kDashFullTicks = 36, kDashSlowTicks = 8;
// While the ground count is below this, a landed mech stands still.
constexpr int32_t kLandingTicks = 9;
constexpr int32_t kStepTicks = 7;
constexpr float kWaterFactor = 0.55f;
// Her own box size on foot, restored by LeaveMech.
constexpr float kFootWidth = 19.0f, kFootHeight = 52.0f;

float Facing(bool left, float speed)
{
    return left ? -speed : speed;
}

// Counts a running timer up to last, then stops it; true on the tick it stops.
bool CountUpTo(int32_t &timer, int32_t last)
{
    // A timer at -1 stays stopped. Started at 0 with last 7, the eighth call raises it to 8,
    // returns true and sets it to -1.
    if (timer < 0 || timer > last)
        return false;
    if (++timer <= last)
        return false;
    timer = -1;
    return true;
}
} // namespace

void PlayerPony::TakeMech(MechSuit *mech)
{
    // Only one suit at a time: a call while riding, or with a null suit, changes nothing.
    if (rMechSuit || !mech)
        return;
    // RunMechMode counts this down and lifts the "Ironstrid" lock once it has passed 0, so she
    // cannot steer while the suit powers up.
    mMech.boardingTimer = kBoardingTicks;
    rMechSuit = mech;
    AddControlLock("Ironstrid");
    float mx = 0.0f, my = 0.0f, mz = 0.0f;
    mech->GetPosition(mx, my, mz);
    // Her box moves onto the suit and takes its full size, so collision uses the suit's extent.
    mBox.left = mx;
    mBox.top = my;
    mBox.right = mx + MechSuit::kWidth;
    mBox.bottom = my + MechSuit::kHeight;
    mBox.x = mx;
    mBox.y = my;
    std::fprintf(stderr, "Mech control activated!\n");
}

void PlayerPony::LeaveMech()
{
    if (!rMechSuit)
        return;
    rMechSuit->Dismount();
    rMechSuit = nullptr;
    // The box keeps its top-left corner and shrinks to her foot size.
    mBox.right = mBox.left + kFootWidth;
    mBox.bottom = mBox.top + kFootHeight;
    // A climb-out during boarding must not leave her locked.
    RemoveControlLock("Ironstrid");
    mMech.boardingTimer = 0;
    std::fprintf(stderr, "Mech control deactivated!\n");
}

void PlayerPony::RunMechMode()
{
    if (!mControlCopy)
        return;
    // The buster cannot be used in the suit, so a charge carried in is dropped along with its
    // sound.
    if (mBuster.charging)
    {
        mBuster.charging = false;
        mBuster.chargeCounter = -1;
        StopPlayerSound("BusterCharging");
    }
    // The injury count runs from 0; when it passes kInjuryTicks, on its 24th tick, the injury lock
    // lifts and invincibility starts.
    if (mTimers.injury != -1 && ++mTimers.injury > kInjuryTicks)
    {
        mTimers.injury = -1;
        RemoveControlLock("Injury");
        mHealth.invincibilityCountdown = kInvincibleTicks;
    }
    Sense();
    const bool onGround = mContacts.onGround;
    if (onGround)
        RunMechGround();
    else
        RunMechAir();
    // These switches steer RunMove for this move; the slope ones are turned off again after it.
    gMovementSwitches.allowBotSlopes = onGround;
    gMovementSwitches.allowTopSlopes = !onGround;
    gMovementSwitches.allowAirWalk = true;
    gMovementSwitches.ladderTopsSolid = true;

    PlayerMotion &m = mMotion;
    // The step functions set speeds and accelerations; acceleration is added here, after them, so
    // on the ground a zeroed vertical speed becomes one tick of gravity.
    m.velX += m.accX;
    m.velY += m.accY;
    m.velZ += m.accZ;
    if (mTimers.kick > 0)
        mTimers.kick--;
    if (m.velX < -mTuning.horizontalLimit)
        m.velX = -mTuning.horizontalLimit;
    if (m.velX > mTuning.horizontalLimit)
        m.velX = mTuning.horizontalLimit;
    // Unlike the normal mode, rising is capped by the same fallLimit as falling.
    if (m.velY < -m.fallLimit)
        m.velY = -m.fallLimit;
    if (m.velY > m.fallLimit)
        m.velY = m.fallLimit;
    // Pushes are added after the clamp, so they can carry her past the limits; each lasts one
    // tick.
    m.velX += m.pushX;
    m.velY += m.pushY;
    m.velZ += m.pushZ;
    m.pushX = m.pushY = m.pushZ = 0.0f;
    BoxFollowsPosition();
    RunMove(m.velX, m.velY, m.velZ, mBox);
    BoxFollowsPosition();

    // The suit follows her moved box by its top-left corner.
    if (rMechSuit)
        rMechSuit->Place(mBox.left, mBox.top);

    gMovementSwitches.allowBotSlopes = false;
    gMovementSwitches.allowTopSlopes = false;
    // Contacts are sensed again so they match the moved box.
    Sense();
    mFlags.knockbackTrigger = false;

    // From kBoardingTicks the count takes 32 ticks to reach 0; the tick after, it becomes -1 and
    // the boarding lock lifts.
    if (mMech.boardingTimer > 0)
        mMech.boardingTimer--;
    else if (mMech.boardingTimer == 0)
    {
        mMech.boardingTimer = -1;
        RemoveControlLock("Ironstrid");
    }
}

void PlayerPony::RunMechGround()
{
    // Without a readable pad the ground step does nothing, so last tick's speeds stand.
    Pad pad{};
    if (!ReadPad(*this, pad))
        return;
    PlayerFlags &f = mFlags;
    PlayerTimers &t = mTimers;
    PlayerMotion &m = mMotion;
    const PlayerTuning &k = mTuning;

    // Up alone with a fresh jump press climbs out instead of jumping; it is checked first so the
    // jump is not also taken.
    if (pad.UpAlone() && pad.jump->bPressed)
    {
        LeaveMech();
        return;
    }

    // t.ground still holds last tick's count here: -1 on the landing tick, 9 only on the eleventh
    // ground tick, so she stands still for ten ticks after landing.
    if (t.ground < kLandingTicks)
    {
        m.velX = 0.0f;
        f.idle = true;
    }
    else if (!f.dashing)
    {
        if (pad.LeftAlone() || pad.RightAlone())
        {
            const bool left = pad.LeftAlone();
            t.idle = -1;
            t.dashEnd = -1;
            // Turning restarts the frame count and starts the step and walk-stop timers from 0,
            // each running eight ticks (see CountUpTo).
            if (f.facingLeft != left)
            {
                mLook.frameCounter = 0;
                mMech.walkStopTimer = 0;
                t.step = 0;
            }
            f.facingLeft = left;
            f.idle = false;
            // Mech walking has no acceleration: full run speed from the first tick.
            m.velX = Facing(left, k.runSpeed);
        }
        else
        {
            // Only the first idle tick restarts the animation and the walk-stop timer.
            if (!f.idle)
            {
                f.idle = true;
                mLook.frameCounter = 0;
                mMech.walkStopTimer = 0;
            }
            m.velX = 0.0f;
            // Setting the step count to 0 each idle tick keeps it from running out while she
            // stands.
            t.step = 0;
        }
    }

    // A press starts a dash in the facing direction, even during the landing stand-still.
    if (pad.dash->bPressed && !f.dashing)
    {
        f.dashing = true;
        t.dash = 0;
        m.velX = Facing(f.facingLeft, k.dashSpeed);
        f.idle = false;
        StartDashEffect();
        PlayPlayerSound("Dash");
    }
    else if (!pad.dash->bPressed && !pad.dash->bDown)
    {
        if (f.dashing)
            t.dashEnd = 0;
        f.dashing = false;
        t.dash = -1;
    }

    if (!f.dashing)
    {
        t.dash = -1;
        if (t.dashEnd >= 0)
            t.dashEnd++;
    }
    else
    {
        // A wall ahead ends the dash and starts the stop count.
        if (f.facingLeft ? mContacts.blockedLeft : mContacts.blockedRight)
        {
            t.dashEnd = 0;
            f.dashing = false;
            t.dash = -1;
        }
        // t.dash 0 to 35 give full speed, with a dust cloud when it is 8, 12, and so on up to 32.
        if (t.dash < kDashFullTicks)
        {
            if (t.dash > 4 && t.dash % 4 == 0)
                SpawnDustCloud();
            t.dash++;
            m.velX = Facing(f.facingLeft, k.dashSpeed);
        }
        else if (t.dash < kDashFullTicks + kDashSlowTicks)
        {
            t.dash++;
            t.dashEnd = 0;
            // On the first slow tick t.dash becomes 37, giving 1 - 1/8 = 0.875 of dash speed; on
            // the eighth it becomes 44, giving 0. The stop count is held at 0 throughout.
            const float slow = 1.0f - static_cast<float>(t.dash - kDashFullTicks) / static_cast<float>(kDashSlowTicks);
            m.velX = Facing(f.facingLeft, slow * k.dashSpeed);
        }
        else
        {
            // After the slowdown all stop and step timers are cleared and she is idle, so the
            // plain idle pose follows.
            t.dashEnd = -1;
            f.dashing = false;
            t.dash = -1;
            mMech.walkStopTimer = -1;
            t.step = -1;
            f.idle = true;
        }
    }

    // Each timer that runs out this tick restarts the animation frame count.
    if (CountUpTo(t.step, kStepTicks))
        mLook.frameCounter = 0;
    if (CountUpTo(mMech.walkStopTimer, kStepTicks))
        mLook.frameCounter = 0;

    f.jumping = f.falling = f.wallSliding = false;
    t.wallSlide = -1;
    m.accY = k.gravity;
    m.fallLimit = k.fallSpeedLimit;
    f.dashJump = false;

    // The ground count reaches 0 only on the tick after an air tick left it at -1, so this is the
    // landing tick: a dash ends, and stops her dead unless a direction is held.
    if (++t.ground == 0)
    {
        if (f.dashing && !pad.LeftAlone() && !pad.RightAlone())
            m.velX = 0.0f;
        f.dashing = false;
        t.dash = -1;
        PlayPlayerSound("Land");
    }

    t.air = -1;
    if (pad.jump->bPressed)
    {
        f.jumping = true;
        t.air = 0;
        m.velY = k.jumpSpeed;
        PlayPlayerSound("Jump");
        float h = k.runSpeed;
        // dashJumpLanding lasts through the landing, so ChooseMechAnimation can pick the run-jump
        // landing pose; only the next jump resets it.
        mMech.dashJumpLanding = false;
        const bool dashing = f.dashing;
        if (dashing)
        {
            h = k.dashSpeed;
            f.dashJump = true;
            mMech.dashJumpLanding = true;
        }
        if (pad.LeftAlone() || (dashing && f.facingLeft))
            m.velX = -h;
        else if (pad.RightAlone() || (dashing && !f.facingLeft))
            m.velX = h;
        else
            m.velX = 0.0f;
    }
    else
    {
        // Vertical speed restarts from zero each ground tick; gravity added in RunMechMode is all
        // that presses her down.
        m.velY = 0.0f;
    }

    if (t.shoot >= 0)
        t.shoot++;
    // A hit stops the suit in place rather than throwing it back, and it stays still while the
    // injury count runs.
    if (f.knockbackTrigger)
    {
        m.velX = 0.0f;
        m.velY = 0.0f;
        f.knockbackTrigger = false;
    }
    else if (t.injury >= 0)
    {
        m.velX = 0.0f;
    }
    if (t.idle >= 0)
        t.idle++;
}

void PlayerPony::RunMechAir()
{
    Pad pad{};
    if (!ReadPad(*this, pad))
        return;
    PlayerFlags &f = mFlags;
    PlayerTimers &t = mTimers;
    PlayerMotion &m = mMotion;
    const PlayerTuning &k = mTuning;

    // A dash jump steers at dash speed for the whole jump.
    float h = k.runSpeed;
    if (f.dashJump)
    {
        h = k.dashSpeed;
        f.dashing = false;
    }
    f.idle = false;
    // t.air is 0 after a jump and -1 after walking off a ledge, so a ground dash never continues
    // into the air.
    if (t.air < 1)
        f.dashing = false;

    if (pad.UpAlone() && pad.jump->bPressed)
    {
        LeaveMech();
        return;
    }

    // Air steering is instant in both directions; with no direction she stops unless the airborne
    // knockback flag is set.
    if (pad.LeftAlone() && !f.wallJumpLeftWall)
    {
        m.velX = -h;
        f.facingLeft = true;
        f.knockbackAirborne = false;
    }
    else if (pad.RightAlone() && !f.wallJumpRightWall)
    {
        m.velX = h;
        f.facingLeft = false;
        f.knockbackAirborne = false;
    }
    else if (!f.knockbackAirborne)
    {
        m.velX = 0.0f;
    }

    // In water, gravity and, while falling, the fall limit shrink to 0.55 of normal; RunMechGround
    // sets them back on landing.
    if (f.inWater)
    {
        if (m.velY > 0.0f)
            m.fallLimit = k.fallSpeedLimit * kWaterFactor;
        m.accY = k.gravity * kWaterFactor;
    }
    // There is no check on a released jump, so letting go does not shorten the rise; only a
    // ceiling stops it.
    if (m.velY < 0.0f && mContacts.blockedTop)
        m.velY = 0.0f;

    CountAirTicks();

    if (t.shoot >= 0)
        t.shoot++;
    // A hit in the air cancels the dash jump and halts her in both directions.
    if (f.knockbackTrigger)
    {
        m.velX = 0.0f;
        f.dashJump = false;
        f.jumping = false;
        m.velY = 0.0f;
        f.knockbackTrigger = false;
    }
    else if (t.injury >= 0)
    {
        m.velX = 0.0f;
    }
    t.idle = -1;
}

void PlayerPony::ChooseMechAnimation()
{
    MechSuit *mech = rMechSuit;
    if (!mech)
        return;
    const PlayerFlags &f = mFlags;
    const PlayerTimers &t = mTimers;
    const int32_t counter = mLook.frameCounter;
    // After a dash jump, landing shows run-jump frame 4 for ground counts up to 4 and frame 5 for
    // 5 to 9; a plain jump holds jump frame 4.
    auto landing = [&]()
    {
        if (mMech.dashJumpLanding)
            mech->SetAnimation(MechAnimation::kRunJump, false, t.ground / 5 + 4);
        else
            mech->SetAnimation(MechAnimation::kJump, false, 4);
    };

    // Boarding comes first: as the count falls from 31 to 0 the power-up frame goes from 0 to 31.
    if (mMech.boardingTimer >= 0)
        mech->SetAnimation(MechAnimation::kPowerUp, true, 31 - mMech.boardingTimer);
    else if (!mContacts.onGround)
    {
        const int32_t index = f.dashJump ? MechAnimation::kRunJump : MechAnimation::kJump;
        int32_t frame = 0;
        // t.air restarts at 0 at the top of the rise (see CountAirTicks): falling shows frame 2
        // for its first two ticks, then 3; rising shows 0 on its first tick, 1 from count 2, 2
        // from count 11.
        if (f.falling)
            frame = t.air < 3 ? 2 : 3;
        else
            frame = t.air < 2 ? 0 : t.air < 11 ? 1 : 2;
        mech->SetAnimation(index, false, frame);
    }
    else if (t.ground < 10)
        landing();
    else if (!f.idle)
    {
        // While moving, the step and stop timers take precedence over the looping walk or ram
        // cycle, which uses the shared frame count.
        if (t.step >= 0)
            mech->SetAnimation(MechAnimation::kWalkStart, false, 0);
        else if (t.dashEnd >= 0)
            mech->SetAnimation(MechAnimation::kDashStop, false, 0);
        else
            mech->SetAnimation(f.dashing ? MechAnimation::kRam : MechAnimation::kWalk, true, counter);
    }
    else if (t.dashEnd >= 0)
        mech->SetAnimation(MechAnimation::kDashStop, false, 0);
    else if (mMech.walkStopTimer >= 0)
        mech->SetAnimation(MechAnimation::kWalkStart, false, 0);
    else
        mech->SetAnimation(MechAnimation::kIdle, false, 0);
    mech->SetFacingLeft(f.facingLeft);
}
