// Sprites drawn on the canvas: the frame at the box's left and top, mirrored by
// the flip; the tiled quad repeating its texture over a rectangle, on the armed
// render only; the palette variant.
#include "BitmapCanvas.h"
#include "entities/RootSprite.h"
#include "resources/Bitmap.h"
#include "resources/Palette.h"
#include "resources/TindleAnimation.h"
#include "scripting/ScriptWorld.h"

namespace
{
constexpr Rgba kYellow{255, 255, 0, 255};

class SpriteRender : public CanvasTest
{
  protected:
    // A one-frame animation of the texels in slot 0 of a new sprite that draws
    // that frame on every render (its animate script is stood in for by the
    // play-once override).
    RootSprite &MakeSprite(int32_t width, int32_t height, const std::vector<Rgba> &texels)
    {
        const std::vector<uint8_t> bytes = PixelBytes(texels);
        mBitmap = Bitmap::FromPixels(bytes.data(), width, height);
        mAnimation.SetFrameCount(1);
        mAnimation.SetFrame(0, mBitmap.get());
        mSprite.SetAnimationsTotal(1);
        mSprite.SetAnimation(0, &mAnimation);
        mSprite.SetUpdatePath("FUNCOVERRIDE_PLAYONCE");
        return mSprite;
    }

    std::unique_ptr<Bitmap> mBitmap;
    TindleAnimation mAnimation;
    RootSprite mSprite;
};

// 4 x 2: a red column, a green one, then two blue.
std::vector<Rgba> ColumnTexels()
{
    std::vector<Rgba> texels;
    for (int y = 0; y < 2; y++)
        texels.insert(texels.end(), {kRed, kGreen, kBlue, kBlue});
    return texels;
}

// Texel (x, y) of a 4 x 4 texture with a different colour in each quadrant
// corner, so every shift and mirror of the pattern shows.
Rgba PatternTexel(int32_t x, int32_t y)
{
    if (y == 0)
        return x == 0 ? kRed : kGreen;
    return x == 3 ? kYellow : kBlue;
}

std::vector<Rgba> PatternTexels()
{
    std::vector<Rgba> texels;
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++)
            texels.push_back(PatternTexel(x, y));
    return texels;
}

int32_t Wrap(int32_t value, int32_t size)
{
    return ((value % size) + size) % size;
}
} // namespace

// The stored pixels sit 1 to the right of the full frame's left edge in a frame
// 8 wide: mirrored, they sit 8 - 4 - 1 = 3 from it, in reverse order.
TEST_F(SpriteRender, TheFrameIsDrawnAtTheBoxLeftAndTopAndMirroredByTheFlip)
{
    RootSprite &sprite = MakeSprite(4, 2, ColumnTexels());
    mBitmap->SetPlacement(1, 2, 8, 6);
    sprite.SetSizes(20.0f, 10.0f);
    sprite.SetPosition(110.0f, 55.0f); // box left 100, top 50
    for (int32_t flip : {0, 1})
    {
        Clear();
        sprite.SetFlip(flip);
        sprite.Render();
        const CanvasArea area(90, 40, 40, 30);
        const int32_t left = flip ? 103 : 101;
        EXPECT_EQ(area.Drawn(), (PixelBox{left, 52, left + 4, 54})) << "flip " << flip;
        const std::vector<Rgba> expected =
            flip ? std::vector<Rgba>{kBlue, kBlue, kGreen, kRed} : std::vector<Rgba>{kRed, kGreen, kBlue, kBlue};
        for (int32_t i = 0; i < 4; i++)
            EXPECT_EQ(area.At(left + i, 53), expected[i]) << "flip " << flip << " column " << i;
    }
}

