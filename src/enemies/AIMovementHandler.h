#pragma once
// AIMovementHandler: the queue of movements a script lines up for an enemy or a
// moving platform. Each tick it plays the first movement that is not done on the
// owner's box; finished movements are dropped, or kept and replayed when the
// list loops.
#include "enemies/AIMovement.h"
#include "entities/RootObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class Enemy;

class AIMovementHandler : public RootObject
{
  public:
    static constexpr int32_t kMaxMovements = 20;

    AIMovementHandler();
    ~AIMovementHandler() override;

    // Null for a platform.
    void SetOwner(Enemy *owner) { rOwner = owner; }
    Enemy *GetOwner() const { return rOwner; }

    // Null (after the warning) when the list is full.
    AIMovement *AddMovement(MovementKind kind);
    void Update(HitboxRect &box);
    // True for an empty list or when every movement is done.
    bool IsDoneMoving() const;
    void ClearAllMovements();
    bool HasNoMovements() const { return mMovements.empty(); }
    int32_t GetMovementCount() const { return static_cast<int32_t>(mMovements.size()); }
    AIMovement *GetMovementAt(int32_t index) const;
    // The one playing now, and the newest; null when there is none.
    AIMovement *GetCurrentMovement() const { return GetMovementAt(mCurrentMovement); }
    AIMovement *GetLastMovement() const { return mMovements.empty() ? nullptr : mMovements.back().get(); }
    int32_t GetCurrentIndex() const { return mCurrentMovement; }
    bool IsLooping() const { return mLoop; }
    void SetLooping(bool loop) { mLoop = loop; }

  private:
    // A movement's script may clear the list while the movement runs: what is
    // removed during an update is kept until the update ends.
    void Discard(std::unique_ptr<AIMovement> movement);

    Enemy *rOwner = nullptr;
    std::vector<std::unique_ptr<AIMovement>> mMovements;
    bool mLoop = false;
    int32_t mCurrentMovement = 0;
    int32_t mUpdateDepth = 0;
    std::vector<std::unique_ptr<AIMovement>> mRemoved;
};
