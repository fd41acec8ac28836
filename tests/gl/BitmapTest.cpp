// Texture uploads and the drawing family, checked by reading the canvas back.
#include "resources/Bitmap.h"

#include "BitmapCanvas.h"
#include "resources/ImageData.h"
#include "resources/TextureDraw.h"
#include "resources/TextureParameters.h"
#include "resources/TextureUpload.h"

#include <allegro5/allegro_image.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace
{
// RGB 565 as stored in a block.
constexpr uint16_t k565Red = 0xF800, k565Green = 0x07E0, k565Blue = 0x001F;

// A 4 x 4 colour block (DXT1, and the colour half of DXT3/DXT5): every texel of a
// row uses that row's index.
std::vector<uint8_t> ColourBlock(uint16_t colour0, uint16_t colour1, std::array<uint8_t, 4> rowIndex)
{
    // The two 565 end points go first, low byte first, then one byte per row; each byte repeats
    // the row's two-bit index in all four slots, so index 1 gives 0x55 and every texel in that row
    // picks the same colour.
    std::vector<uint8_t> block = {static_cast<uint8_t>(colour0), static_cast<uint8_t>(colour0 >> 8),
                                  static_cast<uint8_t>(colour1), static_cast<uint8_t>(colour1 >> 8)};
    for (uint8_t index : rowIndex)
        block.push_back(static_cast<uint8_t>(index | index << 2 | index << 4 | index << 6));
    return block;
}

// DXT3 alpha half: four bits per texel, one nibble value per row.
std::vector<uint8_t> ExplicitAlphaBlock(std::array<uint8_t, 4> rowAlpha)
{
    std::vector<uint8_t> block;
    for (uint8_t alpha : rowAlpha)
    {
        // One nibble per texel, so a row of four texels takes two bytes; alpha 15 gives 0xFF 0xFF
        // and alpha 0 gives 0x00 0x00.
        const uint8_t two = static_cast<uint8_t>(alpha | alpha << 4);
        block.insert(block.end(), {two, two});
    }
    return block;
}

// DXT5 alpha half: two end points and a three-bit index per texel, one index per row.
std::vector<uint8_t> InterpolatedAlphaBlock(uint8_t alpha0, uint8_t alpha1, std::array<uint8_t, 4> rowIndex)
{
    // The texel at (row, column) gets bits 3 * (row * 4 + column); row 1 with index 1 sets bits
    // 12, 15, 18 and 21, and the 48 bits are then written as six bytes, low byte first.
    uint64_t bits = 0;
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            bits |= static_cast<uint64_t>(rowIndex[row]) << (3 * (row * 4 + column));
    std::vector<uint8_t> block = {alpha0, alpha1};
    for (int i = 0; i < 6; i++)
        block.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return block;
}

// The alpha half goes first and the colour half second, the order DXT3 and DXT5 blocks use.
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Rgba> Filled(size_t count, const Rgba &colour)
{
    return std::vector<Rgba>(count, colour);
}

// Counts hook calls; each test that installs CountHook resets it to 0 first.
int gHookCalls = 0;
void CountHook()
{
    gHookCalls++;
}

// The fields are compared one at a time, so a failure names the parameter that differs.
void ExpectParameters(const TextureParameters &actual, const TextureParameters &expected)
{
    EXPECT_EQ(actual.minFilter, expected.minFilter);
    EXPECT_EQ(actual.magFilter, expected.magFilter);
    EXPECT_EQ(actual.baseLevel, expected.baseLevel);
    EXPECT_EQ(actual.maxLevel, expected.maxLevel);
    EXPECT_EQ(actual.wrapS, expected.wrapS);
    EXPECT_EQ(actual.wrapT, expected.wrapT);
}

void DeleteTexture(uint32_t texture)
{
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

using TextureUploads = CanvasTest;
using BitmapDrawing = CanvasTest;
using TextureFamily = CanvasTest;
} // namespace

// Each format is drawn with every texel 8 x 8 pixels large; the first two texel
// rows are checked. Block data goes to the driver as stored, so a block whose
// decoding is known shows exactly those colours. nullopt stands for "discarded":
// the background shows through.
TEST_F(TextureUploads, EveryFormatShowsTheColoursItsDataEncodes)
{
    // row1 nullopt means the second texel row is discarded and the background shows through it.
    struct Case
    {
        const char *what;
        uint8_t code;
        std::vector<uint8_t> data;
        Rgba row0;
        std::optional<Rgba> row1;
    };
    // 3-colour mode (colour0 <= colour1): index 3 is black, transparent in the alpha variant.
    const std::vector<uint8_t> threeColour = ColourBlock(k565Blue, k565Red, {0, 3, 0, 0});
    // Raw case: 16 red texels with the second row set to blue at alpha 0, which the test expects
    // to leave the background visible.
    std::vector<Rgba> raw = Filled(16, kRed);
    std::fill(raw.begin() + 4, raw.begin() + 8, Rgba{0, 0, 255, 0});
    // Red 0xF800 is above blue 0x001F, so the first DXT1 block is in four-colour mode and index 1
    // is colour1, blue; the DXT3 row alpha 0 and the DXT5 index 1 (alpha1 = 0) both clear row 1.
    const Case cases[] = {
        {"raw", 1, PixelBytes(raw), kRed, std::nullopt},
        {"dxt1 four colours", 3, ColourBlock(k565Red, k565Blue, {0, 1, 0, 0}), kRed, kBlue},
        {"dxt1 index 3 is opaque black", 3, threeColour, kBlue, kBlack},
        {"dxt1a index 3 is transparent", 4, threeColour, kBlue, std::nullopt},
        {"dxt3", 5, Join(ExplicitAlphaBlock({15, 0, 15, 15}), ColourBlock(k565Red, k565Blue, {0, 0, 0, 0})), kRed,
         std::nullopt},
        {"dxt5", 6, Join(InterpolatedAlphaBlock(255, 0, {0, 1, 0, 0}), ColourBlock(k565Green, k565Blue, {0, 0, 0, 0})),
         kGreen, std::nullopt},
    };
    // Each case is drawn 40 pixels right of the last, so the 32-pixel squares never overlap.
    int32_t x = 8;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        const uint32_t texture = UploadTexture(c.data.data(), 4, 4, 0, c.code, static_cast<int64_t>(c.data.size()));
        ASSERT_NE(texture, 0u);
        int32_t w = 0, h = 0;
        GetTextureSize(texture, w, h);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
        // A 4 x 4 texture scaled to 32 x 32 makes each texel 8 x 8; (x + 4, 44) is the middle of
        // texel row 0, (x + 4, 52) is row 1, and (x + 28, 68) is column 3, row 3, which every case
        // fills like row 0.
        DrawScaledRegion(texture, 4, 4, static_cast<float>(x), 40, 32, 32, 0);
        EXPECT_EQ(ReadCanvas(x + 4, 44), c.row0);
        EXPECT_EQ(ReadCanvas(x + 4, 52), c.row1 ? *c.row1 : kBackground);
        EXPECT_EQ(ReadCanvas(x + 28, 68), c.row0) << "the last row repeats the first";
        DeleteTexture(texture);
        x += 40;
    }
}

