// Palette variants drawn through the swap shader, read back from the canvas.
#include "resources/Palette.h"

#include "BitmapCanvas.h"
#include "resources/Bitmap.h"
#include "resources/LumpEncoding.h"
#include "resources/TextureDraw.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"
#include "scripting/ScriptWorld.h"

#include <gmock/gmock.h>

#ifndef GL_CURRENT_PROGRAM
#define GL_CURRENT_PROGRAM 0x8B8D
#endif

namespace
{
PaletteColour ColourOf(const Rgba &c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

constexpr Rgba kYellow{255, 255, 0, 255}, kCyan{0, 255, 255, 255}, kDark{10, 20, 30, 255}, kBrown{200, 100, 50, 255},
    kNearRed{254, 0, 0, 255};

class PaletteSwap : public CanvasTest
{
  protected:
    uint32_t CurrentProgram() const
    {
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(static_cast<uint32_t>(program), mWorld->Display().GetCurrentProgram());
        return static_cast<uint32_t>(program);
    }

    uint32_t SwapProgram() const { return mWorld->Display().GetProgram("XPaletteSwap"); }

    // Draws the texels of a one-row texture 8 x 8 pixels each at (8, 8), and reads
    // each one back from its middle.
    std::vector<Rgba> DrawRow(const Bitmap &row)
    {
        Clear();
        DrawScaledRegion(row.GetTexture(), static_cast<float>(row.GetWidth()), 1, 8, 8,
                         static_cast<float>(row.GetWidth() * 8), 8, 0);
        const CanvasArea area(8, 8, row.GetWidth() * 8, 8);
        std::vector<Rgba> shown;
        for (int32_t i = 0; i < row.GetWidth(); i++)
            shown.push_back(area.At(8 + i * 8 + 4, 12));
        return shown;
    }
};

// Base colours red, green and a dark blue-grey; two variants.
Palette ThreeColourPalette()
{
    Palette palette;
    palette.SetColourCount(3);
    palette.SetBaseColour(0, ColourOf(kRed));
    palette.SetBaseColour(1, ColourOf(kGreen));
    palette.SetBaseColour(2, ColourOf(kDark));
    palette.SetBaseColour(3, ColourOf(kWhite)); // out of range: ignored
    palette.AddVariant("Alt");
    palette.AddVariant("Night");
    palette.SetVariantColour("Alt", 0, ColourOf(kYellow));
    palette.SetVariantColour("Alt", 1, ColourOf(kCyan));
    palette.SetVariantColour("Alt", 2, ColourOf(kBrown));
    palette.SetVariantColour("Alt", 3, ColourOf(kBlack)); // out of range: ignored
    for (int32_t i = 0; i < 3; i++)
        palette.SetVariantColour("Night", i, ColourOf(kBlack));
    palette.SetVariantColour("Nobody", 0, ColourOf(kBlack)); // no such variant: ignored
    return palette;
}
} // namespace

// The row holds the three base colours, a colour that is not in the palette, a
// near miss of red, white, and a transparent red texel.
TEST_F(PaletteSwap, AVariantSwapsExactlyTheBaseColoursAndNothingElse)
{
    Palette palette = ThreeColourPalette();
    const Bitmap row(MakeTexture(7, 1, {kRed, kGreen, kBlue, kDark, kNearRed, kWhite, Rgba{255, 0, 0, 0}}));
    const std::vector<Rgba> original = {kRed, kGreen, kBlue, kDark, kNearRed, kWhite, kBackground};
    EXPECT_EQ(DrawRow(row), original);

    ASSERT_TRUE(palette.ApplyVariant("Alt"));
    EXPECT_EQ(CurrentProgram(), SwapProgram());
    EXPECT_EQ(DrawRow(row), (std::vector<Rgba>{kYellow, kCyan, kBlue, kBrown, kNearRed, kWhite, kBackground}));

    // Any variant is found by name, not only the one last used.
    ASSERT_TRUE(palette.ApplyVariant("Night"));
    EXPECT_EQ(DrawRow(row), (std::vector<Rgba>{kBlack, kBlack, kBlue, kBlack, kNearRed, kWhite, kBackground}));

    Palette::ReleaseVariant();
    EXPECT_EQ(CurrentProgram(), 0u);
    EXPECT_EQ(DrawRow(row), original);
}

TEST_F(PaletteSwap, AMissingVariantChangesNothingAndReleaseLeavesNoProgram)
{
    Palette palette = ThreeColourPalette();
    const Bitmap row(MakeTexture(1, 1, {kRed}));
    EXPECT_FALSE(palette.ApplyVariant("Day"));
    EXPECT_FALSE(palette.ApplyVariant(nullptr));
    EXPECT_EQ(CurrentProgram(), 0u);
    EXPECT_EQ(DrawRow(row), std::vector<Rgba>{kRed}) << "fixed-function drawing stays in force";

    ASSERT_TRUE(palette.ApplyVariant("Alt"));
    EXPECT_FALSE(palette.ApplyVariant("Day"));
    EXPECT_EQ(CurrentProgram(), SwapProgram()) << "a failed apply changes nothing";
    Palette::ReleaseVariant();
    EXPECT_EQ(CurrentProgram(), 0u);
    Palette::ReleaseVariant();
    EXPECT_EQ(CurrentProgram(), 0u);

    // A new colour count discards the variants; with no colours nothing can be added.
    palette.SetColourCount(2);
    EXPECT_FALSE(palette.HasVariant("Alt"));
    EXPECT_FALSE(palette.ApplyVariant("Alt"));
    palette.SetColourCount(0);
    palette.AddVariant("Alt");
    EXPECT_FALSE(palette.HasVariant("Alt"));
    EXPECT_EQ(CurrentProgram(), 0u);
}

// Base colour i is (i, 0, 0); every variant colour is green. Index 129 lies past
// what the shader takes.
TEST_F(PaletteSwap, OnlyTheFirst128ColoursTakePart)
{
    Palette palette;
    palette.SetColourCount(130);
    palette.AddVariant("Green");
    for (int32_t i = 0; i < 130; i++)
    {
        palette.SetBaseColour(i, ColourOf(Rgba{static_cast<uint8_t>(i), 0, 0, 255}));
        palette.SetVariantColour("Green", i, ColourOf(kGreen));
    }
    const Bitmap row(MakeTexture(3, 1, {Rgba{0, 0, 0, 255}, Rgba{127, 0, 0, 255}, Rgba{129, 0, 0, 255}}));
    while (glGetError() != GL_NO_ERROR)
    {
    }
    ASSERT_TRUE(palette.ApplyVariant("Green"));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(DrawRow(row), (std::vector<Rgba>{kGreen, kGreen, Rgba{129, 0, 0, 255}}));
    Palette::ReleaseVariant();
}

namespace
{
class PaletteScripts : public PaletteSwap
{
  protected:
    void SetUp() override
    {
        PaletteSwap::SetUp();
        mScripts = std::make_unique<ScriptWorld>();
        Global().rLumpManager = &mLumps;
    }

