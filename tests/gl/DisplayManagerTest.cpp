/*
 * Checks the display manager against a live GL context: the window, depth and stencil sizes and
 * fixed-function state it opens with, the error path when a window cannot be made, shader entry
 * points and program selection, the enumeration table, viewport letterboxing, screenshots, and the
 * per-frame clear. Most tests build a GLWorld, which boots the display through the game's own
 * code, then read state back with glGet calls or read pixels from the back buffer. Drawing tests
 * call ComputeViewport before BeginCanvas and pair each BeginCanvas with EndCanvas, so the canvas
 * projection is in force only between them.
 */
#include "GLWorld.h"

#include "platform/GLEnumerations.h"
#include "platform/Screenshot.h"

#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

namespace
{
// Draws a solid canvas rectangle through the canvas projection.
void FillCanvasRect(float left, float top, float right, float bottom, float r, float g, float b)
{
    // Depth testing is off so each later quad overwrites earlier ones whatever depth they land at,
    // and texturing is off so the quad takes the flat colour rather than any bound texture.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    // Alpha is always 1, so callers choose only the red, green and blue channels.
    glColor4f(r, g, b, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

// Clears colour and depth but leaves the stencil buffer untouched.
void ClearToBlack()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
} // namespace

TEST(DisplayManager, OpensTheConfiguredWindowWithDepthStencilAndState)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    EXPECT_EQ(al_get_display_width(Global().rDisplay), 800);
    EXPECT_EQ(al_get_display_height(Global().rDisplay), 600);
    EXPECT_GE(al_get_display_option(Global().rDisplay, ALLEGRO_DEPTH_SIZE), 16);
    EXPECT_GE(al_get_display_option(Global().rDisplay, ALLEGRO_STENCIL_SIZE), 8);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    GLint depthFunc = 0, alphaFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_EQ(alphaFunc, GL_NOTEQUAL);
    EXPECT_GT(DisplayManager::GetMaxTextureSize(), 0);
}

TEST(DisplayManager, ReportsAFailedWindowAndAsksToQuit)
{
    // No GLWorld is used here, so the globals are reset and the options manager is created and
    // later freed by hand.
    ResetGlobalState();
    Global().rOptionsManager = new OptionsManager();
    // A negative width makes window creation fail; the height stays at its default, which the
    // expected message shows as 600.
    Global().rOptionsManager->SetOptionInt("WinSizeX", -5);
    testing::internal::CaptureStderr();
    auto *display = new DisplayManager();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Display of size -5 by 600 failed to create.\nWith no display, the program will now exit\n");
    EXPECT_TRUE(Global().bQuit);
    EXPECT_EQ(Global().rDisplay, nullptr);
    // The manager is still deleted after the failure, so its destructor must cope with having no
    // display.
    delete display;
    delete Global().rOptionsManager;
    Global().rOptionsManager = nullptr;
}

TEST(DisplayManager, LoadsEntryPointsAndLinksThePaletteSwapProgram)
{
    GLWorld world;
    const GLEntryPoints &gl = GL();
    EXPECT_NE(gl.CreateProgram, nullptr);
    EXPECT_NE(gl.CompressedTexImage2D, nullptr);
    EXPECT_NE(gl.Uniform4f, nullptr);
    // The uniform checks below need a linked program, so a link failure stops the test here.
    ASSERT_TRUE(world.Display().IsProgramLinked("XPaletteSwap"));

    const GLuint program = world.Display().GetProgram("XPaletteSwap");
    EXPECT_GE(gl.GetUniformLocation(program, "uTotalColors"), 0);
    EXPECT_GE(gl.GetUniformLocation(program, "uSrcColor[0]"), 0);
    // Index 127 resolving shows the destination colour array holds at least 128 entries.
    EXPECT_GE(gl.GetUniformLocation(program, "uDstColor[127]"), 0);

    world.Display().UseProgram("XPaletteSwap");
    EXPECT_EQ(world.Display().GetCurrentProgram(), program);
    // An unknown name leaves the current program bound rather than unbinding it.
    world.Display().UseProgram("NoSuchProgram");
    EXPECT_EQ(world.Display().GetCurrentProgram(), program);
    // A null name unbinds, which reads back as program 0.
    world.Display().UseProgram(nullptr);
    EXPECT_EQ(world.Display().GetCurrentProgram(), 0u);
}

TEST(DisplayManager, EnumerationTableNamesTextureConstants)
{
    GLWorld world;
    int32_t value = 0;
    ASSERT_TRUE(LookupEnumeration("GL_REPEAT", value));
    EXPECT_EQ(value, GL_REPEAT);
    ASSERT_TRUE(LookupEnumeration("GL_LINEAR_MIPMAP_NEAREST", value));
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_NEAREST);
    // A name missing from the table returns false.
    EXPECT_FALSE(LookupEnumeration("GL_CLAMP", value));
}

