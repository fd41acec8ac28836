// The loading screen: counting loading actions, spacing its frames by the clock,
// and what a frame shows. Time is driven by hand through the screen's clock.
#include "resources/LoadInterrupt.h"

#include "BitmapCanvas.h"
#include "core/DebugLog.h"
#include "resources/TextureDraw.h"
#include "resources/TextureUpload.h"

namespace
{
// Hand-driven time that the screen's clock returns; SetUp starts it at kStart, and TickAt or a
// test moves it before a tick so the screen sees the new time.
double gNow = 0.0;
double TestClock()
{
    return gNow;
}

constexpr double kStart = 100.0;
constexpr Rgba kBarFill{0, 255, 0, 255};

// Each test gets its own 480 x 360 window and a fresh screen wired to TestClock; the log stack
// depth is recorded at the start so TearDown can check that every tick closed the log entries it
// opened.
class LoadingScreen : public testing::Test
{
  protected:
    void SetUp() override
    {
        mWorld = std::make_unique<GLWorld>(480, 360);
        ASSERT_NE(Global().rDisplay, nullptr) << "no display: run under xvfb-run";
        mScreen = std::make_unique<LoadInterrupt>();
        // The clock is set before anything reads the time, so Begin and every Tick see gNow rather
        // than real time.
        mScreen->SetClock(TestClock);
        gNow = kStart;
        mLogDepth = DebugGetStackDepth();
    }

    void TearDown() override
    {
        EXPECT_EQ(DebugGetStackDepth(), mLogDepth) << "a tick left its log entry open";
        // The screen goes before the world that owns the GL context; upload suppression and the
        // texture draw lists are reset so one test's leftovers do not reach the next.
        mScreen.reset();
        SetUploadHookSuppressed(false);
        ReleaseTextureDrawLists();
        mWorld.reset();
    }

    // One loading action at the given time: the tick always counts, and draws only if enough time
    // has passed since the last frame.
    void TickAt(double seconds)
    {
        gNow = seconds;
        mScreen->Tick();
    }

    // Fills the back buffer, so that a tick that draws nothing leaves this colour.
    static void FillWindow(const Rgba &colour)
    {
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Checks the whole canvas against the fill colour that FillWindow left before the tick.
    static bool WindowIsStill(const Rgba &colour)
    {
        const CanvasArea all(0, 0, 480, 360);
        return all.Drawn(colour).Empty();
    }

    std::unique_ptr<GLWorld> mWorld;
    std::unique_ptr<LoadInterrupt> mScreen;
    int32_t mLogDepth = 0;
};
} // namespace

// Worked spacing with frames 1/60 s apart: +0.010 is too soon after Begin at +0; +0.020 draws
// frame 1; +0.030 and +0.0366 fall before 0.020 + 0.01667 = 0.03667; +0.0367 is past it and draws
// frame 2.
TEST_F(LoadingScreen, TicksWithinOneSixtiethOfASecondCountButDrawOnce)
{
    mScreen->LoadImages();
    mScreen->Begin(100);
    const std::string err = CaptureStderrOf(
        [&]
        {
            TickAt(kStart + 0.010); // too soon after Begin
            EXPECT_EQ(mScreen->GetActionCount(), 1);
            EXPECT_EQ(mScreen->GetFrameCount(), 0);

            TickAt(kStart + 0.020);
            EXPECT_EQ(mScreen->GetActionCount(), 2);
            EXPECT_EQ(mScreen->GetFrameCount(), 1);

            FillWindow(kBackground);
            TickAt(kStart + 0.030);
            TickAt(kStart + 0.0366);
            EXPECT_EQ(mScreen->GetActionCount(), 4);
            EXPECT_EQ(mScreen->GetFrameCount(), 1);
            EXPECT_TRUE(WindowIsStill(kBackground)) << "a tick too soon draws nothing";

            TickAt(kStart + 0.0367);
            EXPECT_EQ(mScreen->GetActionCount(), 5);
            EXPECT_EQ(mScreen->GetFrameCount(), 2);
        });
    // The captured output must stay empty, because no log category is turned on here.
    EXPECT_EQ(err, "") << "the screen's log entries are off unless a category turns them on";
}

TEST_F(LoadingScreen, TheBarGrowsWithTheActionsAndStaysFullPastTheExpectedCount)
{
    mScreen->LoadImages();
    // 2 of 4 gives progress 0.5, so the fill stops before 1 + 239 = 240 and 239 is its last
    // column; 5 of 2 is capped at full and ends at 478; an expected total of 0 counts as 1, so 3
    // actions also fill to 478.
    struct Case
    {
        int32_t expected, actions;
        int32_t lastFilledColumn; // the fill runs from x 1 to 1 + 478 x progress
    } cases[] = {
        {4, 2, 239}, {2, 5, 478}, {0, 3, 478}, // an expected total below 1 counts as 1
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.actions << " of " << c.expected);
        // The clock goes back to kStart before each Begin, so every case spaces its ticks from the
        // same start.
        gNow = kStart;
        mScreen->Begin(c.expected);
        // All but the last action come too soon to draw; the last one draws.
        for (int32_t i = 1; i < c.actions; i++)
            TickAt(kStart + 0.001 * i);
        // A full second after Begin is well past 1/60 s, so this is the one tick that draws.
        TickAt(kStart + 1.0);
        ASSERT_EQ(mScreen->GetActionCount(), c.actions);
        ASSERT_EQ(mScreen->GetFrameCount(), 1);

        // The bar takes the 20 rows from y 340 down; rows 340 and 359 are outline, and the rows
        // between them are where the fill is sampled.
        const CanvasArea bar(0, 340, 480, 20);
        for (int32_t y : {341, 350, 358})
        {
            EXPECT_EQ(bar.At(1, y), kBarFill) << "row " << y;
            EXPECT_EQ(bar.At(c.lastFilledColumn, y), kBarFill) << "row " << y;
            EXPECT_NE(bar.At(c.lastFilledColumn + 1, y), kBarFill) << "row " << y;
        }
        EXPECT_NE(bar.At(240, 340), kBarFill) << "the fill leaves the outline's top row";
        EXPECT_NE(bar.At(240, 359), kBarFill) << "and its bottom row";
    }
}

