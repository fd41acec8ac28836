// The transition's drawing read back from the window: the captured frame, its
// darkening, and the overlay over the live scene while fading in.
#include "BitmapCanvas.h"
#include "world/TransitionExecutors.h"
#include "world/TransitionManager.h"

#include <cstdlib>
#include <sstream>

namespace
{
class NoOpExecutor : public RootExecutor
{
  public:
    void Execute() override { runs++; }
    int runs = 0;
};

void FillRect(float left, float top, float right, float bottom, const Rgba &c)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4ub(c.r, c.g, c.b, 255);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Left half red, right half blue, a green band along the top.
void DrawScene()
{
    FillRect(0, 0, 240, 360, kRed);
    FillRect(240, 0, 480, 360, kBlue);
    FillRect(0, 0, 480, 40, kGreen);
}

// Each channel within 2 of the expected value (blending rounds).
testing::AssertionResult Near(const Rgba &actual, const Rgba &expected)
{
    auto close = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 2; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return testing::AssertionSuccess();
    std::ostringstream out;
    PrintTo(actual, &out);
    out << " is not near ";
    PrintTo(expected, &out);
    return testing::AssertionFailure() << out.str();
}

class TransitionRender : public CanvasTest
{
};
} // namespace

TEST_F(TransitionRender, TheFrameBeingDrawnIsCapturedAndThenDarkensToBlack)
{
    NoOpExecutor executor;
    TransitionManager manager;
    manager.SetFadeSpeeds(0.5f, 0.5f);
    manager.StartTransition(&executor, false);

    // The frame that captures: the scene is already in the back buffer.
    DrawScene();
    manager.Render();
    ASSERT_EQ(manager.GetState(), TransitionManager::kFadeOut);
    ASSERT_NE(manager.GetFrozenFrame(), 0u);
    int32_t width = 0, height = 0;
    const std::vector<Rgba> texels = ReadTexture(manager.GetFrozenFrame(), width, height);
    ASSERT_EQ(width, 480);
    ASSERT_EQ(height, 360);
    // The copy's first row is the bottom of the screen.
    EXPECT_EQ(texels[0], kRed);
    EXPECT_EQ(texels[479], kBlue);
    EXPECT_EQ(texels[static_cast<size_t>(359) * 480 + 10], kGreen);
    // Drawn back unchanged at alpha 0, the right way up.
    EXPECT_EQ(ReadCanvas(10, 100), kRed);
    EXPECT_EQ(ReadCanvas(470, 100), kBlue);
    EXPECT_EQ(ReadCanvas(200, 10), kGreen);

    // Blocking frames draw only the transition: the frozen frame, half dark.
    manager.Update();
    ASSERT_TRUE(manager.IsBlocking());
    Clear();
    manager.Render();
    EXPECT_TRUE(Near(ReadCanvas(10, 100), Rgba{128, 0, 0, 255}));
    EXPECT_TRUE(Near(ReadCanvas(470, 300), Rgba{0, 0, 128, 255}));
    EXPECT_TRUE(Near(ReadCanvas(470, 20), Rgba{0, 128, 0, 255}));

    manager.Update();
    ASSERT_EQ(manager.GetState(), TransitionManager::kExecute);
    Clear();
    manager.Render();
    EXPECT_EQ(ReadCanvas(10, 100), kBlack);
    EXPECT_EQ(ReadCanvas(470, 20), kBlack);
}

