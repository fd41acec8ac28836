// The in-level gear's frame as saved by a screenshot: a screen shake moves the
// scene, while the frame-rate text stays in the top right corner.
#include "GLWorld.h"
#include "core/Gears.h"
#include "resources/Font.h"
#include "scripting/Utilities.h"
#include "world/MapManager.h"

#include <allegro5/allegro.h>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct Pixel
{
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Pixel &other) const = default;
};

// A saved screenshot, read back pixel by pixel.
class Shot
{
  public:
    explicit Shot(const std::string &path)
    {
        ALLEGRO_BITMAP *image = al_load_bitmap(path.c_str());
        if (!image)
            return;
        mWidth = al_get_bitmap_width(image);
        mHeight = al_get_bitmap_height(image);
        mPixels.resize(static_cast<size_t>(mWidth) * mHeight);
        for (int32_t y = 0; y < mHeight; y++)
            for (int32_t x = 0; x < mWidth; x++)
            {
                Pixel &p = mPixels[static_cast<size_t>(y) * mWidth + x];
                al_unmap_rgb(al_get_pixel(image, x, y), &p.r, &p.g, &p.b);
            }
        al_destroy_bitmap(image);
    }
    bool Loaded() const { return !mPixels.empty(); }
    Pixel At(int32_t x, int32_t y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
    bool SameArea(const Shot &other, int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        for (int32_t y = top; y < bottom; y++)
            for (int32_t x = left; x < right; x++)
                if (!(At(x, y) == other.At(x, y)))
                    return false;
        return true;
    }
    int32_t CountNot(const Pixel &colour, int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        int32_t count = 0;
        for (int32_t y = top; y < bottom; y++)
            for (int32_t x = left; x < right; x++)
                count += At(x, y) == colour ? 0 : 1;
        return count;
    }

  private:
    int32_t mWidth = 0, mHeight = 0;
    std::vector<Pixel> mPixels;
};

constexpr Pixel kBlack{0, 0, 0}, kBlue{0, 0, 255};

// A 480 x 360 window with the map manager and the system font; the map's colour
// overlay, drawn as part of the world, paints the scene blue.
class GameGearRender : public testing::Test
{
  protected:
    void SetUp() override
    {
        mWorld = std::make_unique<GLWorld>(480, 360);
        ASSERT_NE(Global().rDisplay, nullptr) << "no display: run under xvfb-run";
        GlobalState &g = Global();
        mQueue = al_create_event_queue();
        g.rEventQueue = mQueue;
        g.rMapManager = &mMap;
        mFont.LoadTrueType("Data/TransRobot.ttf");
        g.rSystemFont = &mFont;
        mMap.SetOverlayColor(0.0f, 0.0f, 1.0f, 1.0f);
        // Screenshots go to a directory of this test's own.
        mSaved = std::filesystem::current_path();
        mDirectory = std::filesystem::temp_directory_path() / ("zx-gear-" + std::to_string(getpid()));
        std::filesystem::create_directories(mDirectory);
        std::filesystem::current_path(mDirectory);
    }

    void TearDown() override
    {
        GlobalState &g = Global();
        if (!mSaved.empty())
            std::filesystem::current_path(mSaved);
        std::error_code ignored;
        if (!mDirectory.empty())
            std::filesystem::remove_all(mDirectory, ignored);
        g.rSystemFont = nullptr;
        g.rMapManager = nullptr;
        g.rEventQueue = nullptr;
        AssignString(&g.sScreenshotRequest, nullptr);
        if (mQueue)
            al_destroy_event_queue(mQueue);
        mWorld.reset();
    }

    // One frame of the gear, saved under name and read back.
    Shot Frame(const char *name)
    {
        Global().fMeasuredFPS = 60.0f;
        AssignString(&Global().sScreenshotRequest, name);
        MainLoopState state;
        state.bRedraw = true;
        ::GameGearRender(&state);
        return Shot("screenshots/" + std::string(name) + ".png");
    }

    std::unique_ptr<GLWorld> mWorld;
    ALLEGRO_EVENT_QUEUE *mQueue = nullptr;
    MapManager mMap;
    Font mFont;
    std::filesystem::path mSaved, mDirectory;
};
} // namespace

TEST_F(GameGearRender, AShakeMovesTheSceneButNotTheFrameRate)
{
    const Shot still = Frame("still");
    ASSERT_TRUE(still.Loaded());
    EXPECT_EQ(still.At(2, 200), kBlue);

    // Three ticks into a 40-tick shake of 8 pixels the view swings 8 to the right.
    mMap.Shake(8.0f, 40);
    for (int32_t tick = 0; tick < 3; tick++)
        mMap.Update();
    float dx = 0.0f, dy = 0.0f;
    mMap.GetShakeOffset(dx, dy);
    ASSERT_NEAR(dx, 8.0f, 0.01f);
    const Shot shaken = Frame("shaken");
    ASSERT_TRUE(shaken.Loaded());
    EXPECT_EQ(shaken.At(2, 200), kBlack) << "the scene moved right, uncovering the left edge";
    EXPECT_EQ(shaken.At(6, 200), kBlack);
    EXPECT_EQ(shaken.At(10, 200), kBlue);

    // The frame rate's corner: text drawn, and in the same place both times.
    EXPECT_GT(still.CountNot(kBlue, 440, 0, 480, 30), 0) << "no frame-rate text";
    EXPECT_TRUE(still.SameArea(shaken, 430, 0, 480, 30));
}
