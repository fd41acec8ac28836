// Drawing projectiles: the frame at its offsets with flip and rotation, the
// underlay and the hitbox outline, read back from the canvas.
#include "BitmapCanvas.h"
#include "entities/RootProjectile.h"
#include "resources/Bitmap.h"

namespace
{
constexpr Rgba kYellow{255, 255, 0, 255};

class ProjectileRender : public CanvasTest
{
  protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // A 4 x 2 frame: red on the left half, blue on the right.
        const std::vector<Rgba> texels = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
        const std::vector<uint8_t> bytes = PixelBytes(texels);
        mFrame = Bitmap::FromPixels(bytes.data(), 4, 2);
    }

    void TearDown() override
    {
        mFrame.reset();
        CanvasTest::TearDown();
    }

    // A projectile whose box is (x, y) - (x + width, y + height).
    static void Place(RootProjectile &shot, float x, float y, float width, float height)
    {
        shot.SetBoxOffsets(0.0f, 0.0f, width, height);
        shot.SetPosition(x, y);
    }

    std::unique_ptr<Bitmap> mFrame;
};
} // namespace

TEST_F(ProjectileRender, FrameIsDrawnAtTheTruncatedOffsetsWithTheFlip)
{
    RootProjectile shot;
    Place(shot, 100.0f, 50.0f, 8.0f, 8.0f);
    shot.SetStaticFrame(mFrame.get());
    shot.SetDrawingOffsets(-3.7f, -5.2f);
    shot.SetFlip(1);
    shot.Render();

    const CanvasArea area(80, 30, 40, 40);
    EXPECT_EQ(area.Drawn(), (PixelBox{97, 45, 101, 47}));
    // Mirrored left-right: blue now on the left.
    EXPECT_EQ(area.At(97, 45), kBlue);
    EXPECT_EQ(area.At(98, 46), kBlue);
    EXPECT_EQ(area.At(99, 45), kRed);
    EXPECT_EQ(area.At(100, 46), kRed);
}

TEST_F(ProjectileRender, RotationTurnsTheFrameAboutTheBoxCentre)
{
    RootProjectile shot;
    // The box is the frame's size, so half a turn keeps the frame in place, mirrored.
    Place(shot, 200.0f, 100.0f, 4.0f, 2.0f);
    shot.SetStaticFrame(mFrame.get());
    shot.SetRotation(180.0f);
    shot.Render();

    const CanvasArea area(190, 90, 20, 20);
    EXPECT_EQ(area.Drawn(), (PixelBox{200, 100, 204, 102}));
    EXPECT_EQ(area.At(200, 100), kBlue);
    EXPECT_EQ(area.At(203, 101), kRed);
}

TEST_F(ProjectileRender, UnderlayFillsTheBoxAndDrawsWithoutAFrame)
{
    RootProjectile shot;
    Place(shot, 300.0f, 150.0f, 10.9f, 6.0f);
    shot.SetUnderlay(1.0f, 1.0f, 0.0f);
    shot.Render();

    const CanvasArea area(280, 130, 40, 40);
    // From the box's corner, its size truncated.
    EXPECT_EQ(area.Drawn(), (PixelBox{300, 150, 310, 156}));
    EXPECT_EQ(area.At(305, 153), kYellow);
}

TEST_F(ProjectileRender, NothingIsDrawnWithoutAFrameUnderlayOrHitboxes)
{
    RootProjectile shot;
    Place(shot, 50.0f, 50.0f, 10.0f, 10.0f);
    shot.Render();
    EXPECT_EQ(CanvasArea(40, 40, 30, 30).Drawn(), PixelBox{});

    OptionCell on{};
    on.b = true;
    Global().rOptionsManager->DefineOwnedOption("ShowHitboxes", OptionType::Bool, on);
    shot.Render();
    const CanvasArea area(40, 40, 30, 30);
    const PixelBox outline = area.Drawn();
    EXPECT_FALSE(outline.Empty());
    // A red loop around the box: its inside stays clear.
    EXPECT_GE(outline.left, 49);
    EXPECT_LE(outline.right, 62);
    EXPECT_EQ(area.At(55, 55), kBackground);
    // A line on a pixel edge lands on either side of it.
    EXPECT_TRUE(area.At(49, 55) == kRed || area.At(50, 55) == kRed);
    EXPECT_TRUE(area.At(55, 49) == kRed || area.At(55, 50) == kRed);
}
