#pragma once
// AIMovement: one queued movement of an enemy or a moving platform - fly straight
// to a point, fly along a sine-wobbled line, walk under gravity, or hand the owner
// to a script. It waits out its delay, steps its owner's box once per tick and
// marks itself done at its destination or at the end of its duration.
#include "entities/HitboxRect.h"
#include "entities/RootObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Enemy;

enum class MovementKind : int32_t
{
    Air = 1,
    AirSine = 2,
    Ground = 3,
    ScriptControl = 4,
};

// A root object so that a script can hold one as its active object; its type
// code is its kind.
class AIMovement : public RootObject
{
  public:
    static constexpr float kDefaultSpeedCap = 8.5f;
    static constexpr float kGroundFallCap = 4.5f;
    static constexpr float kStandardGravity = 0.25f;

    explicit AIMovement(MovementKind kind);
    ~AIMovement() override = default;

    MovementKind GetKind() const { return mKind; }
    // The name the handler files the movement under.
    const char *GetEntryName() const;

    virtual void SetDestinationPosition(float x, float y);
    virtual void SetDestinationTarget(const char *name);
    void SetSpeed(float x, float y);
    void SetAcceleration(float x, float y);
    // Negative components become 0.
    void SetSpeedCap(float x, float y);
    void SetGravity(float gravity) { mGravity = gravity; }
    // Negative delays are ignored.
    void SetDelay(int32_t ticks);
    void SetDuration(int32_t ticks);
    void SetAnimationIndex(int32_t index) { mAnimationIndex = index; }
    void SetAnimationFacing(int32_t facing) { mAnimationFacing = facing; }
    void SetIgnoreEnvironment(bool ignore) { mIgnoreEnvironment = ignore; }
    void SetMovementFlags(bool botSlopes, bool topSlopes, bool airWalk);
    // Back to the start of its delay and duration (a looping list's next round).
    void Restart();
    void MarkDone() { mDone = true; }

    bool IsDone() const { return mDone; }
    bool IsDestinationSet() const { return mDestinationSet; }
    float GetDestX() const { return mDestX; }
    float GetDestY() const { return mDestY; }
    float GetSpeedX() const { return mSpeedX; }
    float GetSpeedY() const { return mSpeedY; }
    float GetLastStepX() const { return mLastStepX; }
    float GetLastStepY() const { return mLastStepY; }
    float GetGravity() const { return mGravity; }
    int32_t GetDelayTimer() const { return mDelayTimer; }
    int32_t GetDurationTimer() const { return mDurationTimer; }
    int32_t GetAnimationIndex() const { return mAnimationIndex; }
    int32_t GetAnimationFacing() const { return mAnimationFacing; }
    const char *GetTargetName() const { return mTargetName ? mTargetName->c_str() : nullptr; }

    // Once per tick while current.
    virtual void Update(HitboxRect &box);

  protected:
    virtual void Step(HitboxRect &box) = 0;
    // Moves directly or through the level, as the ignore flag says.
    void MoveBox(HitboxRect &box, float dx, float dy);
    void CapSpeedTruncated();

    MovementKind mKind;
    float mDestX = 0.0f, mDestY = 0.0f;
    std::optional<std::string> mTargetName;
    bool mDestinationSet = false;
    bool mDone = false;
    bool mIgnoreEnvironment = false;
    int32_t mDelayBeforeMoving = 0, mDelayTimer = 0;
    int32_t mDurationToMove = -1, mDurationTimer = -1;
    float mSpeedX = 0.0f, mSpeedY = 0.0f;
    float mLastStepX = 0.0f, mLastStepY = 0.0f;
    float mAccelerationX = 0.0f, mAccelerationY = 0.0f;
    float mSpeedCapX = kDefaultSpeedCap, mSpeedCapY = kDefaultSpeedCap;
    float mGravity = 0.0f;
    int32_t mAnimationIndex = -1;
    int32_t mAnimationFacing = -1;
    bool mAllowBotSlopes = false, mAllowTopSlopes = false, mAllowAirWalk = false;
};

// Straight flight towards the destination.
class AIAirMovement : public AIMovement
{
  public:
    AIAirMovement();

  protected:
    void Step(HitboxRect &box) override;
};

// Flight along the line to the destination with one full five-pixel sine wave.
class AIAirMovementSin : public AIMovement
{
  public:
    AIAirMovementSin();
    // Also starts a run as long as the duration set so far.
    void SetDestinationPosition(float x, float y) override;
    void SetDestinationTarget(const char *) override {}

  protected:
    void Step(HitboxRect &box) override;

  private:
    int32_t mSinTick = 0;
    int32_t mSinTotalTicks = 0;
    bool mSinNeedsStart = false;
    float mSinAngle = 0.0f;
    float mSinDistance = 0.0f;
    float mSinStartX = 0.0f, mSinStartY = 0.0f;
};

// Walking under gravity until it stands at or past the destination's x.
class AIGroundMovement : public AIMovement
{
  public:
    AIGroundMovement();

  protected:
    void Step(HitboxRect &box) override;

  private:
    std::unique_ptr<HitboxRect> mStartBox;
};
