// The heroine's normal movement mode: on the ground, in the air and on ladders,
// with dashes, wall slides, wall jumps and the effects they leave behind.
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/LadderZone.h"
#include "entities/PushZone.h"
#include "entities/RootSprite.h"
#include "entities/SlideZone.h"
#include "platform/AudioManager.h"
#include "platform/ControlState.h"
#include "player/PlayerPad.h"
#include "player/PlayerPony.h"
#include "player/PlayerSound.h"
#include "scripting/Utilities.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

#include <algorithm>

namespace
{
// Runs one tick of the heroine's normal movement. RunNormalMode picks the ladder, ground or air
// step from last tick's ladder flag and fresh contacts; each step reads the pad and sets speeds,
// accelerations and the shared flags and timers, then RunNormalMode adds acceleration, clamps,
// adds pushes and push zones, and moves her box. Zones for slips, pushes, ladders and slides come
// from the entity manager's special lists and are tested by box overlap. Timers hold -1 when
// stopped and count up from 0, so many branches test for -1 or for 0 and above.
constexpr int32_t kInjuryTicks = 23;
// Ticks allowed between the two presses of a double tap.
constexpr int32_t kDoubleTapWindow = 20;
constexpr int32_t kGroundDashTicks = 36;
constexpr int32_t kAirDashTicks = 28;
// A ground dash can start only once the cooldown count has passed this.
constexpr int32_t kDashCooldownNeeded = 4;
constexpr int32_t kIdleWrapFrom = 299, kIdleWrapTo = 4;
// Ladder ticks needed before she can climb; a grab near the top starts with this many.
constexpr int32_t kLadderReadyTicks = 12;
constexpr float kWaterFactor = 0.55f;
// During a wall-slide cling, the vertical speed left once the slide gravity is added.
constexpr float kWallSlideHold = 0.001f;

FloatBox BoxOf(const HitboxRect &box)
{
    return FloatBox{box.left, box.top, box.right, box.bottom};
}

FloatBox BoxOf(const ZoneRect &rect)
{
    return FloatBox{rect.left, rect.top, rect.right, rect.bottom};
}

NamedList *SpecialListOf(const char *name)
{
    // Returns null when there is no entity manager.
    EntityManager *entities = Global().rEntityManager;
    return entities ? entities->GetSpecialList(name) : nullptr;
}

// Zones are kept in their special lists as entities.
template <typename Zone> Zone *ZoneAt(NamedList &list, int32_t index)
{
    return static_cast<Zone *>(static_cast<RootEntity *>(list.GetDataAt(index)));
}

bool OverlapsAnyZone(const char *listName, const HitboxRect &box)
{
    // A missing list counts as no overlap.
    NamedList *list = SpecialListOf(listName);
    if (!list)
        return false;
    for (int32_t i = 0; i < list->GetCount(); i++)
        if (BoxesOverlap(BoxOf(box), BoxOf(ZoneAt<RootZone>(*list, i)->GetRect())))
            return true;
    return false;
}

float Facing(bool left, float speed)
{
    return left ? -speed : speed;
}
} // namespace

// --- The normal mode ---------------------------------------------------------------