TEST_F(TransitionRender, WhileFadingInTheLiveSceneShowsThroughTheOverlayAndCleanupFreesTheCapture)
{
    NoOpExecutor executor;
    TransitionManager manager;
    manager.SetFadeSpeeds(1.0f, 0.25f);
    manager.StartTransition(&executor, false);
    DrawScene();
    manager.Render();
    const uint32_t frozen = manager.GetFrozenFrame();
    manager.Update(); // black
    manager.Update(); // executed
    manager.Update(); // 0.75
    ASSERT_EQ(manager.GetState(), TransitionManager::kFadeIn);
    ASSERT_EQ(executor.runs, 1);

    // A new, white scene under the overlay; the frozen frame is not drawn any more.
    Clear(kWhite);
    manager.Render();
    EXPECT_TRUE(Near(ReadCanvas(10, 100), Rgba{64, 64, 64, 255}));
    EXPECT_TRUE(Near(ReadCanvas(470, 20), Rgba{64, 64, 64, 255}));

    manager.Update(); // 0.5
    Clear(kWhite);
    manager.Render();
    EXPECT_TRUE(Near(ReadCanvas(240, 180), Rgba{128, 128, 128, 255}));

    manager.Update(); // 0.25
    manager.Update(); // 0: cleanup next
    ASSERT_EQ(manager.GetState(), TransitionManager::kCleanup);
    EXPECT_TRUE(glIsTexture(frozen));
    manager.Update();
    EXPECT_EQ(manager.GetState(), TransitionManager::kIdle);
    EXPECT_EQ(manager.GetFrozenFrame(), 0u);
    EXPECT_FALSE(glIsTexture(frozen));
    Clear(kWhite);
    manager.Render();
    EXPECT_EQ(ReadCanvas(240, 180), kWhite) << "idle draws nothing";
}

// The overlay keeps the frame it is drawn in, so a screen shake moves it with
// the scene under it.
TEST_F(TransitionRender, TheOverlayIsDrawnInTheFrameItIsGiven)
{
    NoOpExecutor executor;
    TransitionManager manager;
    manager.SetFadeSpeeds(1.0f, 0.25f);
    manager.StartTransition(&executor, false);
    DrawScene();
    manager.Render();
    manager.Update(); // black
    manager.Update(); // executed
    manager.Update(); // 0.75
    ASSERT_EQ(manager.GetState(), TransitionManager::kFadeIn);

    Clear(kWhite);
    glPushMatrix();
    glTranslatef(10.0f, 0.0f, 0.0f);
    manager.Render();
    glPopMatrix();
    EXPECT_EQ(ReadCanvas(5, 100), kWhite);
    EXPECT_TRUE(Near(ReadCanvas(15, 100), Rgba{64, 64, 64, 255}));
}

TEST_F(TransitionRender, ARestartReplacesTheCaptureWithoutLeakingTheOldOne)
{
    NoOpExecutor first, second;
    TransitionManager manager;
    manager.StartTransition(&first, false);
    DrawScene();
    manager.Render();
    const uint32_t old = manager.GetFrozenFrame();
    manager.StartTransition(&second, false);
    Clear(kWhite);
    manager.Render();
    EXPECT_FALSE(glIsTexture(old) && old != manager.GetFrozenFrame());
    int32_t width = 0, height = 0;
    EXPECT_EQ(ReadTexture(manager.GetFrozenFrame(), width, height)[0], kWhite);
}

// A window of another shape: only the viewport, where the canvas is shown, is copied.
TEST(TransitionRenderLetterbox, TheCaptureCoversTheViewportOnly)
{
    GLWorld world(800, 800);
    ASSERT_NE(Global().rDisplay, nullptr) << "no display: run under xvfb-run";
    ReleaseTextureDrawLists();
    world.Display().ComputeViewport();
    world.Display().BeginCanvas();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawScene();
    NoOpExecutor executor;
    TransitionManager manager;
    manager.StartTransition(&executor, false);
    manager.Render();
    int32_t width = 0, height = 0;
    const std::vector<Rgba> texels = ReadTexture(manager.GetFrozenFrame(), width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // No letterbox bar in the copy: its corners are the scene's.
    EXPECT_EQ(texels[0], kRed);
    EXPECT_EQ(texels[static_cast<size_t>(599) * 800 + 799], kGreen);
    world.Display().EndCanvas();
    ReleaseTextureDrawLists();
}