// Code 7 makes a 1 x 1 texture from texel 0 alone, so the white texels after it never show.
TEST_F(TextureUploads, SingleColourCodeMakesOneTexelOfTheFirstPixelWhateverTheSize)
{
    std::vector<Rgba> texels = Filled(256, kWhite);
    texels[0] = Rgba{10, 20, 30, 255};
    const std::vector<uint8_t> bytes = PixelBytes(texels);
    const uint32_t texture = UploadTexture(bytes.data(), 16, 16, 0, 7, static_cast<int64_t>(bytes.size()));
    ASSERT_NE(texture, 0u);
    int32_t w = 0, h = 0;
    const std::vector<Rgba> read = ReadTexture(texture, w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (Rgba{10, 20, 30, 255}));
    // Only the first pixel is read, so four bytes do for any size.
    const std::vector<uint8_t> one(bytes.begin(), bytes.begin() + 4);
    // For code 7 four bytes are enough even for a 300 x 200 image.
    const uint32_t large = UploadTexture(one.data(), 300, 200, 0, 7, 4);
    EXPECT_NE(large, 0u);
    DeleteTexture(texture);
    DeleteTexture(large);
}

// Codes 0 and 2 fail silently, while codes from 8 up fail with a warning; the 1024 bytes are
// enough for a 16 x 16 image in any format, so only the code can make the upload fail.
TEST_F(TextureUploads, CodesWithoutAFormatGiveNoTextureAndOnlyUnknownCodesWarn)
{
    struct Case
    {
        uint8_t code;
        const char *warning;
    } cases[] = {
        {0, ""},
        {2, ""},
        {8, "Warning: 8 is not a valid compression flag!\n"},
        {9, "Warning: 9 is not a valid compression flag!\n"},
        {255, "Warning: 255 is not a valid compression flag!\n"},
    };
    const std::vector<uint8_t> bytes(16 * 16 * 4, 0xFF);
    gHookCalls = 0;
    SetUploadHook(CountHook);
    for (const Case &c : cases)
    {
        // Starting at 1 proves that UploadTexture itself returned 0, not that the variable was
        // never assigned.
        uint32_t texture = 1;
        const std::string err = CaptureStderrOf(
            [&] { texture = UploadTexture(bytes.data(), 16, 16, 0, c.code, static_cast<int64_t>(bytes.size())); });
        EXPECT_EQ(texture, 0u) << int(c.code);
        EXPECT_EQ(err, c.warning) << int(c.code);
    }
    EXPECT_EQ(gHookCalls, 0) << "a failed upload is not a loading action";
}

