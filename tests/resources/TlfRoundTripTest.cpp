// Archives written by our writer and read back through a file: every lump type
// comes back as it was stored, and what was read outlives the archive.
#include "TlfFixtures.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

using testing::HasSubstr;

namespace
{
// Each test gets its own fixture and so a fresh manager. Because it derives from TlfTest, every
// test here also fails if a read leaves a log section open.
class TlfRoundTripTest : public TlfTest
{
  protected:
    // The manager each test opens, either from a file through Open or from a built buffer through
    // OpenFromMemory.
    TindleLumpManager mManager;
};

// Checks every field the writer stores, then each hitbox edge by edge. The hitbox count is
// asserted first, so the loop never indexes past the end of either vector.
void ExpectSameImage(const ImageData &read, const ImageData &stored)
{
    EXPECT_EQ(read.compression, stored.compression);
    EXPECT_EQ(read.fullWidth, stored.fullWidth);
    EXPECT_EQ(read.fullHeight, stored.fullHeight);
    EXPECT_EQ(read.offsetX, stored.offsetX);
    EXPECT_EQ(read.offsetY, stored.offsetY);
    EXPECT_EQ(read.textureWidth, stored.textureWidth);
    EXPECT_EQ(read.textureHeight, stored.textureHeight);
    EXPECT_EQ(read.pixels, stored.pixels);
    ASSERT_EQ(read.hitboxes.size(), stored.hitboxes.size());
    for (size_t i = 0; i < read.hitboxes.size(); i++)
    {
        EXPECT_EQ(read.hitboxes[i].left, stored.hitboxes[i].left);
        EXPECT_EQ(read.hitboxes[i].top, stored.hitboxes[i].top);
        EXPECT_EQ(read.hitboxes[i].right, stored.hitboxes[i].right);
        EXPECT_EQ(read.hitboxes[i].bottom, stored.hitboxes[i].bottom);
    }
    // A record fresh from the archive has no texture attached yet; that only comes with an upload.
    EXPECT_EQ(read.existingTexture, 0u);
}

// Every pixel format is held exactly as stored, whatever its size rule; codes
// without an upload are kept too (the upload refuses them, not the reader).
TEST_F(TlfRoundTripTest, ImagesOfEveryCompressionCodeReadBackAsStored)
{
    struct Case
    {
        uint8_t code;
        uint32_t width, height, pixelBytes;
    };
    // Each row is code, width, height and byte count. The byte counts differ within code 1, so its
    // two rows still get distinct lump names.
    const Case cases[] = {
        {1, 3, 2, 24},  // raw RGBA, 4 bytes a pixel
        {1, 2, 2, 20},  // trailing bytes beyond the texture are kept
        {2, 4, 4, 5},   // unused code: held, never uploaded
        {3, 4, 4, 8},   // DXT1: 8 bytes a 4 x 4 block
        {4, 8, 4, 16},  // DXT1 with alpha
        {5, 4, 8, 32},  // DXT3: 16 bytes a block
        {6, 5, 5, 64},  // DXT5, partial blocks round up
        {7, 16, 16, 4}, // one colour for any size
        {9, 1, 1, 3},   // unknown code: held for the upload to refuse
    };
    TlfWriter writer;
    for (const Case &c : cases)
    {
        // For example code 3 with 8 bytes gives "Image3_8". Names must be unique, because AddLump
        // refuses a duplicate.
        std::string name = "Image" + std::to_string(c.code) + "_" + std::to_string(c.pixelBytes);
        // ASSERT rather than EXPECT: a refused lump would only show up later as a confusing failed
        // lookup.
        ASSERT_TRUE(writer.AddLump(name, EncodeImageLump(SampleImage(c.code, c.width, c.height, c.pixelBytes))));
    }
    ScopedFile file("images.tlf");
    // Written to a real file so the Open path is exercised, not just OpenFromMemory.
    ASSERT_TRUE(writer.WriteFile(file.CPath()));
    mManager.Open(file.CPath());
    ASSERT_TRUE(mManager.IsOpen());

    // The same name and the same SampleImage arguments are rebuilt here. SampleImage is
    // deterministic, so the rebuilt image equals the stored one.
    for (const Case &c : cases)
    {
        std::string name = "Image" + std::to_string(c.code) + "_" + std::to_string(c.pixelBytes);
        SCOPED_TRACE(name);
        std::string err;
        std::unique_ptr<ImageData> image;
        // A good image read prints nothing at all, so any text on stderr fails the test.
        err = CaptureStderrOf([&] { image = mManager.ReadImageData(name.c_str()); });
        EXPECT_EQ(err, "");
        ASSERT_NE(image, nullptr);
        ExpectSameImage(*image, SampleImage(c.code, c.width, c.height, c.pixelBytes));
    }
}

// Compression code 0 is reported by lump name, yet the reader still returns a record, with every
// field empty or zero, rather than null.
TEST_F(TlfRoundTripTest, CompressionZeroGivesAnEmptyRecord)
{
    TlfWriter writer;
    writer.AddLump("Broken", EncodeImageLump(SampleImage(0, 2, 2, 16)));
    mManager.OpenFromMemory("zero.tlf", writer.Build());
    std::unique_ptr<ImageData> image;
    std::string err = CaptureStderrOf([&] { image = mManager.ReadImageData("Broken"); });
    EXPECT_EQ(err, "Compression error in Broken\n");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->compression, 0);
    EXPECT_TRUE(image->pixels.empty());
    EXPECT_TRUE(image->hitboxes.empty());
    // One sum covers all four sizes, which are compared as unsigned values here.
    EXPECT_EQ(image->fullWidth + image->fullHeight + image->textureWidth + image->textureHeight, 0u);
}