// Background and animation images are drawn 1:1 on this canvas: the background
// from the top down to the bar, the 96 x 96 image in the bottom-left corner above it.
TEST_F(LoadingScreen, AFrameShowsTheBackgroundAndTheImageOfItsFrameNumber)
{
    int32_t w = 0, h = 0;
    const std::vector<Rgba> background = LoadImagePixels("Data/Graphics/Loading/QBBackground.png", w, h);
    ASSERT_EQ(w, 480);
    ASSERT_EQ(h, 340);
    std::vector<std::vector<Rgba>> images;
    for (int32_t i = 0; i < 2; i++)
    {
        images.push_back(
            LoadImagePixels(("Data/Graphics/Loading/LoadImage" + std::to_string(i) + ".png").c_str(), w, h));
        ASSERT_EQ(w, 96);
        ASSERT_EQ(h, 96);
    }
    mScreen->LoadImages();
    mScreen->Begin(10);

    // Opaque image pixels show the image, clear ones the background behind it.
    auto expectFrame = [&](const std::vector<Rgba> &image, bool withBackground)
    {
        // Every pixel above the bar is compared. Partly transparent image texels are skipped
        // because their blended value is not predicted, and the counts make sure the image has
        // both opaque and clear texels.
        const CanvasArea shown(0, 0, 480, 340);
        int32_t opaque = 0, clear = 0;
        for (int32_t y = 0; y < 340; y++)
            for (int32_t x = 0; x < 480; x++)
            {
                Rgba expected = withBackground ? background[y * 480 + x] : kBlack;
                // The 96-pixel image sits on the bar: 340 - 96 = 244 is its top row.
                const bool inImage = x < 96 && y >= 244;
                const Rgba *texel = inImage ? &image[(y - 244) * 96 + x] : nullptr;
                if (texel && texel->a == 255)
                {
                    expected = *texel;
                    opaque++;
                }
                else if (texel && texel->a != 0)
                    continue; // blended edge
                else if (texel)
                    clear++;
                if (!(shown.At(x, y) == expected))
                {
                    ADD_FAILURE() << "first difference at " << x << ", " << y;
                    return;
                }
            }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(clear, 0);
    };

    // Steps of 0.02 s are longer than 1/60 s, so every tick in drawFrames draws one frame.
    double now = kStart;
    auto drawFrames = [&](int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            TickAt(now += 0.02);
    };
    drawFrames(1);
    {
        SCOPED_TRACE("frame 1 shows image 0");
        expectFrame(images[0], true);
    }
    drawFrames(7);
    ASSERT_EQ(mScreen->GetFrameCount(), 8);
    {
        SCOPED_TRACE("frame 8 shows image 1");
        expectFrame(images[1], true);
    }
    // From here the area behind the image is expected to be black instead of the background
    // picture.
    mScreen->SetHideBackground(true);
    drawFrames(56);
    ASSERT_EQ(mScreen->GetFrameCount(), 64);
    {
        SCOPED_TRACE("frame 64 shows image 0 again, over black");
        expectFrame(images[0], false);
    }
}

