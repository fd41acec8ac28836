/*
 * Moves a platform and carries the entities that touch it. Each Update runs the logic scripts and
 * takes one step, either the last step of the current AI movement or a step a script handed over.
 * It then passes every carried entity to Carry. Carry compares the entity's box with the
 * platform's box as it was before the step and as it is after, and chooses a push, a ride, a drag,
 * a lift or a sink. IsOnTop and Carry both test one-pixel rows and columns through Overlap.
 */
#include "entities/MovingContainer.h"

#include "core/GlobalState.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/Enemy.h"
#include "entities/EntityManager.h"
#include "platform/ControlState.h"
#include "player/PlayerPony.h"
#include "scripting/Utilities.h"
#include "world/Movement.h"

namespace
{
// The overlap test of the entity manager: edges truncated, closed intervals.
bool Overlap(float l1, float t1, float r1, float b1, float l2, float t2, float r2, float b2)
{
    return BoxesOverlap(TruncateBox(FloatBox{l1, t1, r1, b1}), TruncateBox(FloatBox{l2, t2, r2, b2}));
}

bool IsDown(const PlayerPony &pella, const char *name)
{
    const ControlState *control = pella.GetControl(name);
    // A control the heroine does not have counts as up.
    return control && control->bDown;
}

// One direction held without its opposite.
bool HoldsAlone(const PlayerPony &pella, const char *direction, const char *opposite)
{
    return IsDown(pella, direction) && !IsDown(pella, opposite);
}
} // namespace

MovingContainer::MovingContainer() : mMovementHandler(std::make_unique<AIMovementHandler>())
{
    mType = kTypeCode;
    SetName("Unnamed Platform");
}

MovingContainer::~MovingContainer()
{
    mMovementHandler->ClearAllMovements();
}

bool MovingContainer::IsSolidAt(int x, int y)
{
    const HitboxRect &box = Box();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Right and bottom edges are exclusive: a box from (10, 20) to (40, 30) is solid for x 10..39
    // and y 20..29.
    return box.left <= fx && fx <= box.right - 1.0f && box.top <= fy && fy <= box.bottom - 1.0f;
}

void MovingContainer::SetMovementData(float dx, float dy)
{
    // A second call before the update overwrites the first step instead of adding to it.
    mMovementPending = true;
    mPendingDX = dx;
    mPendingDY = dy;
}

bool MovingContainer::IsCarried(RootEntity &entity)
{
    // The player is carried without any further test.
    if (entity.GetType() == TypeCode::kPlayer)
        return true;
    if (entity.GetType() != TypeCode::kEnemy)
        return false;
    auto *enemy = dynamic_cast<Enemy *>(&entity);
    // An enemy type code whose object is not an Enemy is not carried.
    return enemy && !enemy->IsIgnoringPlatformCollision();
}

bool MovingContainer::IsOnTop(RootEntity &entity)
{
    HitboxRect e;
    entity.GetHitbox(e);
    const HitboxRect &p = Box();
    // The entity's bottom row must meet the row just above the platform's top, with the spans
    // overlapping across.
    return Overlap(e.left, e.bottom - 1.0f, e.right - 1.0f, e.bottom - 1.0f, p.left, p.top - 1.0f, p.right - 1.0f,
                   p.top - 1.0f);
}

bool MovingContainer::IsPlayerOnPlatform()
{
    EntityManager *entities = Global().rEntityManager;
    PlayerPony *pella = entities ? entities->GetPlayer() : nullptr;
    return pella && IsOnTop(*pella);
}

bool MovingContainer::IsEnemyOnPlatform()
{
    EntityManager *entities = Global().rEntityManager;
    if (!entities)
        return false;
    bool found = false;
    // The lambda returns the test itself, so found ends true only if the visit stops at the entity
    // that passed. The player is left out by hand because IsCarried accepts her.
    entities->VisitEntities(
        [&](RootEntity &entity)
        { return found = entity.GetType() != TypeCode::kPlayer && IsCarried(entity) && IsOnTop(entity); });
    return found;
}

void MovingContainer::Update()
{
    // Taken before RunLogic and before the move, so Carry can tell where the platform stood.
    const HitboxRect before = Box();
    RunLogic();

    float dx = 0.0f, dy = 0.0f;
    if (AIMovement *movement = mMovementHandler->GetCurrentMovement())
    {
        // The carry follows the step the movement made last tick: the platform and
        // what stands on it stay in step with the movement's own reckoning.
        dx = movement->GetLastStepX();
        dy = movement->GetLastStepY();
        // The handler moves the platform only after the step has been read.
        mMovementHandler->Update(Box());
    }
    else if (mMovementPending)
    {
        // A pending step is used once and cleared, so it moves the platform for one update only.
        mMovementPending = false;
        dx = mPendingDX;
        dy = mPendingDY;
        mPendingDX = mPendingDY = 0.0f;
    }
    else
    {
        // With no step nothing is carried, and the box is not rebuilt.
        return;
    }
    // From here on Box() is the box after the step, which Carry reads as p.
    BoxFromPosition();

    EntityManager *entities = Global().rEntityManager;
    if (!entities)
        return;
    entities->VisitEntities(
        [&](RootEntity &entity)
        {
            if (IsCarried(entity))
                Carry(entity, dx, dy, before);
            // False keeps the visit going, so every carried entity is handled.
            return false;
        });
}