void PlayerPony::RunNormalMode()
{
    // Without control the tick does nothing at all.
    if (!mControlCopy)
        return;

    // The injury count runs from 0 and ends when it passes kInjuryTicks, on its 24th tick: the
    // injury lock lifts and invincibility begins.
    if (mTimers.injury != -1 && ++mTimers.injury > kInjuryTicks)
    {
        mTimers.injury = -1;
        RemoveControlLock("Injury");
        StartInvincibility();
    }
    if (GetSharedShotCooldown() > 0)
        SetSharedShotCooldown(GetSharedShotCooldown() - 1);
    // onSlip holds only for this tick: set here for the air step's wall-slide check and cleared at
    // the end.
    mFlags.onSlip = OverlapsAnyZone(SpecialList::kSlips, mBox);

    // The ladder flag is read before the step, since the step may attach or detach her; the ladder
    // step also skips Sense and leaves the movement switches as they are.
    const bool startedOnLadder = mFlags.onLadder;
    if (startedOnLadder)
    {
        RunLadderMode();
    }
    else
    {
        Sense();
        if (mContacts.onGround)
            RunGroundMode();
        else
            RunAirMode();
        gMovementSwitches.allowBotSlopes = mContacts.onGround;
        gMovementSwitches.allowTopSlopes = !mContacts.onGround;
        gMovementSwitches.allowAirWalk = true;
        gMovementSwitches.ladderTopsSolid = true;
    }

    PlayerMotion &m = mMotion;
    m.velX += m.accX;
    m.velY += m.accY;
    m.velZ += m.accZ;
    // Vertical speed is zeroed when she is on a ladder now or began the tick on one, so grabbing,
    // dropping off or stepping off the top all start without vertical speed.
    if (mFlags.onLadder || startedOnLadder)
        m.velY = 0.0f;
    if (mTimers.kick > 0)
        mTimers.kick--;

    if (m.velX < -mTuning.horizontalLimit)
        m.velX = -mTuning.horizontalLimit;
    if (m.velX > mTuning.horizontalLimit)
        m.velX = mTuning.horizontalLimit;
    // Rising is capped by riseLimit, falling by whatever fallLimit the step chose, such as the
    // wall-slide or water limit.
    if (m.velY < mTuning.riseLimit)
        m.velY = mTuning.riseLimit;
    if (m.velY > m.fallLimit)
        m.velY = m.fallLimit;

    // One-tick pushes and push zones are added after the clamp, so they can carry her past the
    // limits; each overlapped push zone adds its own push.
    m.velX += m.pushX;
    m.velY += m.pushY;
    m.velZ += m.pushZ;
    m.pushX = m.pushY = m.pushZ = 0.0f;

    if (!mFlags.onLadder)
        if (NamedList *pushes = SpecialListOf(SpecialList::kPushes))
            for (int32_t i = 0; i < pushes->GetCount(); i++)
            {
                const PushZone *zone = ZoneAt<PushZone>(*pushes, i);
                if (BoxesOverlap(BoxOf(mBox), BoxOf(zone->GetRect())))
                {
                    m.velX += zone->GetPushX();
                    m.velY += zone->GetPushY();
                }
            }

    if (!mLife.dying)
    {
        BoxFollowsPosition();
        RunMove(m.velX, m.velY, m.velZ, mBox);
        BoxFollowsPosition();
    }
    else
    {
        // No move runs to use up the switches set above; left on, they would
        // reach the next mover's queries.
        gMovementSwitches.Clear();
    }
    // Contacts are sensed again so they match the moved box.
    Sense();
    mFlags.knockbackTrigger = false;
    mFlags.onSlip = false;
}

// --- Double tap --------------------------------------------------------------------

void PlayerPony::RunDoubleTap(bool left)
{
    // A press while facing that way starts the timer at 0; each later tick without a press adds 1
    // (the callers count ticks with no direction); a second press at 0 to 19 requests a dash, one
    // at 20 or more restarts the window.
    int32_t &timer = mTimers.doubleTap;
    // The first press after turning around does not count.
    if (left != mFlags.facingLeft)
    {
        // The ground and air steps call this before they update facing, so the press that turns
        // her is the one discarded.
        timer = -1;
        mTimers.doubleTapRequested = false;
        return;
    }
    const ControlState *control = GetControl(left ? "Left" : "Right");
    if (!control)
        return;
    if (control->bPressed)
    {
        if (timer >= 0 && timer < kDoubleTapWindow)
        {
            mTimers.doubleTapRequested = true;
            mTimers.doubleTapLeft = left;
            timer = -1; // the next press opens a new window
        }
        else
        {
            timer = 0;
        }
    }
    else if (timer >= 0)
    {
        timer++;
    }
}

bool PlayerPony::DoubleTapHoldHolds() const
{
    // A double-tap dash is held like the dash button: while the tapped direction stays down and
    // dash was not released this tick. Missing controls count as not holding.
    const ControlState *direction = GetControl(mTimers.doubleTapLeft ? "Left" : "Right");
    const ControlState *dash = GetControl("Dash");
    return direction && dash && direction->bDown && !dash->bReleased;
}

// --- Ground -------------------------------------------------------------------------