// Each buffer is exactly as long as it claims, one byte short of what the format
// needs, so an upload that read it anyway would run off the heap block.
TEST_F(TextureUploads, DataShorterThanItsFormatNeedsIsRefused)
{
    // Needed bytes: raw takes 4 per texel (2 x 2 gives 16); DXT1 and DXT1A take 8 per 4 x 4 block
    // and round partial blocks up (5 x 4 gives 2 blocks, 16); DXT3 and DXT5 take 16 per block (8 x
    // 8 gives 4 blocks, 64); code 7 takes 4.
    struct Case
    {
        uint8_t code;
        int32_t width, height;
        size_t needed;
    } cases[] = {
        {1, 2, 2, 16}, {1, 3, 1, 12}, {3, 4, 4, 8},  {3, 5, 4, 16}, // a partial block still takes a whole one
        {4, 4, 5, 16}, {5, 4, 4, 16}, {6, 8, 8, 64}, {7, 16, 16, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << ", " << c.width << " x " << c.height);
        const std::vector<uint8_t> shortData(c.needed - 1, 0x5A);
        uint32_t texture = 1;
        const std::string err = CaptureStderrOf(
            [&] {
                texture = UploadTexture(shortData.data(), c.width, c.height, 0, c.code,
                                        static_cast<int64_t>(shortData.size()));
            });
        EXPECT_EQ(texture, 0u);
        EXPECT_NE(err, "") << "a refused upload says why";

        // With exactly the needed bytes the upload succeeds, so the refusal above starts at one
        // byte short.
        const std::vector<uint8_t> enough(c.needed, 0x5A);
        texture = UploadTexture(enough.data(), c.width, c.height, 0, c.code, static_cast<int64_t>(enough.size()));
        EXPECT_NE(texture, 0u);
        DeleteTexture(texture);
    }

    // No data, no size or no pixels: nothing, quietly.
    const std::vector<uint8_t> bytes(64, 0);
    // A null pointer, a zero or negative width or height, and a zero or negative size each give 0,
    // and none of them prints anything.
    const std::string err = CaptureStderrOf(
        [&]
        {
            EXPECT_EQ(UploadTexture(nullptr, 2, 2, 0, 1, 16), 0u);
            EXPECT_EQ(UploadTexture(bytes.data(), 0, 2, 0, 1, 64), 0u);
            EXPECT_EQ(UploadTexture(bytes.data(), 2, -1, 0, 1, 64), 0u);
            EXPECT_EQ(UploadTexture(bytes.data(), 2, 2, 0, 1, 0), 0u);
            EXPECT_EQ(UploadTexture(bytes.data(), 2, 2, 0, 1, -16), 0u);
        });
    EXPECT_EQ(err, "");
}