TEST_F(TlfRoundTripTest, ImageCarriesACopyOfTheCurrentTextureParameters)
{
    // The parameters are process-wide, so they are saved and later put back for the other tests.
    TextureParameters saved = CurrentTextureParameters();
    // Six distinct values, so a mix-up between any two fields shows. They are set in the field
    // order checked below.
    CurrentTextureParameters() = {1, 2, 3, 4, 5, 6};
    TlfWriter writer;
    writer.AddLump("Pic", EncodeImageLump(SampleImage(1, 1, 1, 4)));
    mManager.OpenFromMemory("params.tlf", writer.Build());
    // The read takes a copy of whatever parameters are current at that moment.
    std::unique_ptr<ImageData> image = mManager.ReadImageData("Pic");
    // Restored before any assertion, because a failing ASSERT returns early and would skip the
    // restore.
    CurrentTextureParameters() = saved;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->textureParameters.minFilter, 1);
    EXPECT_EQ(image->textureParameters.magFilter, 2);
    EXPECT_EQ(image->textureParameters.baseLevel, 3);
    EXPECT_EQ(image->textureParameters.maxLevel, 4);
    EXPECT_EQ(image->textureParameters.wrapS, 5);
    EXPECT_EQ(image->textureParameters.wrapT, 6);
}

TEST_F(TlfRoundTripTest, PaletteReadsBaseColoursAndVariantsAsFractions)
{
    TlfWriter writer;
    writer.AddLump("Hero", EncodePaletteLump(SamplePalette()));
    ScopedFile file("palette.tlf");
    ASSERT_TRUE(writer.WriteFile(file.CPath()));
    mManager.Open(file.CPath());

    std::unique_ptr<PaletteData> palette;
    std::string err = CaptureStderrOf([&] { palette = mManager.ReadPaletteData("Hero"); });
    // This section is always visible.
    EXPECT_THAT(err, HasSubstr("Loading Palette Data Hero\n"));
    // The count reported is that of the base colours, 2 in SamplePalette.
    EXPECT_THAT(err, HasSubstr("Read out 2 colors\n"));
    ASSERT_NE(palette, nullptr);
    PaletteData expected = SamplePalette();
    ASSERT_EQ(palette->baseColours.size(), 2u);
    // Exact float equality holds because the expected value comes from the same 128 / 255.0f
    // expression as the stored one.
    EXPECT_EQ(palette->baseColours[1].green, 128 / 255.0f);
    EXPECT_EQ(palette->baseColours[1].alpha, 1.0f);
    ASSERT_EQ(palette->variants.size(), 2u);
    for (size_t v = 0; v < 2; v++)
    {
        EXPECT_EQ(palette->variants[v].name, expected.variants[v].name);
        ASSERT_EQ(palette->variants[v].colours.size(), 2u);
        for (size_t i = 0; i < 2; i++)
        {
            const PaletteColour &got = palette->variants[v].colours[i];
            const PaletteColour &want = expected.variants[v].colours[i];
            EXPECT_EQ(got.red, want.red);
            EXPECT_EQ(got.green, want.green);
            EXPECT_EQ(got.blue, want.blue);
            // Every sample alpha is 1.0, so a fixed constant is the expectation.
            EXPECT_EQ(got.alpha, 1.0f);
        }
    }
}

// Without base colours no variant can exist, but the variants' names are still
// consumed: the lump behind them is read to its end.
TEST_F(TlfRoundTripTest, PaletteWithoutColoursKeepsNoVariants)
{
    // Two named variants with no colours, and no base colours at all.
    PaletteData empty;
    empty.variants = {{"Ghost", {}}, {"Shade", {}}};
    TlfWriter writer;
    writer.AddLump("Empty", EncodePaletteLump(empty));
    mManager.OpenFromMemory("empty-palette.tlf", writer.Build());
    std::unique_ptr<PaletteData> palette;
    CaptureStderrOf([&] { palette = mManager.ReadPaletteData("Empty"); });
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->baseColours.empty());
    EXPECT_TRUE(palette->variants.empty());
    // "Empty" is the archive's only lump, so the end of the lump is the end of the file. A
    // remaining count of 0 proves the variant names were read through.
    EXPECT_EQ(mManager.GetFile().GetRemaining(), 0u);
}