void PlayerPony::RunGroundMode()
{
    Pad pad;
    if (!ReadPad(*this, pad))
        return;
    PlayerMotion &m = mMotion;
    PlayerFlags &f = mFlags;
    PlayerTimers &t = mTimers;
    const PlayerTuning &k = mTuning;
    // A double-tap request lives one tick: cleared here, set by RunDoubleTap, used by the dash
    // start below.
    t.doubleTapRequested = false;

    f.idle = false;
    // Up or down alone on a grabbable ladder hands the tick to the ladder; nothing else on the
    // ground runs.
    if ((pad.UpAlone() || pad.DownAlone()) && FindAndAttachLadder())
        return;

    // On slide zones speed changes by runSpeed times the factor each tick; with factor 0.25 and
    // runSpeed 4 she gains 1 per tick, reaching full speed on the fourth.
    const float slide = SlideFactor();
    const bool leftAlone = pad.LeftAlone(), rightAlone = pad.RightAlone();
    if (leftAlone || rightAlone)
    {
        RunDoubleTap(leftAlone);
        // True when she already faces the pressed way.
        const bool wasFacing = f.facingLeft == leftAlone;
        if (wasFacing || !f.dashing)
        {
            // Turning costs a tick: the speed only changes once she faces that way.
            if (wasFacing)
            {
                if (f.dashing)
                    m.velX = Facing(leftAlone, k.dashSpeed);
                else if (leftAlone)
                    m.velX = std::max(m.velX - k.runSpeed * slide, -k.runSpeed);
                else
                    m.velX = std::min(m.velX + k.runSpeed * slide, k.runSpeed);
            }
            t.idle = -1;
            t.dashEnd = -1;
        }
        else
        {
            // Turning during a dash ends it.
            if (slide == 1.0f)
                m.velX = Facing(leftAlone, k.dashSpeed);
            // On normal ground she leaves the dash at dash speed the new way; on a slide zone her
            // speed carries over. The high cooldown lets a new dash start without waiting.
            f.dashing = false;
            t.idle = -1;
            t.dash = -1;
            t.dashCooldown = 100;
        }
        f.facingLeft = leftAlone;
    }
    else
    {
        if (!f.dashing)
        {
            // With no direction she stops at once on normal ground; on slide zones she slows
            // toward zero without crossing it.
            if (slide == 1.0f)
                m.velX = 0.0f;
            else if (m.velX > 0.0f)
                m.velX = std::max(m.velX - k.runSpeed * slide, 0.0f);
            else if (m.velX < 0.0f)
                m.velX = std::min(m.velX + k.runSpeed * slide, 0.0f);
            f.idle = true;
            t.idle = t.idle > kIdleWrapFrom ? kIdleWrapTo : t.idle + 1;
            // Idle ticks hold the step count at 0, so it runs out only once she moves.
            t.step = 0;
        }
        if (t.doubleTap >= 0)
            t.doubleTap++;
    }

    // Dash start and stop.
    t.dashCooldown++;
    // The cooldown is zeroed on every dashing tick, so after a dash ends, the fifth tick is the
    // first that can start another.
    if ((pad.dash->bPressed || t.doubleTapRequested) && !f.dashing && t.dashCooldown > kDashCooldownNeeded)
    {
        t.dashCooldown = 0;
        f.dashing = true;
        t.dash = 0;
        m.velX = Facing(f.facingLeft, k.dashSpeed);
        StartDashEffect();
        PlayPlayerSound("Dash");
    }
    // A dash held by the button or the double-tap hold goes on; releasing both ends it with the
    // stop count at 0.
    if (!pad.dash->bDown && !DoubleTapHoldHolds() && f.dashing)
    {
        t.dashEnd = 0;
        f.dashing = false;
    }

    // Dash run.
    if (!f.dashing)
    {
        t.dash = -1;
        if (t.dashEnd >= 0)
            t.dashEnd++;
    }
    else
    {
        t.dashCooldown = 0;
        const bool intoWall = f.facingLeft ? mContacts.blockedLeft : mContacts.blockedRight;
        // A ground dash lasts up to kGroundDashTicks ticks, shedding dust when t.dash is 8, 12,
        // and so on; a wall ahead ends it early.
        if (!intoWall && t.dash < kGroundDashTicks)
        {
            if (t.dash > 4 && t.dash % 4 == 0)
                SpawnDustCloud();
            t.dash++;
            m.velX = Facing(f.facingLeft, k.dashSpeed);
        }
        else
        {
            t.dashEnd = 0;
            f.dashing = false;
            t.dash = -1;
        }
    }

    // A step count left at 0 by an idle tick becomes 1 there; on the second moving tick it passes
    // 2, stops at -1 and restarts the frame count.
    if (t.step >= 0 && t.step <= 2 && ++t.step > 2)
    {
        t.step = -1;
        mLook.frameCounter = 0;
    }

    f.jumping = f.falling = f.wallSliding = false;
    t.wallSlide = -1;
    m.accY = k.gravity;
    m.fallLimit = k.fallSpeedLimit;
    f.dashJump = false;
    // Touching ground restores the one air dash per airborne period.
    f.airDashAvailable = true;

    // t.ground goes from -1 to 0 only on the first ground tick after the air, which marks the
    // landing.
    if (++t.ground == 0)
    {
        // Landed.
        if (f.dashing && !leftAlone && !rightAlone)
            m.velX = 0.0f;
        f.dashing = false;
        t.dash = -1;
        PlayPlayerSound("Land");
        t.doubleTap = -1;
    }
    t.air = -1;

    if (pad.jump->bPressed)
    {
        f.jumping = true;
        t.air = 0;
        m.velY = k.jumpSpeed;
        // A jump from a dash is a dash jump, so the air step steers at dash speed.
        if (f.dashing)
        {
            f.dashJump = true;
            t.dash = -1;
        }
        PlayPlayerSound("Jump");
    }
    else
    {
        m.velY = 0.0f;
    }

    if (t.shoot >= 0)
        t.shoot++;
    BusterStep(true);

    // A hit throws her back, against her facing, and up; while the injury count runs she keeps
    // being pushed back.
    if (f.knockbackTrigger)
    {
        m.velX = Facing(!f.facingLeft, k.knockbackSpeed);
        m.velY = k.knockbackLift;
        f.knockbackTrigger = false;
    }
    else if (t.injury != -1)
    {
        m.velX = Facing(!f.facingLeft, k.knockbackSpeed);
    }

    if (t.idle >= 0)
        t.idle++;
}