TEST_F(TextureUploads, UploadsApplyTheCurrentParametersOrAnImagesOwnCopyForThatUploadOnly)
{
    ScopedTextureParameters restore;
    ExpectParameters(DefaultTextureParameters(),
                     {GL_NEAREST, GL_NEAREST, 0, 0, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_BORDER});
    const uint32_t plain = MakeTexture(1, 1, {kRed});
    ExpectParameters(ParametersOf(plain), CurrentTextureParameters());

    CurrentTextureParameters() = {GL_LINEAR, GL_LINEAR, 0, 0, GL_REPEAT, GL_CLAMP_TO_EDGE};
    const uint32_t tuned = MakeTexture(1, 1, {kRed});
    ExpectParameters(ParametersOf(tuned), CurrentTextureParameters());

    // An image takes a copy of the set in force when it is read; a change to that
    // copy tunes its own upload and nothing after it.
    ImageData image;
    ExpectParameters(image.textureParameters, CurrentTextureParameters());
    image.compression = 1;
    image.textureWidth = image.fullWidth = 1;
    image.textureHeight = image.fullHeight = 1;
    image.pixels = PixelBytes({kGreen});
    // This set differs from the current one in the min filter and both wraps, so the read-back
    // below can tell which set was applied.
    image.textureParameters = {GL_NEAREST, GL_LINEAR, 0, 0, GL_CLAMP_TO_EDGE, GL_REPEAT};
    const TextureParameters before = CurrentTextureParameters();
    std::unique_ptr<Bitmap> bitmap = Bitmap::FromImageData(image);
    ASSERT_NE(bitmap->GetTexture(), 0u);
    ExpectParameters(ParametersOf(bitmap->GetTexture()), image.textureParameters);
    ExpectParameters(CurrentTextureParameters(), before);
    DeleteTexture(plain);
    DeleteTexture(tuned);
}

// When a texture name is passed in, the upload fills that name and returns it rather than
// generating a new one.
TEST_F(TextureUploads, AGivenTextureNameIsFilledInsteadOfANewOne)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    const std::vector<uint8_t> bytes = PixelBytes(Filled(4, kGreen));
    EXPECT_EQ(UploadTexture(bytes.data(), 2, 2, name, 1, static_cast<int64_t>(bytes.size())), name);
    int32_t w = 0, h = 0;
    EXPECT_EQ(ReadTexture(name, w, h), Filled(4, kGreen));
    EXPECT_EQ(w, 2);
    DeleteTexture(name);
}

// Suppression skips the hook without removing it, so calls resume once it is lifted; passing
// nullptr removes the hook itself.
TEST_F(TextureUploads, TheHookRunsAfterEachUploadUnlessSuppressed)
{
    gHookCalls = 0;
    SetUploadHook(CountHook);
    const uint32_t first = MakeTexture(1, 1, {kRed});
    EXPECT_EQ(gHookCalls, 1);
    SetUploadHookSuppressed(true);
    const uint32_t second = MakeTexture(1, 1, {kRed});
    EXPECT_EQ(gHookCalls, 1);
    SetUploadHookSuppressed(false);
    const uint32_t third = MakeTexture(1, 1, {kRed});
    EXPECT_EQ(gHookCalls, 2);
    SetUploadHook(nullptr);
    const uint32_t fourth = MakeTexture(1, 1, {kRed});
    EXPECT_EQ(gHookCalls, 2);
    for (uint32_t t : {first, second, third, fourth})
        DeleteTexture(t);
}