TEST_F(LoadingScreen, SuppressedOrInactiveTicksCountNothingAndDrawNothing)
{
    mScreen->Begin(10);
    FillWindow(kBackground);
    // Before LoadImages a tick is ignored entirely, even one a whole second after Begin.
    TickAt(kStart + 1.0);
    EXPECT_EQ(mScreen->GetActionCount(), 0) << "before the images are loaded";
    EXPECT_EQ(mScreen->GetFrameCount(), 0);

    mScreen->LoadImages();
    mScreen->SetSuppressed(true);
    FillWindow(kBackground);
    // While suppressed, ticks a second apart still add no action and draw nothing.
    TickAt(kStart + 2.0);
    TickAt(kStart + 3.0);
    EXPECT_EQ(mScreen->GetActionCount(), 0);
    EXPECT_EQ(mScreen->GetFrameCount(), 0);
    EXPECT_TRUE(WindowIsStill(kBackground));

    mScreen->SetSuppressed(false);
    TickAt(kStart + 4.0);
    EXPECT_EQ(mScreen->GetActionCount(), 1);
    EXPECT_EQ(mScreen->GetFrameCount(), 1);
    EXPECT_FALSE(WindowIsStill(kBackground));
}

// Every texture upload is a loading action once the images are loaded; the
// screen's own images are not counted, and a destroyed screen is unhooked.
TEST_F(LoadingScreen, UploadsTickTheScreenUntilItIsDestroyed)
{
    // Each call uploads and deletes a 1 x 1 texture, so the only trace it leaves is the action
    // count.
    const std::vector<uint8_t> pixel = {1, 2, 3, 255};
    auto upload = [&]
    {
        const GLuint texture = UploadTexture(pixel.data(), 1, 1, 0, 1, 4);
        EXPECT_NE(texture, 0u);
        glDeleteTextures(1, &texture);
    };
    // This upload comes before LoadImages and Begin, so nothing counts it.
    upload();
    mScreen->LoadImages();
    // LoadImages uploads the screen's own images, yet the count stays at 0.
    EXPECT_EQ(mScreen->GetActionCount(), 0);
    mScreen->Begin(10);
    upload();
    upload();
    EXPECT_EQ(mScreen->GetActionCount(), 2);
    // With the hook suppressed an upload is not a loading action; lifting the suppression makes
    // uploads count again.
    SetUploadHookSuppressed(true);
    upload();
    EXPECT_EQ(mScreen->GetActionCount(), 2);
    SetUploadHookSuppressed(false);
    upload();
    EXPECT_EQ(mScreen->GetActionCount(), 3);

    mScreen.reset();
    // The hook must be gone once the screen is destroyed; this upload passing shows the destroyed
    // screen is no longer called.
    upload(); // nothing is left to call
}

TEST_F(LoadingScreen, TheReportGivesTheCountAgainstTheExpectedTotal)
{
    mScreen->LoadImages();
    // Zero and negative totals are both raised to 1.
    for (int32_t expected : {0, -4})
    {
        mScreen->Begin(expected);
        EXPECT_EQ(mScreen->GetExpectedActions(), 1);
    }
    mScreen->Begin(587);
    // Two counted ticks against 587 give the report's 2/587.
    TickAt(kStart + 0.001);
    TickAt(kStart + 0.002);
    EXPECT_EQ(CaptureStderrOf([&] { mScreen->PrintReport(); }),
              "[Load Interrupt]\n Completed loading action!\n Counter was 2/587\n");
}