// --- Air ------------------------------------------------------------------------------

// A tick in the air, on foot or in the mech: the ground count stops, the air
// count runs (from 0 on the first tick up), and from the top of a rise on she
// is falling.
void PlayerPony::CountAirTicks()
{
    PlayerMotion &m = mMotion;
    PlayerFlags &f = mFlags;
    PlayerTimers &t = mTimers;
    t.ground = -1;
    // t.air is -1 after walking off a ledge and 0 after a jump, so a ledge drop is a fall from its
    // first tick.
    if (t.air == -1)
    {
        f.falling = true;
        t.air = 0;
    }
    t.air++;
    // Once vertical speed is zero or downward the rise is over, and the air count restarts at 0,
    // measuring time since the top.
    if (m.velY >= 0.0f)
    {
        f.jumping = false;
        if (!f.falling)
        {
            f.falling = true;
            t.air = 0;
        }
    }
}

void PlayerPony::RunAirMode()
{
    Pad pad;
    if (!ReadPad(*this, pad))
        return;
    PlayerMotion &m = mMotion;
    PlayerFlags &f = mFlags;
    PlayerTimers &t = mTimers;
    const PlayerTuning &k = mTuning;
    t.doubleTapRequested = false;
    // A dash jump steers at dash speed until turning back cancels it.
    float h = f.dashJump ? k.dashSpeed : k.runSpeed;

    // A ground dash carried off a ledge or into a jump ends here.
    t.dashCooldown = 100;
    // Only on the first air tick (t.air 0 after a jump, -1 off a ledge), and only before an air
    // dash is spent.
    if (t.air < 1 && f.airDashAvailable)
        f.dashing = false;

    f.idle = false;
    if ((pad.UpAlone() || pad.DownAlone()) && FindAndAttachLadder())
        return;

    const bool leftAlone = pad.LeftAlone(), rightAlone = pad.RightAlone();
    // During a wall jump, pressing back toward the wall it left is ignored.
    const bool leftFree = leftAlone && !(f.wallJumping && f.wallJumpLeftWall);
    const bool rightFree = rightAlone && !(f.wallJumping && f.wallJumpRightWall);
    if (leftFree || rightFree)
    {
        RunDoubleTap(leftFree);
        if (f.facingLeft != leftFree)
        {
            t.doubleTap = -1;
            t.doubleTapRequested = false;
            if (f.dashing)
            {
                f.dashing = false;
                f.dashJump = false;
                h = k.runSpeed;
            }
        }
        // While the wall-jump count is 0 or 1, steering changes neither speed nor facing.
        if (t.wallJump == -1 || t.wallJump > 1)
        {
            m.velX = Facing(leftFree, h);
            f.facingLeft = leftFree;
            f.knockbackAirborne = false;
        }
    }
    else
    {
        // With no direction she keeps her speed through the wall jump's kick (count up to 6) and
        // while thrown by a hit; otherwise she stops.
        if (!((f.wallJumping && t.wallJump <= 6) || f.knockbackAirborne))
            m.velX = 0.0f;
        if (t.doubleTap >= 0)
            t.doubleTap++;
    }

    // Wall slide.
    const bool intoWall = (mContacts.blockedLeft && leftAlone) || (mContacts.blockedRight && rightAlone);
    // Sliding needs a fall, a held direction into a blocked side and no slip zone. Leaving a slide
    // that is not a wall jump turns her away from the wall and restarts the fall from rest.
    if (m.velY <= 0.0f || !intoWall || f.onSlip)
    {
        if (f.wallSliding && !f.wallJumping)
        {
            f.facingLeft = !f.facingLeft;
            m.velY = 0.0f;
            t.air = 0;
        }
        f.wallSliding = false;
        t.wallSlide = -1;
        m.accY = k.gravity;
        m.fallLimit = k.fallSpeedLimit;
    }
    else if (++t.wallSlide > 1)
    {
        // Sliding starts on the third straight tick pressed into the wall, when the count passes
        // 1; only that first tick plays the sound.
        if (!f.wallSliding)
            PlayPlayerSound("Land");
        f.wallSliding = true;
        // She clings for the first ticks: gravity leaves her at a near standstill.
        if (t.wallSlide < 6)
            m.velY = kWallSlideHold - k.wallSlideGravity;
        f.dashJump = false;
        f.dashing = false;
        // Dust appears at slide counts 12, 18, 24 and so on.
        if (t.wallSlide > 8 && t.wallSlide % 6 == 0)
            SpawnSlideDust();
        // On cling ticks, counts 2 to 5, the speed set above plus this gravity, added in
        // RunNormalMode, comes to kWallSlideHold.
        m.accY = k.wallSlideGravity;
        m.fallLimit = k.wallSlideSpeedLimit;
    }

    // Ending a dash restores gravity and starts the stop count.
    auto endDash = [&]()
    {
        t.dashEnd = 0;
        f.dashing = false;
        t.dash = -1;
        m.accY = k.gravity;
    };

    // Air dash: once per airborne period.
    if (f.airDashAvailable && !f.wallSliding && !mContacts.blockedLeft && !mContacts.blockedRight && !f.dashJump &&
        (pad.dash->bPressed || t.doubleTapRequested) && !f.dashing)
    {
        // The air dash is spent at once and only the ground restores it.
        f.airDashAvailable = false;
        f.dashing = true;
        t.dash = 0;
        m.velX = Facing(f.facingLeft, k.dashSpeed);
        StartDashEffect();
        PlayPlayerSound("Dash");
        // A dash started with neither the button nor the double-tap hold down ends the same tick,
        // keeping only this tick's dash speed.
        if (!pad.dash->bDown && !DoubleTapHoldHolds())
            endDash();
    }

    // An air dash holds altitude: vertical speed and gravity are zeroed each tick for up to
    // kAirDashTicks ticks while held; a wall ahead or a release ends it. A wall slide suspends
    // this.
    if (f.dashing && !f.wallSliding)
    {
        const bool wallAhead = f.facingLeft ? mContacts.blockedLeft : mContacts.blockedRight;
        if (wallAhead)
        {
            endDash();
        }
        else if (t.dash < kAirDashTicks && (pad.dash->bDown || DoubleTapHoldHolds()))
        {
            t.dash++;
            m.velX = Facing(f.facingLeft, k.dashSpeed);
            m.velY = 0.0f;
            m.accY = 0.0f;
        }
        else
        {
            endDash();
        }
    }

    // Water shrinks gravity and the fall limit to 0.55, except while pressing into a wall, where
    // the slide values stand; gravity stays 0 while dashing.
    if (f.inWater)
    {
        if (m.velY > 0.0f && !intoWall)
            m.fallLimit = k.fallSpeedLimit * kWaterFactor;
        if (!intoWall && !f.dashing)
            m.accY = k.gravity * kWaterFactor;
    }

    if (m.velY < 0.0f && mContacts.blockedTop)
        m.velY = 0.0f;

    CountAirTicks();

    // A released jump stops the rise, unless a hit is throwing her.
    if (!pad.jump->bDown && f.jumping && t.injury == -1)
        m.velY = 0.0f;

    // Wall jump start.
    if ((mContacts.wallNearLeft || mContacts.wallNearRight) && pad.jump->bPressed && !f.wallJumping)
    {
        // With walls on both sides she jumps off the one she faces; otherwise she turns to face
        // the near wall.
        f.wallJumping = true;
        t.wallJump = 0;
        f.falling = false;
        f.jumping = true;
        bool leftWall;
        if (mContacts.wallNearLeft && mContacts.wallNearRight)
        {
            leftWall = f.facingLeft;
        }
        else
        {
            leftWall = mContacts.wallNearLeft;
            f.facingLeft = leftWall;
        }
        f.wallJumpLeftWall = leftWall;
        f.wallJumpRightWall = !leftWall;
        // The kick count runs down in RunNormalMode; its facing is saved with it.
        t.kick = 7;
        f.kickFacingLeft = f.facingLeft;
        PlayPlayerSound("Jump");
    }

    // Wall jump running: a short cling, then the kick away from the wall.
    if (f.wallJumping)
    {
        auto endWallJump = [&]()
        {
            t.wallJump = -1;
            f.wallJumping = f.wallJumpLeftWall = f.wallJumpRightWall = false;
        };
        // A release at count 2 or less does not cancel; later, it ends the wall jump and drops her
        // from rest.
        if (!pad.jump->bDown)
        {
            if (t.wallJump > 2)
            {
                endWallJump();
                m.velY = 0.0f;
                m.fallLimit = k.fallSpeedLimit;
            }
        }
        else
        {
            // Held, counts 1 to 5 cling: vertical speed set to minus the acceleration cancels this
            // tick's gravity. At 6 comes the kick; after 13 the wall jump ends.
            t.wallJump++;
            if (t.wallJump < 6)
            {
                m.velY = -m.accY;
                m.velX = 0.0f;
            }
            else if (t.wallJump == 6)
            {
                m.fallLimit = k.fallSpeedLimit;
                m.velY = k.jumpSpeed;
                f.falling = false;
                // Holding "Dash" makes it a dash kick that keeps the dash speed.
                if (pad.dash->bDown)
                    f.dashJump = true;
                // With runSpeed 3 the kick is 6 away from the wall; RunNormalMode then clamps it
                // to horizontalLimit like any speed.
                const float kick = 2.0f * (pad.dash->bDown ? k.dashSpeed : k.runSpeed);
                m.velX = f.wallJumpLeftWall ? kick : -kick;
            }
            else if (t.wallJump > 13)
            {
                endWallJump();
            }
        }
    }

    if (t.shoot >= 0)
        t.shoot++;
    BusterStep(false);

    // An air hit throws her back and up; the knockback flag keeps her speed with no direction
    // held, and t.dash set past kAirDashTicks ends a running dash on its next check.
    if (f.knockbackTrigger)
    {
        m.velX = Facing(!f.facingLeft, k.knockbackSpeed);
        f.dashJump = false;
        f.knockbackAirborne = true;
        m.velY = k.knockbackLift;
        f.knockbackTrigger = false;
        m.accY = k.gravity;
        t.dash = 1000;
    }
    else if (t.injury != -1)
    {
        m.velX = Facing(!f.facingLeft, k.knockbackSpeed);
        f.knockbackAirborne = true;
    }

    t.idle = -1;
}