// The stored pixels (10 x 6) were cut from a 20 x 12 image at (3, 2): left column
// red, top row green, the rest blue. A mirrored draw stays inside the full frame.
TEST_F(BitmapDrawing, DrawKeepsAMirroredImageInsideItsFullFrame)
{
    // A 10 x 6 block: column 0 is red in every row, including the corner, and columns 1 to 9 of
    // row 0 are green.
    std::vector<Rgba> texels(60, kBlue);
    for (int32_t x = 1; x < 10; x++)
        texels[x] = kGreen;
    for (int32_t y = 0; y < 6; y++)
        texels[y * 10] = kRed;
    Bitmap bitmap(MakeTexture(10, 6, texels));
    // Offset (3, 2) inside a 20 x 12 full frame.
    bitmap.SetPlacement(3, 2, 20, 12);
    struct Case
    {
        int32_t flip;
        int32_t left, top; // where the stored pixels land for a draw at (100, 50)
        int32_t redColumn, greenRow;
    } cases[] = {
        {0, 103, 52, 103, 52},
        {1, 107, 52, 116, 52}, // x + full width - width - offset x = x + 7
        {2, 103, 54, 103, 59},
        {3, 107, 54, 116, 59},
    };
    // Flag 2 puts y at 50 + 12 - 6 - 2 = 54 and moves the green row to 54 + 5 = 59; flag 3 mirrors
    // both ways, so red lands at 107 + 9 = 116.
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip);
        Clear();
        bitmap.Draw(100, 50, c.flip);
        const CanvasArea area(90, 40, 50, 40);
        EXPECT_EQ(area.Drawn(), (PixelBox{c.left, c.top, c.left + 10, c.top + 6}));
        // The middle row never holds green, so the column at the opposite edge from red must be
        // blue.
        const int32_t middleRow = c.top + 3, otherColumn = c.redColumn == c.left ? c.left + 9 : c.left;
        EXPECT_EQ(area.At(c.redColumn, middleRow), kRed);
        EXPECT_EQ(area.At(otherColumn, middleRow), kBlue);
        EXPECT_EQ(area.At(c.left + 5, c.greenRow), kGreen);
        EXPECT_EQ(area.At(c.left + 5, c.greenRow == c.top ? c.top + 5 : c.top), kBlue);
        float x = 0, y = 0;
        // PlacementFor must give the same top-left corner the draw used.
        bitmap.PlacementFor(100, 50, c.flip, x, y);
        EXPECT_EQ(x, static_cast<float>(c.left));
        EXPECT_EQ(y, static_cast<float>(c.top));
    }
}

namespace
{
// Expected pixels as text, one character per pixel: R G B W for the colours,
// '.' for the background. The rows are checked with a one-pixel background border.
void ExpectPixelsAt(int32_t left, int32_t top, const std::vector<std::string> &rows)
{
    // The width is taken from rows[0], so all rows must be the same length; any character other
    // than R, G, B or W also expects the background.
    const int32_t width = static_cast<int32_t>(rows[0].size()), height = static_cast<int32_t>(rows.size());
    const CanvasArea area(left - 1, top - 1, width + 2, height + 2);
    for (int32_t y = -1; y <= height; y++)
        for (int32_t x = -1; x <= width; x++)
        {
            const char code = (y < 0 || y >= height || x < 0 || x >= width) ? '.' : rows[y][x];
            const Rgba expected = code == 'R'   ? kRed
                                  : code == 'G' ? kGreen
                                  : code == 'B' ? kBlue
                                  : code == 'W' ? kWhite
                                                : kBackground;
            EXPECT_EQ(area.At(left + x, top + y), expected) << "at " << x << ", " << y;
        }
}
} // namespace