void MovingContainer::Carry(RootEntity &entity, float dx, float dy, const HitboxRect &o)
{
    HitboxRect e;
    entity.GetHitbox(e);
    const HitboxRect p = Box();
    PlayerPony *pella = entity.GetType() == TypeCode::kPlayer ? static_cast<PlayerPony *>(&entity) : nullptr;
    // True when the entity's bottom row lies on the row above the new top, within the span the
    // platform had before the step.
    const bool rides = Overlap(e.left, e.bottom - 1.0f, e.right - 1.0f, e.bottom - 1.0f, o.left, p.top - 1.0f,
                               o.right - 1.0f, p.top - 1.0f);

    // Moving right: an entity whose left column is in the swept area is pushed to the new right
    // edge. A rider moves by the platform's own shift: with o.right 50 and p.right 53, a left edge
    // at 40 goes to 43. Otherwise the heroine standing just left of the old left edge and holding
    // Right alone is snapped so her right edge meets p.left.
    if (dx > 0.0f)
    {
        if (Overlap(e.left, e.top, e.left, e.bottom - 1.0f, o.left, p.top, p.right - 1.0f, p.bottom - 1.0f))
            entity.SetPositionAutoCenter(p.right, e.top, e.nearZ);
        if (rides)
            entity.SetPositionAutoCenter(e.left + (p.right - o.right), e.top, e.nearZ);
        else if (pella &&
                 Overlap(e.right - 1.0f, e.top, e.right - 1.0f, e.bottom - 1.0f, o.left - 1.0f, p.top, o.left - 1.0f,
                         p.bottom - 1.0f) &&
                 HoldsAlone(*pella, "Right", "Left"))
            entity.SetPositionAutoCenter(e.left + (p.left - e.right), e.top, e.nearZ);
    }
    else if (dx < 0.0f)
    {
        // Moving left mirrors this: a right column caught in the swept area is pushed against the
        // new left edge, and the heroine at the old right edge holding Left alone follows to
        // p.right.
        if (Overlap(e.right - 1.0f, e.top, e.right - 1.0f, e.bottom - 1.0f, p.left, p.top, o.right - 1.0f,
                    p.bottom - 1.0f))
            entity.SetPositionAutoCenter(e.left + (p.left - e.right), e.top, e.nearZ);
        if (rides)
            entity.SetPositionAutoCenter(e.left + (p.right - o.right), e.top, e.nearZ);
        else if (pella && Overlap(e.left, e.top, e.left, e.bottom - 1.0f, o.right, p.top, o.right, p.bottom - 1.0f) &&
                 HoldsAlone(*pella, "Left", "Right"))
            entity.SetPositionAutoCenter(p.right, e.top, e.nearZ);
    }

    if (dy < 0.0f)
    {
        // Rising: a bottom row inside the platform's body, from the new top down to the old
        // bottom, is lifted to stand on the new top.
        if (Overlap(e.left, e.bottom - 1.0f, e.right - 1.0f, e.bottom - 1.0f, p.left, p.top, p.right - 1.0f,
                    o.bottom - 1.0f))
            entity.SetPositionAutoCenter(e.left, e.top + (p.top - e.bottom), e.nearZ);
        // The jumping heroine whose top row meets the underside band is set with her top at
        // p.bottom - 1.
        if (pella && IsDown(*pella, "Jump") &&
            Overlap(e.left, e.top, e.right - 1.0f, e.top, p.left, p.bottom - 1.0f, p.right - 1.0f, o.bottom))
            entity.SetPositionAutoCenter(e.left, p.bottom - 1.0f, e.nearZ);
    }
    else if (dy > 0.0f)
    {
        // Sinking: an entity grounded within 2 pixels of the old top, with either side edge over
        // the old span, moves down by dy + 1 through RunMove. For example, dy 2 gives 3, so it
        // follows the platform down and stops at anything solid.
        const bool underFeet = (o.left <= e.left && e.left <= o.right) || (o.left <= e.right && e.right <= o.right);
        const float gap = e.bottom - o.top;
        if (entity.IsSideTouching(kSideBottom) && underFeet && gap < 2.0f && gap > -2.0f)
        {
            HitboxRect sunk = e;
            RunMove(0.0, static_cast<double>(dy) + 1.0, 0.0, sunk);
            entity.SetPositionAutoCenter(sunk.left, sunk.top, 0.0f);
        }
    }
}