// The canvas maps 480 x 360 units onto the viewport; letterbox bars stay clear.
TEST(DisplayManager, CanvasFillsTheCentredViewportOfAWideWindow)
{
    GLWorld world(1280, 720);
    ASSERT_NE(Global().rDisplay, nullptr);
    DisplayManager &display = world.Display();
    display.ComputeViewport(); // applied at the next BeginCanvas
    display.BeginCanvas();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The canvas is 4:3, so a 720-high window gives a 960-wide viewport (720 × 4 / 3), centred at
    // (1280 − 960) / 2 = 160.
    EXPECT_EQ(viewport[0], 160);
    EXPECT_EQ(viewport[2], 960);
    EXPECT_EQ(viewport[3], 720);
    EXPECT_EQ(Global().iViewportW, 960);

    ClearToBlack();
    FillCanvasRect(0, 0, 480, 360, 1, 1, 1);     // the whole canvas white
    FillCanvasRect(0, 0, 240, 180, 1, 0, 0);     // its top-left quarter red
    // Window x 100 lies left of the viewport's start at 160, so it should stay black.
    EXPECT_EQ(GLWorld::ReadPixel(100, 360)[0], 0);  // left bar
    // The viewport ends at 160 + 960 = 1120, so x 1200 is in the right bar.
    EXPECT_EQ(GLWorld::ReadPixel(1200, 360)[0], 0); // right bar
    // Window (170, 10) maps to canvas (5, 5), which falls inside the red quarter.
    auto topLeft = GLWorld::ReadPixel(170, 10);
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[1], 0);
    // Window x 1100 maps to canvas x (1100 − 160) / 2 = 470 and y 700 / 2 = 350, both inside the
    // white area; only green tells white from red.
    auto bottomRight = GLWorld::ReadPixel(1100, 700);
    EXPECT_EQ(bottomRight[1], 255);
    display.EndCanvas();

    // EndCanvas restores the matrices and attributes it pushed.
    GLint afterViewport[4];
    glGetIntegerv(GL_VIEWPORT, afterViewport);
    // The full window width is back in the viewport once the canvas is closed.
    EXPECT_EQ(afterViewport[2], 1280);
}

TEST(DisplayManager, DirectAspectRatiosShowWholeScales)
{
    GLWorld world(1280, 1024, true);
    ASSERT_NE(Global().rDisplay, nullptr);
    world.Display().ComputeViewport();
    // In direct mode only a whole-number scale of 480 × 360 is used: 2× gives 960 × 720, centred
    // at (1280 − 960) / 2 = 160 and (1024 − 720) / 2 = 152.
    EXPECT_EQ(DisplayManager::GetViewport(), (ViewportRect{160, 152, 960, 720}));
    // In this mode the global width still holds the window width, not the viewport width.
    EXPECT_EQ(Global().iViewportW, 1280);
    // The option is read every frame.
    Global().rOptionsManager->SetOptionBool("ForceDirectAspectRatios", false);
    world.Display().ComputeViewport();
    // Without the option the canvas scales to the full width: 1280 wide gives 960 high, centred at
    // (1024 − 960) / 2 = 32.
    EXPECT_EQ(DisplayManager::GetViewport(), (ViewportRect{0, 32, 1280, 960}));
}

TEST(DisplayManager, ScreenshotSavesTheBackBufferOfTheCanvas)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    world.Display().ComputeViewport();
    world.Display().BeginCanvas();
    ClearToBlack();
    // An 800 × 600 window scales the canvas by 5/3 exactly, so canvas x 240 to 480 covers window x
    // 400 to 800.
    FillCanvasRect(240, 0, 480, 360, 0, 0, 1);
    ASSERT_TRUE(SaveCanvasScreenshot("gltest-canvas"));
    world.Display().EndCanvas();

    // A memory bitmap lets al_get_pixel read the loaded file without going through the display.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *shot = al_load_bitmap("screenshots/gltest-canvas.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(al_get_bitmap_width(shot), 800);
    EXPECT_EQ(al_get_bitmap_height(shot), 600);
    unsigned char r, g, b, a;
    al_unmap_rgba(al_get_pixel(shot, 100, 300), &r, &g, &b, &a);
    EXPECT_EQ(b, 0);
    // The saved pixel is opaque even though the clear colour had zero alpha.
    EXPECT_EQ(a, 255);
    al_unmap_rgba(al_get_pixel(shot, 700, 10), &r, &g, &b, &a);
    EXPECT_EQ(b, 255);
    al_destroy_bitmap(shot);
    // Removes the file so later runs start without it.
    std::remove("screenshots/gltest-canvas.png");
}

// The frame clear resets all three buffers: a stencil mark left by one frame must
// not mask the next one.
TEST(DisplayManager, TheFrameClearResetsColourDepthAndStencil)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    // Each buffer is first filled with a value other than the one ClearFrame must leave, so the
    // checks below can only pass if ClearFrame overwrites all three.
    glClearColor(1, 1, 1, 1);
    glClearDepth(0.25);
    glClearStencil(0x5A);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    DisplayManager::ClearFrame();
    // The corners and the centre are sampled; the corners are the same whether the y origin is at
    // the top or the bottom.
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{400, 300}, std::pair{799, 599}})
    {
        GLubyte stencil = 0xFF;
        GLfloat depth = 0.0f;
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        const std::vector<uint8_t> colour = GLWorld::ReadPixel(x, y);
        EXPECT_EQ(stencil, 0) << x << "," << y;
        EXPECT_FLOAT_EQ(depth, 1.0f) << x << "," << y;
        EXPECT_EQ(colour[0] + colour[1] + colour[2], 0) << x << "," << y;
    }
}
