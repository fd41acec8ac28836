#pragma once
// LoadInterrupt: the loading screen, without a thread. Every loading action (each
// texture upload) calls Tick; at most once per sixtieth of a second it draws a
// whole frame - background, an eight-image animation and a progress bar - and
// flips the display, right in the middle of the loading code.
#include <cstdint>
#include <memory>

class Bitmap;

class LoadInterrupt
{
public:
    static constexpr int32_t kImageCount = 8;

    LoadInterrupt();
    ~LoadInterrupt();

    // Loads the images, marks the screen active and hooks it to texture uploads.
    void LoadImages();
    void Begin(int32_t expectedActions);
    void Tick();
    void SetSuppressed(bool suppressed) { mSuppressed = suppressed; }
    bool IsSuppressed() const { return mSuppressed; }
    void SetHideBackground(bool hide) { mHideBackground = hide; }
    void PrintReport() const;
    // Seconds on the clock that spaces the frames; Allegro's unless replaced (tests
    // drive time by hand). Null goes back to Allegro's.
    using Clock = double (*)();
    void SetClock(Clock clock) { mClock = clock; }

    int32_t GetActionCount() const { return mActionCount; }
    int32_t GetFrameCount() const { return mFrameCounter; }
    int32_t GetExpectedActions() const { return mExpectedActions; }

private:
    void DrawFrame();
    double Now() const;

    bool mActive = false;
    int32_t mActionCount = 0;
    int32_t mFrameCounter = 0;
    int32_t mExpectedActions = 1;
    int32_t mFramesPerImage = 8;
    bool mHideBackground = false;
    std::unique_ptr<Bitmap> mImages[kImageCount];
    std::unique_ptr<Bitmap> mBackground;
    double mLastDrawTime = 0.0;
    bool mSuppressed = false;
    Clock mClock = nullptr;
};
