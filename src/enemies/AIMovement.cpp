/*
 * Implements the movement kinds an enemy can queue. The base Update first resolves the
 * destination; a named target's position is read once and then kept as a fixed point. It then
 * waits out the delay and calls the kind's Step each tick until the duration runs out or the step
 * reports arrival. Straight flight moves each axis toward the point and snaps onto it when less
 * than a step remains. Sine flight places the box along the start-to-destination line plus a
 * sideways wave. Walking moves with gravity through the level until it is grounded at or past the
 * destination x.
 */
#include "enemies/AIMovement.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

#include <cmath>
#include <cstdio>
#include <numbers>

AIMovement::AIMovement(MovementKind kind) : mKind(kind)
{
    // The type code is the kind's enum value, 1 to 4.
    mType = static_cast<int32_t>(kind);
}

const char *AIMovement::GetEntryName() const
{
    switch (mKind)
    {
    case MovementKind::Air:
        return "AIR_MOVEMENT";
    case MovementKind::AirSine:
        return "AIR_MOVEMENT_SIN";
    case MovementKind::Ground:
        return "GROUND_MOVEMENT";
    case MovementKind::ScriptControl:
        break;
    }
    return "SCRIPT_CONTROL";
}

void AIMovement::SetDestinationPosition(float x, float y)
{
    mDestX = x;
    mDestY = y;
    mDestinationSet = true;
}

void AIMovement::SetDestinationTarget(const char *name)
{
    if (!name || !*name)
    {
        std::fprintf(stderr, "AIMovement::SetDestinationTarget error, no target name specified.\n");
        return;
    }
    mTargetName = name;
}

void AIMovement::SetSpeed(float x, float y)
{
    mSpeedX = x;
    mSpeedY = y;
}

void AIMovement::SetAcceleration(float x, float y)
{
    mAccelerationX = x;
    mAccelerationY = y;
}

void AIMovement::SetSpeedCap(float x, float y)
{
    mSpeedCapX = x < 0.0f ? 0.0f : x;
    mSpeedCapY = y < 0.0f ? 0.0f : y;
}

void AIMovement::SetDelay(int32_t ticks)
{
    if (ticks < 0)
        return;
    mDelayBeforeMoving = ticks;
    // Sets both the configured delay, which Restart reuses, and the live timer.
    mDelayTimer = ticks;
}

void AIMovement::SetDuration(int32_t ticks)
{
    // Any negative duration is stored as given and means no limit in Update.
    mDurationToMove = ticks;
    mDurationTimer = ticks;
}

void AIMovement::SetMovementFlags(bool botSlopes, bool topSlopes, bool airWalk)
{
    mAllowBotSlopes = botSlopes;
    mAllowTopSlopes = topSlopes;
    mAllowAirWalk = airWalk;
}

void AIMovement::Restart()
{
    mDone = false;
    mDelayTimer = mDelayBeforeMoving;
    mDurationTimer = mDurationToMove;
}

void AIMovement::Update(HitboxRect &box)
{
    // With neither a point nor a target there is nothing to head for, so the movement ends at
    // once.
    if (!mDestinationSet && !mTargetName)
    {
        std::fprintf(stderr, "AIMovement::Update warning, no destination position or target name was sets.\n");
        mDone = true;
        return;
    }
    if (!mDestinationSet)
    {
        // Sampled once: the movement heads for where the target stood, not where it goes.
        EntityManager *entities = Global().rEntityManager;
        RootEntity *target = entities ? entities->FindByName(mTargetName->c_str()) : nullptr;
        if (!target)
        {
            std::fprintf(stderr, "AIMovement::Update warning, target name does not exist.\n");
            mDone = true;
            return;
        }
        float x = 0.0f, y = 0.0f, z = 0.0f;
        target->GetPosition(x, y, z);
        // This marks the destination as set, so later updates skip the lookup.
        SetDestinationPosition(x, y);
    }
    if (mDelayTimer > 0)
    {
        mDelayTimer--;
        return;
    }
    // A duration of 0 ends the movement without a step. A duration of 3 gives three steps, and the
    // third sets done.
    if (mDurationTimer == 0)
    {
        mDone = true;
        return;
    }
    Step(box);
    // A negative duration has no limit and never counts: counting it down from
    // the lowest integer would overflow.
    if (mDurationTimer > 0 && --mDurationTimer == 0)
        mDone = true;
}

void AIMovement::MoveBox(HitboxRect &box, float dx, float dy)
{
    if (mIgnoreEnvironment)
    {
        // The owner brings the edges back in line with the position.
        box.x += dx;
        box.y += dy;
        return;
    }
    RunMove(dx, dy, 0.0, box);
}

void AIMovement::CapSpeedTruncated()
{
    // Compares the cap with the speed truncated toward zero, keeping the sign. With cap 8.5, a
    // speed of 8.9 truncates to 8 and is kept, while 9.2 truncates to 9 and becomes 8.5.
    if (mSpeedCapX < std::fabs(std::trunc(mSpeedX)))
        mSpeedX = std::copysign(mSpeedCapX, mSpeedX);
    if (mSpeedCapY < std::fabs(std::trunc(mSpeedY)))
        mSpeedY = std::copysign(mSpeedCapY, mSpeedY);
}

// --- Straight flight -----------------------------------------------------------------------

AIAirMovement::AIAirMovement() : AIMovement(MovementKind::Air)
{
    // Straight flight moves without collision unless the ignore flag is cleared.
    mIgnoreEnvironment = true;
}

