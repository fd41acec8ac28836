/*
 * Owns an enemy's list of movements and updates exactly one per tick: the first that is not done.
 * Without looping, finished movements are removed from the front. With looping they stay, and once
 * the last is done every movement restarts for the next round. Movements discarded while an update
 * runs are parked until the outermost Update returns.
 */
#include "enemies/AIMovementHandler.h"

#include "enemies/AIScriptControl.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTypes.h"

#include <cstdio>

AIMovementHandler::AIMovementHandler()
{
    mType = EnemyTypeCode::kMovementHandler;
}

AIMovementHandler::~AIMovementHandler() = default;

AIMovement *AIMovementHandler::AddMovement(MovementKind kind)
{
    if (GetMovementCount() >= kMaxMovements)
    {
        std::fprintf(stderr, "AIMovementHandler::AddMovement warning, max number of movements that can be created "
                             "reached. Check your scripts\n");
        return nullptr;
    }
    std::unique_ptr<AIMovement> movement;
    switch (kind)
    {
    case MovementKind::Air:
        movement = std::make_unique<AIAirMovement>();
        break;
    case MovementKind::AirSine:
        movement = std::make_unique<AIAirMovementSin>();
        break;
    case MovementKind::Ground:
        movement = std::make_unique<AIGroundMovement>();
        break;
    case MovementKind::ScriptControl:
    {
        auto control = std::make_unique<AIScriptControl>();
        control->SetOwner(rOwner);
        movement = std::move(control);
        break;
    }
    }
    // Movements copy the owner's flags when created. Without an owner they keep the defaults, all
    // false.
    if (rOwner)
    {
        const EnemyMovementFlags flags = rOwner->GetMovementFlags();
        movement->SetMovementFlags(flags.allowBotSlopes, flags.allowTopSlopes, flags.allowAirWalk);
    }
    mMovements.push_back(std::move(movement));
    return mMovements.back().get();
}

AIMovement *AIMovementHandler::GetMovementAt(int32_t index) const
{
    if (index < 0 || index >= GetMovementCount())
        return nullptr;
    return mMovements[static_cast<size_t>(index)].get();
}

void AIMovementHandler::Discard(std::unique_ptr<AIMovement> movement)
{
    // Outside an update, the parameter frees the movement when this returns.
    if (mUpdateDepth > 0)
        mRemoved.push_back(std::move(movement));
}

void AIMovementHandler::Update(HitboxRect &box)
{
    if (mMovements.empty())
        return;
    mUpdateDepth++;
    // When looping, this ends as the index of the movement updated. Without looping it stays 0,
    // because finished movements are removed.
    mCurrentMovement = 0;
    size_t index = 0;
    while (index < mMovements.size())
    {
        AIMovement *movement = mMovements[index].get();
        if (!movement->IsDone())
        {
            // Only this movement is updated this tick, even if the update finishes it.
            movement->Update(box);
            break;
        }
        if (!mLoop)
        {
            Discard(std::move(mMovements[index]));
            mMovements.erase(mMovements.begin() + static_cast<std::ptrdiff_t>(index));
            index = 0;
            continue;
        }
        index++;
        mCurrentMovement++;
    }
    // With three looping movements, the tick on which the third finishes also restarts all three,
    // so the first runs again on the next tick.
    if (mLoop && !mMovements.empty() && mMovements.back()->IsDone())
        for (auto &movement : mMovements)
            movement->Restart();
    if (--mUpdateDepth == 0)
        mRemoved.clear();
}

bool AIMovementHandler::IsDoneMoving() const
{
    // An empty list counts as done.
    for (const auto &movement : mMovements)
        if (!movement->IsDone())
            return false;
    return true;
}

void AIMovementHandler::ClearAllMovements()
{
    for (auto &movement : mMovements)
        Discard(std::move(movement));
    mMovements.clear();
    // Clearing also turns looping off and resets the current index.
    mLoop = false;
    mCurrentMovement = 0;
}