    void TearDown() override
    {
        Global().rLumpManager = nullptr;
        mScripts.reset();
        PaletteSwap::TearDown();
    }

    std::unique_ptr<ScriptWorld> mScripts;
    TindleLumpManager mLumps;
};
} // namespace

// Lump bytes become channels divided by 255.
TEST_F(PaletteScripts, ExtractPaletteRegistersTheLumpAsAPaletteTheShaderUses)
{
    const Rgba sky{0, 128, 255, 255}, gold{255, 200, 0, 255};
    PaletteData data;
    data.baseColours = {ColourOf(kRed), ColourOf(sky)};
    data.variants = {{"Blue", {ColourOf(kBlue), ColourOf(kWhite)}}, {"Gold", {ColourOf(gold), ColourOf(kBlack)}}};
    TlfWriter writer;
    ASSERT_TRUE(writer.AddLump("Pella", EncodePaletteLump(data)));
    mLumps.OpenFromMemory("palettes.tlf", writer.Build());
    ASSERT_TRUE(mLumps.IsOpen());

    // The lump reader logs its own visible section; nothing fails.
    EXPECT_THAT(mScripts->Run("DL_AddPath('Root/Palettes/Test/Pella/')\n"
                              "DL_ExtractPalette('Pella', 'Root/Palettes/Test/Pella/Main')"),
                testing::Not(testing::HasSubstr("Fail")));
    const char *path = "Root/Palettes/Test/Pella/Main";
    ASSERT_EQ(mScripts->Library().GetEntryDeleter(path), DeletePalette);
    auto *palette = static_cast<Palette *>(mScripts->Library().GetEntry(path));
    EXPECT_EQ(palette->GetColourCount(), 2);
    EXPECT_TRUE(palette->HasVariant("Blue"));

    const Bitmap row(MakeTexture(3, 1, {kRed, sky, kGreen}));
    ASSERT_TRUE(palette->ApplyVariant("Gold"));
    EXPECT_EQ(DrawRow(row), (std::vector<Rgba>{gold, kBlack, kGreen}));
    Palette::ReleaseVariant();

    const std::string err = mScripts->Run("DL_ExtractPalette('None', 'Root/Palettes/Test/Pella/None')");
    EXPECT_THAT(err, testing::EndsWith("DL_ExtractPalette:  Failed, no Palette named None found.\n"));
    mScripts->Library().SetBusy(true);
    EXPECT_EQ(mScripts->Library().GetEntry("Root/Palettes/Test/Pella/None"), nullptr);
    mScripts->Library().SetBusy(false);
    EXPECT_EQ(mScripts->Run("DL_ExtractPalette('Pella', 'a', 'b')"),
              "DL_ExtractPalette: Failed, invalid argument list\n");
}
