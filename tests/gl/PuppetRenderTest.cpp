// A skeletal puppet on the canvas: each slot's region drawn where its corners say,
// with the page's texels the right way round, and mirrored when the caller turns x.
#include "BitmapCanvas.h"
#include "resources/Bitmap.h"
#include "resources/PuppetFixture.h"
#include "resources/TindlePuppet.h"

namespace
{
// One slot: an 8 x 4 region centred 10 right and 20 down from the origin (y up in
// puppet space, so y -20). The page is 8 x 4 texels: the left half red, the right blue.
const char *kStripAtlas = "strip.png\nsize: 8,4\nstrip\n  xy: 0, 0\n  size: 8, 4\n";
const char *kStripSkeleton = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "rotation": 0 } ],
  "slots": [ { "name": "strip", "bone": "arm", "attachment": "strip" } ],
  "skins": { "default": { "strip": { "strip": { "x": 10, "y": -20, "width": 8, "height": 4 } } } },
  "animations": { "still": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 } ] } } } }
})";

std::unique_ptr<Bitmap> StripPage(const char *)
{
    std::vector<Rgba> texels;
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++)
            texels.push_back(x < 4 ? kRed : kBlue);
    const std::vector<uint8_t> bytes = PixelBytes(texels);
    return Bitmap::FromPixels(bytes.data(), 8, 4);
}

class PuppetRender : public CanvasTest
{
  protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        TindlePuppet::SetPageLoader(StripPage);
        const std::string atlas = files.Write("strip.atlas", kStripAtlas);
        const std::string skeleton = files.Write("strip.json", kStripSkeleton);
        puppet.Boot("strip.png", atlas.c_str(), skeleton.c_str(), nullptr);
        ASSERT_TRUE(puppet.IsBooted());
    }
    void TearDown() override
    {
        TindlePuppet::SetPageLoader(nullptr);
        CanvasTest::TearDown();
    }
    void DrawAt(float x, float y, bool mirrored)
    {
        glPushMatrix();
        glTranslatef(x, y, 0.0f);
        if (mirrored)
            glScalef(-1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        puppet.Render();
        glPopMatrix();
    }

    PuppetFiles files;
    TindlePuppet puppet;
};
} // namespace

TEST_F(PuppetRender, RegionsShowWhereTheCornersSayAndMirrored)
{
    // Without an animation nothing is drawn and nothing is counted.
    DrawAt(100, 50, false);
    EXPECT_EQ(CanvasArea(60, 40, 80, 50).Drawn(), PixelBox{});
    EXPECT_EQ(puppet.RenderCount(), 0);

    puppet.SetAnimation("still");
    DrawAt(100, 50, false);
    EXPECT_EQ(puppet.RenderCount(), 1);
    // x 6..14 and y 18..22 (down) from the origin at (100, 50).
    const CanvasArea area(60, 40, 80, 50);
    EXPECT_EQ(area.Drawn(), (PixelBox{106, 68, 114, 72}));
    EXPECT_EQ(area.At(106, 68), kRed);
    EXPECT_EQ(area.At(109, 71), kRed);
    EXPECT_EQ(area.At(110, 68), kBlue);
    EXPECT_EQ(area.At(113, 71), kBlue);

    Clear();
    DrawAt(100, 50, true);
    const CanvasArea mirrored(60, 40, 80, 50);
    EXPECT_EQ(mirrored.Drawn(), (PixelBox{86, 68, 94, 72}));
    EXPECT_EQ(mirrored.At(93, 68), kRed) << "the red half stays next to the origin";
    EXPECT_EQ(mirrored.At(86, 71), kBlue);

    // The corners the hitboxes use agree with what was drawn (y turned down).
    float xs[4], ys[4];
    ASSERT_TRUE(puppet.SlotCorners(0, xs, ys));
    EXPECT_EQ(std::vector<float>(xs, xs + 4), (std::vector<float>{6, 6, 14, 14}));
    EXPECT_EQ(std::vector<float>(ys, ys + 4), (std::vector<float>{-22, -18, -18, -22}));
}
