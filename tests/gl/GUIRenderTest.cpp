// The GUI's drawing read back from the canvas: the heroine's column of points in
// the frame column her maximum picks, the boss bar's chips from the bottom, the
// pause menu's picture under its darkening, and the level select's outline.
#include "BitmapCanvas.h"
#include "gui/GUISBossHealthBar.h"
#include "gui/GUISLevelSelectScreen.h"
#include "gui/GUISPauseScreen.h"
#include "gui/GUISPellaHealthBar.h"
#include "gui/GUITestSupport.h"
#include "resources/Bitmap.h"
#include "scripting/ScriptWorld.h"

namespace
{
constexpr Rgba kPoint{250, 250, 250, 255};

class GUIRender : public CanvasTest
{
  protected:
    // A solid image registered at the path.
    void Register(const char *path, int32_t width, int32_t height, const Rgba &colour)
    {
        std::vector<Rgba> texels(static_cast<size_t>(width) * height, colour);
        const std::vector<uint8_t> bytes = PixelBytes(texels);
        mScripts->Library().AddPath(path);
        mScripts->Library().Register(path, Bitmap::FromPixels(bytes.data(), width, height).release(), DeleteBitmap);
    }

    // The frame image: six 45-pixel columns, column c in red c * 40.
    void RegisterFrame()
    {
        std::vector<Rgba> texels;
        for (int32_t y = 0; y < 144; y++)
            for (int32_t x = 0; x < 45 * 6; x++)
                texels.push_back(Rgba{static_cast<uint8_t>(x / 45 * 40), 0, 60, 255});
        const std::vector<uint8_t> bytes = PixelBytes(texels);
        mScripts->Library().AddPath("Root/Images/GUI/HealthBar/Frame");
        mScripts->Library().Register("Root/Images/GUI/HealthBar/Frame",
                                     Bitmap::FromPixels(bytes.data(), 45 * 6, 144).release(), DeleteBitmap);
    }

    // Canvas rows in the column x whose colour is the given one.
    static std::vector<int32_t> RowsOf(int32_t x, int32_t top, int32_t bottom, const Rgba &colour)
    {
        CanvasArea area(x, top, 1, bottom - top);
        std::vector<int32_t> rows;
        for (int32_t y = top; y < bottom; y++)
            if (area.At(x, y) == colour)
                rows.push_back(y);
        return rows;
    }

    static void Enable()
    {
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void SetUp() override
    {
        CanvasTest::SetUp();
        mScripts = std::make_unique<ScriptWorld>();
        mGUI = std::make_unique<GUIWorld>();
    }
    void TearDown() override
    {
        mGUI.reset();
        mScripts.reset();
        CanvasTest::TearDown();
    }

    // Made after the window: booting it resets the global record.
    std::unique_ptr<ScriptWorld> mScripts;
    std::unique_ptr<GUIWorld> mGUI;
};
} // namespace

TEST_F(GUIRender, TheHealthColumnHoldsOnePointPerHealthFromTheBottom)
{
    Register("Root/Images/GUI/HealthBar/Point", 8, 2, kPoint);
    RegisterFrame();
    struct Case
    {
        int32_t health;
        uint8_t frameRed;
    } cases[] = {{18, 0}, {5, 0}, {0, 0}};
    for (const Case &c : cases)
    {
        Clear();
        mGUI->Pella().SetHealth(c.health);
        GUISPellaHealthBar bar;
        Enable();
        bar.RenderIfVisible();
        const std::vector<int32_t> rows = RowsOf(16 + 19 + 2, 0, 200, kPoint);
        ASSERT_EQ(rows.size(), static_cast<size_t>(2 * c.health)) << "two rows a point, health " << c.health;
        if (c.health > 0)
        {
            EXPECT_EQ(rows.back(), 16 + 45 + 18 * 3 - 2) << "the lowest point sits on the slot";
            EXPECT_EQ(rows.front(), 16 + 45 + (18 - c.health) * 3);
        }
        EXPECT_EQ(ReadCanvas(16 + 2, 16 + 140), (Rgba{c.frameRed, 0, 60, 255})) << "frame column 0 for 18";
    }
}

TEST_F(GUIRender, TheBossBarFillsItsColumnFromTheBottom)
{
    Register("Root/Images/GUI/Overlay/BossHealthBar", 26, 108, kBlack);
    Register("Root/Images/GUI/Overlay/HealthChip", 14, 2, kRed);
    class Boss : public HealthBarTarget
    {
      public:
        int32_t GetHealthBarHealth() const override { return 10; }
        int32_t GetHealthBarMaxHealth() const override { return 32; }
    } boss;
    GUISBossHealthBar bar;
    bar.SetTarget(&boss);
    Enable();
    bar.RenderIfVisible();
    float left, top, right, bottom;
    bar.GetRectangle(left, top, right, bottom);
    const auto x = static_cast<int32_t>(left) + 6 + 5, y0 = static_cast<int32_t>(top);
    const std::vector<int32_t> rows = RowsOf(x, y0, y0 + 110, kRed);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), y0 + 6 + 22 * 3);
    EXPECT_EQ(rows.back(), y0 + 6 + 32 * 3 - 2);
    EXPECT_LT(left + 26, 480.0f) << "on the canvas";
    EXPECT_GT(left, 100.0f) << "clear of the heroine's column";
}

TEST_F(GUIRender, ThePauseMenuFadesItsPictureInOverBlack)
{
    Register("Root/Images/GUI/PauseMenu/PauseContinue", 480, 360, kWhite);
    Register("Root/Images/GUI/PauseMenu/PauseRestart", 480, 360, kGreen);
    Register("Root/Images/GUI/PauseMenu/PauseQuit", 480, 360, kBlue);
    GUISPauseScreen pause;
    pause.LookUpImages();
    // Over red: the white picture at opacity a, then black at 1 - a, leaves red
    // 255 a and green 255 a a.
    for (const float alpha : {0.0f, 0.5f, 1.0f})
    {
        Clear(kRed);
        pause.SetAlpha(alpha);
        Enable();
        pause.RenderIfVisible();
        const Rgba seen = ReadCanvas(240, 180);
        EXPECT_NEAR(seen.r, 255.0f * alpha, 2.0f) << alpha;
        EXPECT_NEAR(seen.g, 255.0f * alpha * alpha, 2.0f) << alpha;
    }
    Clear(kRed);
    pause.SetAlpha(-0.1f);
    pause.RenderIfVisible();
    EXPECT_EQ(ReadCanvas(240, 180), kRed) << "nothing while the opacity is below 0";
}

TEST_F(GUIRender, TheLevelSelectOutlinesTheSelectedName)
{
    GUISLevelSelectScreen screen;
    screen.Build();
    screen.FillEntries({"Data/Maps/..", "Data/Maps/A.tlf", "Data/Maps/B.tlf", "Data/Maps/C.tlf"});
    screen.SelectNavEntry(1);
    Enable();
    screen.RenderIfVisible();
    // Entry 1's button spans x 25..281, y 40..54; the outline stops 5 short of its bottom.
    const std::vector<int32_t> rows = RowsOf(150, 0, 120, kWhite);
    ASSERT_FALSE(rows.empty());
    for (int32_t row : rows)
        EXPECT_TRUE((row >= 38 && row <= 42) || (row >= 47 && row <= 51)) << row;
    EXPECT_LE(rows.front(), 42);
    EXPECT_GE(rows.back(), 47);
}