// --- Ladders ------------------------------------------------------------------------

bool PlayerPony::FindAndAttachLadder()
{
    // Returns false, letting the caller's step go on, when the ladder list or either control is
    // missing.
    NamedList *ladders = SpecialListOf(SpecialList::kLadders);
    const ControlState *up = GetControl("Up");
    const ControlState *down = GetControl("Down");
    if (!ladders || !up || !down)
        return false;
    // Anything but up without down is treated as going down.
    const bool goingUp = up->bDown && !down->bDown;
    for (int32_t i = 0; i < ladders->GetCount(); i++)
    {
        LadderZone *ladder = ZoneAt<LadderZone>(*ladders, i);
        const ZoneRect &r = ladder->GetRect();
        // The lowest 32 pixels of a ladder cannot be grabbed.
        if (!BoxesOverlap(BoxOf(mBox), FloatBox{r.left, r.top, r.right, r.bottom - 32.0f}))
            continue;
        if (goingUp)
        {
            // Going up needs her feet below the ladder's top, so standing on it does not grab it.
            if (mBox.bottom <= r.top)
                continue;
        }
        else
        {
            // Going down needs her top above a point 64 pixels over the ladder's bottom.
            if (mBox.top >= r.bottom - 64.0f)
                continue;
            if (mBox.bottom - r.top < 26.0f)
            {
                // Standing on its top: she starts down the ladder from its top pose.
                mMotion.spriteOffsetY = -46.0f;
                mBox.top -= 10.0f;
                mBox.bottom -= 10.0f;
                mBox.y = (mBox.top + mBox.bottom) / 2.0f;
            }
        }
        // The first matching ladder in the list is the one taken.
        AttachLadder(ladder);
        return true;
    }
    return false;
}