// The rectangle is 18 x 10 from (20, 30); the texture starts at texel (1, -3)
// and repeats at its natural size.
TEST_F(SpriteRender, TheTiledQuadRepeatsTheTextureAcrossTheRectangle)
{
    RootSprite &sprite = MakeSprite(4, 4, PatternTexels());
    for (int32_t flip : {0, 1})
    {
        Clear();
        sprite.SetFlip(flip);
        sprite.UseOverRender(1, -3, 20.0f, 30.0f, 38.0f, 40.0f);
        sprite.Render();
        const CanvasArea area(10, 20, 40, 30);
        ASSERT_EQ(area.Drawn(), (PixelBox{20, 30, 38, 40})) << "flip " << flip;
        int32_t wrong = 0;
        for (int32_t j = 0; j < 10; j++)
            for (int32_t i = 0; i < 18; i++)
            {
                // Mirrored, the quad's left edge shows what its right edge would.
                const int32_t u = flip ? 1 + (17 - i) : 1 + i;
                const Rgba expected = PatternTexel(Wrap(u, 4), Wrap(j - 3, 4));
                if (!(area.At(20 + i, 30 + j) == expected) && wrong++ < 5)
                    ADD_FAILURE() << "flip " << flip << " at (" << i << ", " << j << ")";
            }
        EXPECT_EQ(wrong, 0) << "flip " << flip;
    }
}

// Armed once, the quad is drawn on the next render; the one after draws the frame
// at the box again.
TEST_F(SpriteRender, TheTiledQuadIsDrawnOnTheArmedRenderOnly)
{
    RootSprite &sprite = MakeSprite(4, 4, PatternTexels());
    sprite.SetPosition(200.0f, 200.0f);
    sprite.UseOverRender(0, 0, 20.0f, 30.0f, 60.0f, 50.0f);
    sprite.Render();
    EXPECT_EQ(CanvasArea(0, 0, 480, 360).Drawn(), (PixelBox{20, 30, 60, 50}));
    Clear();
    sprite.Render();
    EXPECT_EQ(CanvasArea(0, 0, 480, 360).Drawn(), (PixelBox{200, 200, 204, 204}));
}

// The variant named by "Palettes" recolours the frame; an entry that is not a
// palette is not applied.
TEST_F(SpriteRender, ThePaletteVariantRecoloursTheFrame)
{
    ScriptWorld scripts;
    auto *palette = new Palette();
    palette->SetColourCount(2);
    palette->SetBaseColour(0, {1.0f, 0.0f, 0.0f, 1.0f});
    palette->SetBaseColour(1, {0.0f, 1.0f, 0.0f, 1.0f});
    palette->AddVariant("Cold");
    palette->SetVariantColour("Cold", 0, {0.0f, 0.0f, 1.0f, 1.0f});
    palette->SetVariantColour("Cold", 1, {1.0f, 1.0f, 0.0f, 1.0f});
    scripts.Library().AddPath("Root/Palettes/Test/All/Pella");
    scripts.Library().Register("Root/Palettes/Test/All/Pella", palette, DeletePalette);
    scripts.Library().AddPath("Root/Images/Test/All/Picture");
    scripts.Library().Register("Root/Images/Test/All/Picture", new Bitmap(), DeleteBitmap);

    RootSprite &sprite = MakeSprite(4, 2, ColumnTexels());
    sprite.SetPosition(100.0f, 50.0f);
    struct Case
    {
        const char *path, *variant;
        Rgba first, second;
    } cases[] = {
        {"Root/Palettes/Test/All/Pella", "Cold", kBlue, kYellow},
        {"Root/Palettes/Test/All/Pella", "Nobody", kRed, kGreen},
        {"Root/Images/Test/All/Picture", "Cold", kRed, kGreen},
        {"Root/Palettes/Test/All/Pella", nullptr, kRed, kGreen},
    };
    for (const Case &c : cases)
    {
        Clear();
        sprite.SetPalette(c.path, c.variant);
        sprite.Render();
        EXPECT_EQ(ReadCanvas(100, 50), c.first) << c.path << " " << (c.variant ? c.variant : "(null)");
        EXPECT_EQ(ReadCanvas(101, 50), c.second) << c.path << " " << (c.variant ? c.variant : "(null)");
        EXPECT_EQ(World().Display().GetCurrentProgram(), 0u) << "the swap program was left on";
    }
}
