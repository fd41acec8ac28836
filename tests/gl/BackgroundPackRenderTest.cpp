// A background pack on screen: the picture upright at the pack's corner relative
// to the view, and slid along as the view crosses a pack wider than the screen.
#include "BitmapCanvas.h"
#include "resources/Bitmap.h"
#include "world/BackgroundPack.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
class BackgroundPackRender : public CanvasTest
{
  protected:
    // 64 x 32: the top half red, the bottom half green.
    static std::unique_ptr<Bitmap> TwoBands()
    {
        std::vector<Rgba> texels(64 * 32);
        for (int32_t y = 0; y < 32; y++)
            for (int32_t x = 0; x < 64; x++)
                texels[static_cast<size_t>(y) * 64 + x] = y < 16 ? kRed : kGreen;
        const std::vector<uint8_t> bytes = PixelBytes(texels);
        return Bitmap::FromPixels(bytes.data(), 64, 32);
    }
};

TEST_F(BackgroundPackRender, PictureStandsUprightAndSlidesWithTheView)
{
    std::unique_ptr<Bitmap> image = TwoBands();
    BackgroundPack pack;
    pack.SetImage(image.get());
    pack.SetDimensions(100.0f, 50.0f, 600.0f, 150.0f); // 500 wide: it slides
    pack.Activate();
    glDisable(GL_BLEND);

    struct Case
    {
        const char *what;
        float viewLeft;
        int32_t pictureLeft; // on screen
    };
    // With the view 150 pixels into the pack the picture has slid 0.3 of 436 pixels.
    const Case cases[] = {{"pack's corner", 0.0f, 100}, {"slid along", 250.0f, -19}};
    for (const Case &c : cases)
    {
        Clear();
        pack.Render(ViewRect{c.viewLeft, 0.0f, c.viewLeft + 480.0f, 360.0f});
        const CanvasArea area(0, 0, 480, 360);
        const PixelBox drawn = area.Drawn();
        EXPECT_EQ(drawn.left, std::max(0, c.pictureLeft)) << c.what;
        EXPECT_EQ(drawn.right, c.pictureLeft + 64) << c.what;
        EXPECT_EQ(drawn.top, 50) << c.what;
        EXPECT_EQ(drawn.bottom, 82) << c.what;
        EXPECT_EQ(area.At(drawn.right - 2, 52), kRed) << c.what << ": the picture's top row at the top";
        EXPECT_EQ(area.At(drawn.right - 2, 80), kGreen) << c.what;
    }
}
} // namespace