void PlayerPony::AttachLadder(LadderZone *ladder)
{
    const ZoneRect &r = ladder->GetRect();
    rLadder = ladder;
    mFlags.onLadder = true;
    // Feet within 12 pixels of the top make her ready to climb at once; otherwise she waits
    // kLadderReadyTicks ticks, as the ladder step adds 1 per tick.
    mTimers.ladderTime = mBox.bottom - r.top <= 12.0f ? kLadderReadyTicks : 0;
    mTimers.climbCounter = 0;
    // Her 19-pixel box is centred on the ladder, then moved 2 pixels right.
    mBox.left = (r.left + r.right) / 2.0f - 9.5f + 2.0f;
    mBox.right = mBox.left + 19.0f;
    mBox.x = mBox.left;
    mMotion.velX = mMotion.velY = mMotion.velZ = 0.0f;
    mTimers.shoot = -1;
}

void PlayerPony::DetachLadder()
{
    mFlags.onLadder = false;
    rLadder = nullptr;
    mMotion.spriteOffsetY = -30.0f;
}

void PlayerPony::RunLadderMode()
{
    PlayerMotion &m = mMotion;
    PlayerTimers &t = mTimers;
    // On a ladder she moves only by the 2-pixel steps below, applied straight to the box.
    m.velX = m.velY = m.velZ = 0.0f;
    // The ladder time advances before any check, even on ticks the pad cannot be read.
    t.ladderTime++;
    if (!rLadder)
    {
        DetachLadder();
        return;
    }
    Pad pad;
    if (!ReadPad(*this, pad))
        return;
    // Jump lets go of the ladder, leaving her without speed.
    if (pad.jump->bPressed)
    {
        DetachLadder();
        return;
    }

    const ZoneRect b = rLadder->GetRect();
    // While a shot runs, climbing waits until its count passes 12.
    if (t.shoot == -1 || t.shoot > 12)
    {
        if (pad.UpAlone() && t.ladderTime >= kLadderReadyTicks)
        {
            t.climbCounter++;
            mBox.top -= 2.0f;
            mBox.bottom -= 2.0f;
            mBox.y -= 2.0f;
            // Once her feet are within 16 pixels of the top she steps off onto it.
            if (mBox.bottom <= b.top + 16.0f)
            {
                // Off the top: her position puts her feet on the ladder's top edge.
                const float height = mBox.bottom - mBox.top;
                mBox.bottom = b.top - 26.0f;
                mBox.top = mBox.bottom - height;
                mBox.y = (mBox.top + mBox.bottom) / 2.0f;
                DetachLadder();
                mContacts.onGround = true;
                // A ground count of 100 keeps the next ground tick from counting as a landing, so
                // no land sound plays.
                t.ground = 100;
                mFlags.falling = mFlags.jumping = false;
                t.air = -1;
                mFlags.idle = true;
                return;
            }
        }
        else if (pad.DownAlone() && t.ladderTime >= kLadderReadyTicks)
        {
            t.climbCounter--;
            mBox.top += 2.0f;
            mBox.bottom += 2.0f;
            mBox.y += 2.0f;
            // She lets go once her feet are 32 pixels below the ladder's bottom.
            if (b.bottom <= mBox.bottom - 32.0f)
            {
                DetachLadder();
                return;
            }
        }
    }

    // The pose follows how far her feet are below the ladder top: under 24 pixels pose 1, under 32
    // pose 0, otherwise the plain pose -1 with the normal sprite offset.
    if (mBox.bottom < b.top + 24.0f)
    {
        t.ladderPose = 1;
        m.spriteOffsetY = -46.0f;
    }
    else if (mBox.bottom < b.top + 32.0f)
    {
        t.ladderPose = 0;
        m.spriteOffsetY = -46.0f;
    }
    else
    {
        t.ladderPose = -1;
        m.spriteOffsetY = -30.0f;
    }

    // Facing can change again from the 12th shot tick on.
    if (t.shoot == -1 || t.shoot > 11)
    {
        if (pad.LeftAlone())
            mFlags.facingLeft = true;
        else if (pad.RightAlone())
            mFlags.facingLeft = false;
    }
    if (t.shoot >= 0)
        t.shoot++;
    BusterStepLadder();
}

