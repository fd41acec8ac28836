/*
 * Draws a loading screen from inside the loading itself. LoadImages installs TickHooked as the
 * texture-upload hook, so each upload calls Tick on the one hooked instance. Begin resets the
 * counters and sets how many actions mean full progress. Tick counts every action but draws only
 * when enough time has passed, and DrawFrame renders and flips the display synchronously.
 */
#include "resources/LoadInterrupt.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/TextureDraw.h"
#include "resources/TextureUpload.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
constexpr double kFrameInterval = 0.01667;
constexpr float kBarHeight = 20.0f;
constexpr float kImageSize = 96.0f;
// Only one screen can be hooked at a time; a later LoadImages replaces it.
LoadInterrupt *gHooked = nullptr;

void TickHooked()
{
    if (gHooked)
        gHooked->Tick();
}
} // namespace

LoadInterrupt::LoadInterrupt() = default;

LoadInterrupt::~LoadInterrupt()
{
    // Only the hooked instance clears the hook, so destroying any other instance leaves the active
    // screen running.
    if (gHooked == this)
    {
        gHooked = nullptr;
        SetUploadHook(nullptr);
    }
}

void LoadInterrupt::LoadImages()
{
    for (int32_t i = 0; i < kImageCount; i++)
        mImages[i] = Bitmap::LoadFile(("Data/Graphics/Loading/LoadImage" + std::to_string(i) + ".png").c_str());
    mBackground = Bitmap::LoadFile("Data/Graphics/Loading/QBBackground.png");
    mActive = true;
    gHooked = this;
    SetUploadHook(TickHooked);
}

double LoadInterrupt::Now() const
{
    return mClock ? mClock() : al_get_time();
}

void LoadInterrupt::Begin(int32_t expectedActions)
{
    mActionCount = 0;
    mFrameCounter = 0;
    // Clamped to at least one, so the progress division in DrawFrame never divides by zero.
    mExpectedActions = expectedActions > 0 ? expectedActions : 1;
    mLastDrawTime = Now();
}

void LoadInterrupt::Tick()
{
    DebugPushPrint(false, "[LoadInterrupt] Begin\n");
    if (!mActive || mSuppressed)
    {
        DebugPopPrint("[LoadInterrupt] Suppressed\n");
        return;
    }
    // Actions are counted even when no frame is drawn, so the progress stays current between
    // frames.
    mActionCount++;
    const double now = Now();
    if (now - mLastDrawTime < kFrameInterval)
    {
        DebugPopPrint("[LoadInterrupt] Too Soon\n");
        return;
    }
    mLastDrawTime = now;
    DrawFrame();
    DebugPopPrint("[LoadInterrupt] Finished normally\n");
}

void LoadInterrupt::DrawFrame()
{
    GlobalState &g = Global();
    DisplayManager *display = g.rDisplayManager;
    if (!display || !g.rDisplay)
        return;
    mFrameCounter++;
    // Each image stays for mFramesPerImage drawn frames. With 8, frame 17 shows image 2, and frame
    // 70 shows image 0 (70 / 8 = 8, and 8 mod 8 = 0).
    const Bitmap *image = mImages[(mFrameCounter / mFramesPerImage) % kImageCount].get();
    // Capped at 1, so 90 actions out of 60 expected just fill the bar.
    const float progress = std::min(1.0f, static_cast<float>(mActionCount) / static_cast<float>(mExpectedActions));
    const float canvasW = static_cast<float>(g.iCanvasW), canvasH = static_cast<float>(g.iCanvasH);

    display->ComputeViewport();
    display->BeginCanvas();
    glClearDepth(1.0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glDisable(GL_DEPTH_TEST);

    // The background fills the canvas above the 20-unit bar, and the animation image sits as a
    // 96-unit square at the left, just above the bar.
    if (!mHideBackground && mBackground && mBackground->GetTexture())
        DrawScaledRegion(mBackground->GetTexture(), static_cast<float>(mBackground->GetWidth()),
                         static_cast<float>(mBackground->GetHeight()), 0.0f, 0.0f, canvasW, canvasH - kBarHeight, 0);
    if (image && image->GetTexture())
        DrawScaledRegion(image->GetTexture(), static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()),
                         0.0f, canvasH - kBarHeight - kImageSize, kImageSize, kImageSize, 0);

    DrawOutlinedRect(0.0f, canvasH - kBarHeight, canvasW, canvasH, 1.0f, Tint{0.0f, 0.5f, 0.0f, 1.0f});
    // The fill is inset one unit inside the outline. At half progress on an 800-wide canvas it
    // spans x = 1 to 1 + 798 × 0.5 = 400.
    DrawFilledRect(1.0f, canvasH - 19.0f, 1.0f + (canvasW - 2.0f) * progress, canvasH - 1.0f, Tint{0.0f, 1.0f, 0.0f, 1.0f});

    display->EndCanvas();
    al_flip_display();
}

void LoadInterrupt::PrintReport() const
{
    std::fprintf(stderr, "[Load Interrupt]\n");
    std::fprintf(stderr, " Completed loading action!\n");
    std::fprintf(stderr, " Counter was %i/%i\n", mActionCount, mExpectedActions);
}