// A 4 x 4 texture of quadrants: red top left, green top right, blue bottom left,
// white bottom right.
TEST_F(TextureFamily, FlagsChooseTheRegionAndTheMirroring)
{
    // Quadrants of 2 x 2 texels each.
    std::vector<Rgba> texels(16);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++)
            texels[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
    Bitmap bitmap(MakeTexture(4, 4, texels));
    // Flags 2 and 3 draw the whole 4 x 4 texture even though the region given is 2 x 2, while
    // flags 4 and -1 draw nothing at all.
    struct Case
    {
        const char *what;
        int32_t flags;
        float regionW, regionH;
        std::vector<std::string> pixels;
    } cases[] = {
        {"a region is the top-left part", 0, 3, 2, {"RRG", "RRG"}},
        {"flag 1 mirrors the region", 1, 3, 2, {"GRR", "GRR"}},
        {"flag 2 mirrors the whole texture top-bottom", 2, 2, 2, {"BBWW", "BBWW", "RRGG", "RRGG"}},
        {"flag 3 mirrors it both ways", 3, 2, 2, {"WWBB", "WWBB", "GGRR", "GGRR"}},
        {"other flags draw nothing", 4, 4, 4, {"....", "....", "....", "...."}},
        {"other flags draw nothing", -1, 4, 4, {"....", "....", "....", "...."}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Clear();
        DrawRegion(bitmap.GetTexture(), c.regionW, c.regionH, 100, 50, c.flags);
        ExpectPixelsAt(100, 50, c.pixels);
    }

    // Scaled, the top-left region fills the destination alone.
    Clear();
    // The 2 x 2 red quadrant stretched to 16 x 16 at (20, 20), so the box ends at 36 and the far
    // corner (35, 35) is still red.
    DrawScaledRegion(bitmap.GetTexture(), 2, 2, 20, 20, 16, 16, 0);
    const CanvasArea area(0, 0, 80, 80);
    EXPECT_EQ(area.Drawn(), (PixelBox{20, 20, 36, 36}));
    EXPECT_EQ(area.At(35, 35), kRed);

    // The bitmap's own region calls start at its offset.
    bitmap.SetPlacement(5, 7, 20, 20);
    Clear();
    bitmap.DrawRegion(2, 1, 200, 20, 0);
    ExpectPixelsAt(205, 27, {"RR"});
    Clear();
    bitmap.DrawScaledRegion(2, 2, 200, 20, 13, 15, 0); // destination (13 - 5) x (15 - 7)
    // 205 + 8 = 213 and 27 + 8 = 35, since the offset is added to the position before the size is
    // taken.
    EXPECT_EQ(CanvasArea(190, 10, 40, 40).Drawn(), (PixelBox{205, 27, 213, 35}));
}

TEST_F(TextureFamily, TintMultipliesTheTexelsAndDrawIsUntinted)
{
    Bitmap white(MakeTexture(2, 2, Filled(4, kWhite)));
    // White times (1, 0.5, 0, 1) gives red 255, green 127.5 (which may round to either side, hence
    // the tolerance of 1) and blue 0.
    DrawTintedTexture(white.GetTexture(), Tint{1.0f, 0.5f, 0.0f, 1.0f}, 50, 50, 0);
    const Rgba tinted = ReadCanvas(51, 51);
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 1);
    EXPECT_EQ(tinted.b, 0);
    DrawTintedRegion(white.GetTexture(), Tint{0.0f, 1.0f, 0.0f, 1.0f}, 1, 1, 60, 50, 0);
    ExpectPixelsAt(60, 50, {"G"});

    // The current colour is set to blue, yet Draw still gives white, so Draw does not take the
    // current GL colour.
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    white.Draw(70, 50, 0);
    EXPECT_EQ(ReadCanvas(70, 50), kWhite);
}

TEST_F(TextureFamily, AZeroScaleOrNoTextureDrawsNothing)
{
    Bitmap white(MakeTexture(2, 2, Filled(4, kWhite)));
    const uint32_t t = white.GetTexture();
    // A zero scale on either axis, a zero destination width, texture 0 and a default-constructed
    // Bitmap each leave the whole 480 x 360 canvas untouched.
    DrawScaledRotated(t, 0, 0, 50, 50, 0.0f, 1.0f, 0.0f, 0);
    DrawScaledRotated(t, 0, 0, 50, 50, 1.0f, 0.0f, 30.0f, 0);
    DrawTintedScaledRotated(t, Tint{}, 1, 1, 50, 50, 0.0f, 0.0f, 0.0f, 2);
    DrawScaledRegion(t, 2, 2, 50, 50, 0, 16, 0);
    DrawTexture(0, 50, 50, 0);
    Bitmap().Draw(50, 50, 0);
    EXPECT_TRUE(CanvasArea(0, 0, 480, 360).Drawn().Empty());

    // Scale 2 by 1 makes the 2 x 2 texture cover 4 x 2 pixels starting at (50, 50).
    DrawScaledRotated(t, 0, 0, 50, 50, 2.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(CanvasArea(0, 0, 480, 360).Drawn(), (PixelBox{50, 50, 54, 52}));
}

// 8 x 8, top row red, the rest blue.
TEST_F(TextureFamily, RotationTurnsAboutThePivot)
{
    std::vector<Rgba> texels(64, kBlue);
    std::fill(texels.begin(), texels.begin() + 8, kRed);
    Bitmap bitmap(MakeTexture(8, 8, texels));

    // A quarter turn about the centre keeps the square in place; the top row
    // becomes the right column (y grows downward, so positive angles turn clockwise).
    bitmap.DrawRotated(200, 100, 90.0f, 0);
    CanvasArea area(180, 80, 40, 40);
    EXPECT_EQ(area.Drawn(), (PixelBox{200, 100, 208, 108}));
    EXPECT_EQ(area.At(207, 103), kRed);
    EXPECT_EQ(area.At(203, 100), kBlue);

    // About the top-left corner it swings left of the position.
    Clear();
    // Turning clockwise about (200, 100) sends the texture's x axis downward and its y axis
    // leftward, so the square covers x 192 to 200 and the red row becomes column 199.
    DrawRotated(bitmap.GetTexture(), 0, 0, 200, 100, 90.0f, 0);
    area = CanvasArea(180, 80, 40, 40);
    EXPECT_EQ(area.Drawn(), (PixelBox{192, 100, 200, 108}));
    EXPECT_EQ(area.At(199, 104), kRed);
    EXPECT_EQ(area.At(192, 104), kBlue);
}

TEST_F(TextureFamily, RectanglesDrawUntexturedAndLeaveTexturingOnAndTheColourWhite)
{
    // A red texture stays bound: a rectangle drawn textured would come out tinted red.
    Bitmap red(MakeTexture(1, 1, {kRed}));
    // Run once with texturing on and once with it off; both runs must end with texturing on and
    // the colour white.
    for (bool texturing : {true, false})
    {
        SCOPED_TRACE(texturing ? "texturing was on" : "texturing was off");
        if (texturing)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, red.GetTexture());
        Clear();
        DrawFilledRect(10, 10, 30, 20, Tint{0.0f, 1.0f, 0.0f, 1.0f});
        EXPECT_EQ(CanvasArea(0, 0, 80, 80).Drawn(), (PixelBox{10, 10, 30, 20}));
        EXPECT_EQ(ReadCanvas(20, 15), kGreen);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        GLfloat colour[4] = {};
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>({1, 1, 1, 1}));

        // DrawFilledRect has just turned texturing on, so it is switched off again for the
        // outlined case.
        if (!texturing)
            glDisable(GL_TEXTURE_2D);
        Clear();
        // Half-pixel coordinates put the one-pixel edges on rows and columns 10 and 40, where the
        // blue is read back.
        DrawOutlinedRect(40.5f, 10.5f, 60.5f, 30.5f, 1.0f, Tint{0.0f, 0.0f, 1.0f, 1.0f});
        EXPECT_EQ(ReadCanvas(50, 10), kBlue);
        EXPECT_EQ(ReadCanvas(40, 20), kBlue);
        EXPECT_EQ(ReadCanvas(50, 20), kBackground) << "outlined, not filled";
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>({1, 1, 1, 1}));
    }
}