// --- Zones and effects ----------------------------------------------------------------

float PlayerPony::SlideFactor() const
{
    // The lowest factor among overlapped slide zones wins, 1 with none; zones of 0.5 and 0.2 both
    // under her give 0.2. The ground step treats exactly 1 as normal ground.
    float factor = 1.0f;
    if (NamedList *slides = SpecialListOf(SpecialList::kSlides))
        for (int32_t i = 0; i < slides->GetCount(); i++)
        {
            const SlideZone *zone = ZoneAt<SlideZone>(*slides, i);
            if (BoxesOverlap(BoxOf(mBox), BoxOf(zone->GetRect())) && zone->GetSlideFactor() < factor)
                factor = zone->GetSlideFactor();
        }
    return factor;
}

void PlayerPony::StartDashEffect()
{
    const float x = mBox.x, y = mBox.y;
    if (mFlags.facingLeft)
        RunSpriteScript("Data/Scripts/Sprites/DashKickup.lua", "X", x - 11.0f, y - 12.0f, 1.0f);
    else
        RunSpriteScript("Data/Scripts/Sprites/DashKickup.lua", "X", x - 70.0f, y - 12.0f, 0.0f);
}

void PlayerPony::SpawnDustCloud()
{
    const float x = mBox.x, y = mBox.y;
    // The cloud sits 44 pixels below her box's y, and 40 to the right when she faces left.
    RunSpriteScript("Data/Scripts/Sprites/DustCloud.lua", "X", mFlags.facingLeft ? x + 40.0f : x, y + 44.0f, 0.0f);
}

void PlayerPony::SpawnSlideDust()
{
    const float x = mBox.x, y = mBox.y;
    RunSpriteScript("Data/Scripts/Sprites/DustCloudSlide.lua", "X", mFlags.facingLeft ? x - 9.0f : x + 9.0f, y + 44.0f,
                    0.0f);
}
