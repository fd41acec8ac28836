#pragma once
// Door: the boss door. A solid column that, when the heroine's whole box enters
// its trigger rectangle, takes the camera and her controls, plays its opening,
// pans the camera into the next room while pushing her through, closes behind
// her and may run a script. It clears the room it leaves of enemies and shots.
#include "entities/RootEntity.h"

#include <cstdint>
#include <optional>
#include <string>

class TindleAnimation;

class Door : public RootEntity
{
  public:
    static constexpr int32_t kTypeCode = 102;
    static constexpr const char *kAnimationPath = "Root/Animations/Sprites/BossDoor/BossDoor";
    // How far the door stands aside once it has let her through.
    static constexpr float kOpenShift = 24.0f;
    static constexpr int32_t kPanTicks = 120;
    static constexpr int32_t kPushSteps = 76;
    static constexpr int32_t kCloseSoundTick = 90;
    // The loop length used when the door has no animation, so that a door whose
    // art is missing still lets the heroine through instead of locking her in.
    static constexpr int32_t kFallbackLoopLength = 1;

    enum State : int32_t
    {
        kWaiting = 0,
        kOpening = 1,
        kPassing = 2,
        kClosing = 3,
    };

    Door();
    ~Door() override;

    bool IsSolidAt(int x, int y) override;
    bool ClaimsPixels() const override { return true; }
    void Update() override;
    void Render() override;

    // A new map load: a door ahead of the heroine is closed and ready again.
    void ResetForMapLoad();

    void SetRenderPos(float x, float y)
    {
        mRenderX = x;
        mRenderY = y;
    }
    void SetTriggerBox(float x, float y, float width, float height);
    void SetStartCamera(float x, float y)
    {
        mStartCameraX = x;
        mStartCameraY = y;
    }
    void SetEndCamera(float x, float y)
    {
        mEndCameraX = x;
        mEndCameraY = y;
    }
    void SetPostExecScript(const char *path);
    void SkipToClose();

    float GetRenderX() const { return mRenderX; }
    float GetRenderY() const { return mRenderY; }
    const HitboxRect &GetTriggerBox() const { return mTriggerBox; }
    const char *GetPostExecScript() const { return mPostExecScript ? mPostExecScript->c_str() : nullptr; }
    bool IsOpened() const { return mOpened; }
    bool IsActive() const { return mActive; }
    int32_t GetState() const { return mState; }
    int32_t GetPushSteps() const { return mPushSteps; }
    int32_t GetPanTimer() const { return mPanTimer; }
    int32_t GetFrame() const { return mFrame; }
    bool IsSkippingToClose() const { return mSkipToClose; }

  private:
    static TindleAnimation *Animation();
    static int32_t LoopLength();
    void Begin();
    void UpdateOpening();
    void UpdatePassing();
    void UpdateClosing();

    float mRenderX = 0.0f, mRenderY = 0.0f;
    HitboxRect mTriggerBox;
    float mStartCameraX = 0.0f, mStartCameraY = 0.0f;
    float mEndCameraX = 0.0f, mEndCameraY = 0.0f;
    int32_t mPanTimer = 0;
    std::optional<std::string> mPostExecScript;
    bool mOpened = false;
    bool mActive = false;
    int32_t mState = kWaiting;
    int32_t mPushSteps = 0;
    bool mSkipToClose = false;
    int32_t mFrame = 0;
};