TEST_F(BitmapDrawing, AWrappedTextureGivesItsSizesAndIsDeletedOnlyWhenOwned)
{
    const uint32_t owned = MakeTexture(5, 3, Filled(15, kRed));
    const uint32_t borrowed = MakeTexture(2, 4, Filled(8, kRed));
    {
        // The bitmap takes its sizes from the texture: the full frame equals the texture and the
        // offset is (0, 0).
        Bitmap bitmap(owned);
        EXPECT_EQ(bitmap.GetWidth(), 5);
        EXPECT_EQ(bitmap.GetHeight(), 3);
        EXPECT_EQ(bitmap.GetFullWidth(), 5);
        EXPECT_EQ(bitmap.GetFullHeight(), 3);
        EXPECT_EQ(bitmap.GetOffsetX(), 0);
        EXPECT_EQ(bitmap.GetOffsetY(), 0);
        bitmap.ReplaceTexture(borrowed, false);
        EXPECT_FALSE(glIsTexture(owned));
        EXPECT_EQ(bitmap.GetWidth(), 2);
        EXPECT_EQ(bitmap.GetHeight(), 4);
    }
    EXPECT_TRUE(glIsTexture(borrowed));
    DeleteTexture(borrowed);

    Bitmap points;
    // A negative count gives no points, and SetPoint with index 2 or -1 is out of range for two
    // points, so it changes nothing.
    points.AllocatePoints(-2);
    EXPECT_EQ(points.GetPointCount(), 0);
    points.AllocatePoints(2);
    points.SetPoint(1, 5, -6);
    points.SetPoint(2, 9, 9);
    points.SetPoint(-1, 9, 9);
    EXPECT_EQ(points.GetPointCount(), 2);
    EXPECT_EQ(points.GetPoint(1).first, 5);
    EXPECT_EQ(points.GetPoint(1).second, -6);
    // Index 0 was allocated but never set, while 2 and -1 are out of range; all three read back as
    // (0, 0).
    for (int32_t index : {0, 2, -1})
    {
        EXPECT_EQ(points.GetPoint(index).first, 0) << index;
        EXPECT_EQ(points.GetPoint(index).second, 0) << index;
    }
}

