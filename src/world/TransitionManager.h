#pragma once
// TransitionManager: changes of level and screen go through a fade. It freezes the
// frame being drawn, darkens it to black, runs an executor (the change itself)
// while the screen is black, and lightens the overlay over the live new scene.
// Capture -> FadeOut -> Execute -> FadeIn -> Cleanup -> Idle.
#include <cstdint>

class RootExecutor;

class TransitionManager
{
  public:
    enum State : int32_t
    {
        kIdle = 0,
        kCapture = 1, // the next Render captures the frame
        kFadeOut = 2, // the captured frame darkens
        kExecute = 3, // black; the executor runs in the next Update
        kFadeIn = 4,  // the live scene shows through a lightening overlay
        kCleanup = 5, // the captured texture goes in the next Update
    };
    static constexpr float kDefaultFadeSpeed = 0.1f;

    TransitionManager() = default;
    ~TransitionManager();
    TransitionManager(const TransitionManager &) = delete;
    TransitionManager &operator=(const TransitionManager &) = delete;

    // While fading out or executing the world neither updates nor draws.
    bool IsBlocking() const { return mState == kFadeOut || mState == kExecute; }
    // Each value of 0 or less becomes the default speed.
    void SetFadeSpeeds(float fadeOut, float fadeIn);
    // Nothing for a null executor. A transition under way starts over from the capture.
    void StartTransition(RootExecutor *executor, bool owns);

    // Once per tick from both gears.
    void Update();
    // Once per frame, last of the world drawing; alone while blocking. Needs GL.
    void Render();

    // An executor a script has set up but not started yet. The manager keeps it so
    // it is freed even if the script never starts it; setting up another one
    // discards it. Null releases nothing.
    void AdoptPending(RootExecutor *executor);
    // Gives up ownership of the pending executor if it is this one.
    bool ReleasePending(RootExecutor *executor);
    RootExecutor *GetPending() const { return mPending; }

    State GetState() const { return mState; }
    float GetFadeAlpha() const { return mFadeAlpha; }
    float GetFadeOutSpeed() const { return mFadeOutSpeed; }
    float GetFadeInSpeed() const { return mFadeInSpeed; }
    uint32_t GetFrozenFrame() const { return mFrozenFrame; }
    RootExecutor *GetExecutor() const { return rExecutor; }
    bool OwnsExecutor() const { return mOwnsExecutor; }

  private:
    void DropExecutor();
    void CaptureFrame();
    void DrawFrozenFrame() const;
    void DeleteFrozenFrame();

    bool mOwnsExecutor = false;
    RootExecutor *rExecutor = nullptr; // owned when mOwnsExecutor
    RootExecutor *mPending = nullptr;  // owned
    State mState = kIdle;
    float mFadeAlpha = 0.0f;
    float mFadeOutSpeed = kDefaultFadeSpeed, mFadeInSpeed = kDefaultFadeSpeed;
    uint32_t mFrozenFrame = 0;
};