TEST_F(TlfRoundTripTest, ScriptsReadByIndexWithTheirScriptPaths)
{
    // The second source holds an embedded NUL; its explicit length of 12 keeps it. The third is
    // empty. Both checks fail unless the source is read by its stored length rather than up to a
    // NUL.
    const std::string sources[] = {"return 1\n", std::string("print('a\0b')", 12), ""};
    TlfWriter writer;
    writer.AddLump("Enemies/Bat/CConstructor.lua", EncodeScriptLump(sources[0], "LUA"));
    // The second argument differs for each lump, including non-printable bytes and an empty
    // string. Nothing read back depends on it.
    writer.AddLump("SetupFuncs.lua", EncodeScriptLump(sources[1], "\x01\x02 any"));
    writer.AddLump("Startup.lua", EncodeScriptLump(sources[2], ""));
    ScopedFile file("scripts.tlf");
    ASSERT_TRUE(writer.WriteFile(file.CPath()));
    mManager.Open(file.CPath());

    // Each expected path is the lump name with "Data/Scripts/" in front.
    const char *paths[] = {"Data/Scripts/Enemies/Bat/CConstructor.lua", "Data/Scripts/SetupFuncs.lua",
                           "Data/Scripts/Startup.lua"};
    // Indices follow the writer's sorted order, which here matches the order added: "E" sorts
    // before "S", and "Se" before "St".
    for (int32_t i = 0; i < 3; i++)
    {
        std::unique_ptr<TarballScript> script = mManager.ReadTarballScript(i);
        ASSERT_NE(script, nullptr) << i;
        EXPECT_EQ(script->path, paths[i]);
        EXPECT_EQ(script->source, sources[i]);
        EXPECT_TRUE(script->compiled.empty());
    }
    // An index one past the last entry and a negative index both give null.
    EXPECT_EQ(mManager.ReadTarballScript(3), nullptr);
    EXPECT_EQ(mManager.ReadTarballScript(-1), nullptr);
}

TEST_F(TlfRoundTripTest, RecordsOutliveTheArchive)
{
    ImageData stored = SampleImage(1, 2, 1, 8);
    TlfWriter writer;
    writer.AddLump("Pic", EncodeImageLump(stored));
    writer.AddLump("Pal", EncodePaletteLump(SamplePalette()));
    writer.AddLump("Run.lua", EncodeScriptLump("x = 1", "LUA"));
    mManager.OpenFromMemory("outlive.tlf", writer.Build());
    std::unique_ptr<ImageData> image = mManager.ReadImageData("Pic");
    std::unique_ptr<PaletteData> palette;
    CaptureStderrOf([&] { palette = mManager.ReadPaletteData("Pal"); });
    // FindLump supplies the index that ReadTarballScript takes.
    std::unique_ptr<TarballScript> script = mManager.ReadTarballScript(mManager.FindLump("Run.lua"));
    // The first archive is closed and another one, with an empty directory, is opened in its
    // place. The records checked below must therefore hold their own data.
    mManager.Close();
    mManager.OpenFromMemory("other.tlf", RawArchive({}));

    ASSERT_NE(image, nullptr);
    ExpectSameImage(*image, stored);
    ASSERT_NE(palette, nullptr);
    // "Toxic" is SamplePalette's second variant.
    EXPECT_EQ(palette->variants[1].name, "Toxic");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->source, "x = 1");
}

TEST_F(TlfRoundTripTest, WriterSortsRefusesDuplicatesAndIsDeterministic)
{
    TlfWriter a;
    EXPECT_TRUE(a.AddLump("b", TagOnly("X")));
    EXPECT_TRUE(a.AddLump("a", TagOnly("Y")));
    // The same name twice is refused, whatever the body.
    EXPECT_FALSE(a.AddLump("a", TagOnly("Z")));
    // 256 characters is refused and 255 accepted, matching the one-byte name length that
    // RawArchive also writes.
    EXPECT_FALSE(a.AddLump(std::string(256, 'n'), TagOnly("Z")));
    EXPECT_TRUE(a.AddLump(std::string(255, 'n'), TagOnly("Z")));
    // The same three lumps in reverse order. The equal builds below show that sorting makes the
    // output independent of insertion order.
    TlfWriter b;
    b.AddLump(std::string(255, 'n'), TagOnly("Z"));
    b.AddLump("a", TagOnly("Y"));
    b.AddLump("b", TagOnly("X"));
    EXPECT_EQ(a.Build(), b.Build());

    mManager.OpenFromMemory("sorted.tlf", a.Build());
    ASSERT_EQ(mManager.EntryCount(), 3u);
    // "a" sorts first, ahead of "b" and the run of "n" characters.
    EXPECT_EQ(mManager.GetEntry(0)->name, "a");
    // SeekToLump checks both the name and the body's tag.
    EXPECT_TRUE(mManager.SeekToLump("a", "Y"));
    EXPECT_TRUE(mManager.SeekToLump("b", "X"));
    EXPECT_TRUE(mManager.SeekToLump(std::string(255, 'n').c_str(), "Z"));
}
} // namespace