TEST_F(BitmapDrawing, AnImageBecomesABitmapWithItsPlacementAndHitPoints)
{
    ImageData image;
    image.compression = 1;
    image.textureWidth = 2;
    image.textureHeight = 1;
    image.fullWidth = 8;
    image.fullHeight = 6;
    image.offsetX = 5;
    image.offsetY = 4;
    image.pixels = PixelBytes({kRed, kGreen});
    image.hitboxes = {{1, 2, 3, 4}, {0xFFFF, 0x8000, 7, 0}};
    std::unique_ptr<Bitmap> bitmap = Bitmap::FromImageData(image);
    ASSERT_NE(bitmap->GetTexture(), 0u);
    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 1);
    EXPECT_EQ(bitmap->GetFullWidth(), 8);
    EXPECT_EQ(bitmap->GetFullHeight(), 6);
    EXPECT_EQ(bitmap->GetOffsetX(), 5);
    EXPECT_EQ(bitmap->GetOffsetY(), 4);
    // Each point is the two little-endian words stored for it, read back signed.
    ASSERT_EQ(bitmap->GetPointCount(), 2);
    EXPECT_EQ(bitmap->GetPoint(0).first, 0x00020001);
    EXPECT_EQ(bitmap->GetPoint(0).second, 0x00040003);
    EXPECT_EQ(bitmap->GetPoint(1).first, static_cast<int32_t>(0x8000FFFFu));
    EXPECT_EQ(bitmap->GetPoint(1).second, 7);
    // At (100, 100) with no flip, the stored pixels land at the offset, (105, 104).
    bitmap->Draw(100, 100, 0);
    ExpectPixelsAt(105, 104, {"RG"});

    // Code 2 makes no texture, and the bitmap then keeps none of the image's points either.
    image.compression = 2;
    std::unique_ptr<Bitmap> failed = Bitmap::FromImageData(image);
    EXPECT_EQ(failed->GetTexture(), 0u);
    EXPECT_EQ(failed->GetPointCount(), 0);
}

TEST_F(BitmapDrawing, AFileLoadsWithItsRowsTopFirstAndAMissingFileGivesNoTexture)
{
    // The process id in the name keeps test runs going at the same time from writing the same
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zx-bitmap-" + std::to_string(getpid()) + ".png")).string();
    // The texel with alpha 128 checks that the colour comes back unchanged, not multiplied by its
    // alpha.
    const std::vector<Rgba> texels = {kRed, kWhite, kGreen, kBlue, Rgba{200, 100, 50, 128}, kWhite};
    {
        // A memory bitmap is used, and the flags are restored afterwards so later bitmaps are not
        // created as memory bitmaps too.
        const int oldFlags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP *image = al_create_bitmap(3, 2);
        al_set_new_bitmap_flags(oldFlags);
        ASSERT_NE(image, nullptr);
        // al_put_pixel writes to the current target bitmap, so the target is switched to the image
        // and then switched back.
        ALLEGRO_BITMAP *target = al_get_target_bitmap();
        al_set_target_bitmap(image);
        for (int32_t i = 0; i < 6; i++)
            al_put_pixel(i % 3, i / 3, al_map_rgba(texels[i].r, texels[i].g, texels[i].b, texels[i].a));
        al_set_target_bitmap(target);
        ASSERT_TRUE(al_save_bitmap(path.c_str(), image));
        al_destroy_bitmap(image);
    }
    std::unique_ptr<Bitmap> bitmap = Bitmap::LoadFile(path.c_str());
    // The file can be deleted straight after loading, because the pixels are already in the
    // texture.
    std::remove(path.c_str());
    ASSERT_NE(bitmap->GetTexture(), 0u);
    EXPECT_EQ(bitmap->GetWidth(), 3);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    int32_t w = 0, h = 0;
    EXPECT_EQ(ReadTexture(bitmap->GetTexture(), w, h), texels) << "straight alpha, rows top first";

    // Both a path that does not exist and a null path give a bitmap with no texture and width 0.
    for (const char *missing : {"Data/NoSuchImage.png", static_cast<const char *>(nullptr)})
    {
        std::unique_ptr<Bitmap> none = Bitmap::LoadFile(missing);
        EXPECT_EQ(none->GetTexture(), 0u);
        EXPECT_EQ(none->GetWidth(), 0);
    }
}