namespace
{
// A positive speed heads for the destination, a negative one away from it; a
// positive speed lands exactly on it once less than one step is left.
float AxisStep(float position, float destination, float speed)
{
    float step = 0.0f;
    if (speed > 0.0f)
    {
        if (position < destination)
            step = speed;
        else if (position > destination)
            step = -speed;
        // Snap example: position 10, destination 13.5, speed 4. trunc(3.5) is 3, which is less
        // than 4, so the step is 3.5 and lands exactly. At the destination the step is 0.
        if (std::fabs(std::trunc(destination - position)) < speed)
            step = destination - position;
    }
    else if (speed < 0.0f)
    {
        // Speed -2, position 10, destination 5: the step is +2, moving to 12, away from the
        // destination.
        step = destination < position ? -speed : speed;
    }
    return step;
}
} // namespace

void AIAirMovement::Step(HitboxRect &box)
{
    // Arrival needs exact equality, which the snap in AxisStep gives only for positive speeds.
    if (box.x == mDestX && box.y == mDestY)
    {
        mDone = true;
        return;
    }
    const float stepX = AxisStep(box.x, mDestX, mSpeedX);
    const float stepY = AxisStep(box.y, mDestY, mSpeedY);
    MoveBox(box, stepX, stepY);
    mLastStepX = stepX;
    mLastStepY = stepY;
    mSpeedX += mAccelerationX;
    mSpeedY += mAccelerationY;
    // Gravity is added after the step, on top of acceleration; it stays 0 for flight unless set.
    mSpeedY += mGravity;
    CapSpeedTruncated();
}

// --- Sine flight ---------------------------------------------------------------------------

AIAirMovementSin::AIAirMovementSin() : AIMovement(MovementKind::AirSine)
{
    mIgnoreEnvironment = true;
}

void AIAirMovementSin::SetDestinationPosition(float x, float y)
{
    AIMovement::SetDestinationPosition(x, y);
    // The start point and angle are taken on the next Step from the box as it is then. With the
    // default duration of -1 or 0, the first Step ends the run.
    mSinNeedsStart = true;
    mSinTick = 0;
    mSinTotalTicks = mDurationTimer;
}

void AIAirMovementSin::Step(HitboxRect &box)
{
    mSinTick++;
    // With 20 total ticks, ticks 1 to 19 place the box and tick 20 ends the run, so t never
    // reaches 1.
    if (mSinTick >= mSinTotalTicks)
    {
        mDone = true;
        return;
    }
    if (mSinNeedsStart)
    {
        mSinNeedsStart = false;
        mSinStartX = box.x;
        mSinStartY = box.y;
        // The run's length comes from the tick count and the x speed at that moment, not from the
        // distance to the destination.
        mSinDistance = static_cast<float>(mSinTotalTicks) * mSpeedX;
        mSinAngle = std::atan2(mDestY - mSinStartY, mDestX - mSinStartX);
    }
    const float t = static_cast<float>(mSinTick) / static_cast<float>(mSinTotalTicks);
    // One full wave over the run with amplitude 5. It peaks a quarter of the way through, offset
    // at a right angle to the line.
    const float wave = 5.0f * std::sin(2.0f * std::numbers::pi_v<float> * t);
    const float across = mSinAngle - std::numbers::pi_v<float> / 2.0f;
    // The position is set absolutely each tick, not stepped, and never goes through the level's
    // collision.
    box.x = mSinStartX + std::cos(mSinAngle) * mSinDistance * t + std::cos(across) * wave;
    box.y = mSinStartY + std::sin(mSinAngle) * mSinDistance * t + std::sin(across) * wave;
    // mSinDistance was fixed at the start, so this acceleration does not change the current run.
    mSpeedX += mAccelerationX;
    if (mSpeedCapX < std::fabs(std::trunc(mSpeedX)))
        mSpeedX = std::copysign(mSpeedCapX, mSpeedX);
}

// --- Walking -------------------------------------------------------------------------------

AIGroundMovement::AIGroundMovement() : AIMovement(MovementKind::Ground)
{
    // Walking falls at most 4.5 per tick and has gravity 0.25 unless changed.
    mSpeedCapY = kGroundFallCap;
    mGravity = kStandardGravity;
}

void AIGroundMovement::Step(HitboxRect &box)
{
    // The box at the first step fixes which side the destination lies on for the whole walk.
    if (!mStartBox)
        mStartBox = std::make_unique<HitboxRect>(box);
    const float startX = mStartBox->x;
    const bool grounded = IsBlockedBelow(box);
    // Start 0, destination 50: x 52 counts as reached. The walk ends only when the box is also
    // blocked below.
    const bool reached = (startX < mDestX && box.x >= mDestX) || (startX >= mDestX && box.x <= mDestX);
    if (grounded && reached)
    {
        mDone = true;
        return;
    }
    // The direction is taken from the start, so after passing the destination in the air the
    // walker keeps going the same way until it lands.
    const float stepX = mDestX < startX ? -mSpeedX : mSpeedX;
    const float stepY = mSpeedY;
    if (mIgnoreEnvironment)
    {
        box.x += stepX;
        box.y += stepY;
    }
    else
    {
        // The slope and air-walk switches are global, so they are set from this movement's flags
        // before every move.
        gMovementSwitches.allowBotSlopes = mAllowBotSlopes;
        gMovementSwitches.allowTopSlopes = mAllowTopSlopes;
        gMovementSwitches.allowAirWalk = mAllowAirWalk;
        RunMove(stepX, stepY, 0.0, box);
    }
    mLastStepX = stepX;
    mLastStepY = stepY;
    mSpeedX += mAccelerationX;
    mSpeedY += mAccelerationY + mGravity;
    // Unlike flight, the caps here compare against the untruncated speed.
    if (mSpeedCapX < std::fabs(mSpeedX))
        mSpeedX = std::copysign(mSpeedCapX, mSpeedX);
    if (mSpeedCapY < std::fabs(mSpeedY))
        mSpeedY = std::copysign(mSpeedCapY, mSpeedY);
}
