// DL_LoadBitmap, DL_ExtractBitmap and ALB_SetTextureProperty: scripts putting
// images into the DataLibrary, with a display for the textures.
#include "BitmapCanvas.h"
#include "resources/Bitmap.h"
#include "resources/LumpEncoding.h"
#include "resources/TextureParameters.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"
#include "scripting/ScriptWorld.h"

#include <gmock/gmock.h>

namespace
{
using testing::EndsWith;

// A display, the script families and an open archive built in memory.
class ImageScripts : public CanvasTest
{
  protected:
    // CanvasTest::SetUp runs first so the display and canvas exist before anything uploads; the
    // parameter set is saved after it so TearDown can undo whatever ALB_SetTextureProperty
    // changes, and the global lump manager is pointed at mLumps so the script families read this
    // fixture's archive.
    void SetUp() override
    {
        CanvasTest::SetUp();
        mSavedParameters = CurrentTextureParameters();
        mScripts = std::make_unique<ScriptWorld>();
        Global().rLumpManager = &mLumps;
    }

    void TearDown() override
    {
        // mLumps is a member that dies with the fixture, so the global pointer is cleared before
        // anything else to keep it from outliving the object it names.
        Global().rLumpManager = nullptr;
        // The library deletes its textures while the display still exists.
        mScripts.reset();
        // ALB_SetTextureProperty changes the process-wide set, so it is put back before the next
        // test uploads anything.
        CurrentTextureParameters() = mSavedParameters;
        CanvasTest::TearDown();
    }

    // Build() gives the whole archive as bytes, which the manager opens in place of a file under
    // the given name.
    void OpenArchive(const TlfWriter &writer) { mLumps.OpenFromMemory("images.tlf", writer.Build()); }

    // Gives the entry only when its deleter is DeleteBitmap, so both a missing path and an entry
    // of another kind read as nullptr; the lookups are bracketed by SetBusy(true) and
    // SetBusy(false), as at the other lookups in these tests.
    Bitmap *BitmapAt(const char *path)
    {
        mScripts->Library().SetBusy(true);
        void *entry = mScripts->Library().GetEntry(path);
        const bool isBitmap = mScripts->Library().GetEntryDeleter(path) == DeleteBitmap;
        mScripts->Library().SetBusy(false);
        return entry && isBitmap ? static_cast<Bitmap *>(entry) : nullptr;
    }

    ScriptWorld &Scripts() { return *mScripts; }

    std::unique_ptr<ScriptWorld> mScripts;
    TindleLumpManager mLumps;
    TextureParameters mSavedParameters{};
};

// A raw (compression 1) 2 x 1 image of red then green, sitting at (3, 1) inside a 6 x 4 frame,
// with one hitbox whose four words pack into a single point.
ImageData RawImage()
{
    ImageData image;
    image.compression = 1;
    image.textureWidth = 2;
    image.textureHeight = 1;
    image.fullWidth = 6;
    image.fullHeight = 4;
    image.offsetX = 3;
    image.offsetY = 1;
    image.pixels = PixelBytes({kRed, kGreen});
    image.hitboxes = {{10, 20, 30, 40}};
    return image;
}

} // namespace

TEST_F(ImageScripts, LoadBitmapRegistersTheFileUnderAnExistingHeadingOnly)
{
    EXPECT_EQ(Scripts().Run("DL_AddPath('Root/Images/Test/Menu/')\n"
                            "DL_LoadBitmap('Data/Graphics/Text/MenuAlphabet.png', 'Root/Images/Test/Menu/Strip')"),
              "");
    Bitmap *strip = BitmapAt("Root/Images/Test/Menu/Strip");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->GetTexture(), 0u);
    int32_t fileW = 0, fileH = 0, textureW = 0, textureH = 0;
    const std::vector<Rgba> file = LoadImagePixels("Data/Graphics/Text/MenuAlphabet.png", fileW, fileH);
    // Equal vectors mean the texture holds the pixels Allegro decodes from the file, rows in the
    // same order, and the bitmap's sizes come from that file.
    EXPECT_EQ(ReadTexture(strip->GetTexture(), textureW, textureH), file);
    EXPECT_EQ(strip->GetWidth(), fileW);
    EXPECT_EQ(strip->GetFullHeight(), fileH);

    // With no 'Nowhere' heading, the DataLibrary reports the lookup failure and nothing is
    // registered under that path.
    EXPECT_EQ(Scripts().Run("DL_LoadBitmap('Data/Graphics/Text/MenuAlphabet.png', 'Root/Images/Test/Nowhere/Strip')"),
              "[DataLibrary] GetHeading(N):  Error, Root/Images/Test/Nowhere/Strip not found\n");
    EXPECT_EQ(BitmapAt("Root/Images/Test/Nowhere/Strip"), nullptr);

    // A file that does not decode still registers, as a bitmap without texture.
    Scripts().Run("DL_LoadBitmap('Data/NoSuchImage.png', 'Root/Images/Test/Menu/Missing')");
    Bitmap *missing = BitmapAt("Root/Images/Test/Menu/Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetTexture(), 0u);

    // The family's own text, never muted.
    for (const char *silence : {"false", "true"})
    {
        // Each argument-count error is checked once with the flag off and once with it on, and
        // both runs give the same text.
        Scripts().Run(std::string("LM_SetSilenceFlag(") + silence + ")");
        EXPECT_EQ(Scripts().Run("DL_LoadBitmap('Data/Graphics/Text/MenuAlphabet.png')"),
                  "DL_LoadBitmap:  Failed, invalid argument list\n");
        EXPECT_EQ(Scripts().Run("DL_LoadBitmap('a', 'b', 'c')"), "DL_LoadBitmap:  Failed, invalid argument list\n");
    }
}

TEST_F(ImageScripts, ExtractBitmapUploadsTheLumpWithItsPlacementAndPoints)
{
    TlfWriter writer;
    ASSERT_TRUE(writer.AddLump("Raw", EncodeImageLump(RawImage())));
    OpenArchive(writer);
    ASSERT_TRUE(mLumps.IsOpen());

    EXPECT_EQ(Scripts().Run("DL_AddPath('Root/Images/Test/Lumps/')\n"
                            "DL_ExtractBitmap('Raw', 'Root/Images/Test/Lumps/Raw')"),
              "");
    Bitmap *raw = BitmapAt("Root/Images/Test/Lumps/Raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->GetWidth(), 2);
    EXPECT_EQ(raw->GetFullWidth(), 6);
    EXPECT_EQ(raw->GetOffsetX(), 3);
    ASSERT_EQ(raw->GetPointCount(), 1);
    // Each point holds two of the hitbox's four words, the first word in the low half: 10 | 20 <<
    // 16 and 30 | 40 << 16.
    EXPECT_EQ(raw->GetPoint(0).first, 10 | 20 << 16);
    EXPECT_EQ(raw->GetPoint(0).second, 30 | 40 << 16);
    // Flag 1 puts the stored pixels at x = 100 + 6 - 2 - 3 = 101 and y = 100 + 1 = 101, and
    // mirrors them so green, the second texel, lands in column 101.
    raw->Draw(100, 100, 1); // mirrored: x + 6 - 2 - 3
    const CanvasArea area(90, 90, 30, 30);
    EXPECT_EQ(area.Drawn(), (PixelBox{101, 101, 103, 102}));
    EXPECT_EQ(area.At(101, 101), kGreen);

    // Wrong counts take the shared report, which the silence flag mutes.
    EXPECT_EQ(Scripts().Run("DL_ExtractBitmap('Raw')"), "DL_ExtractBitmap: Failed, invalid argument list\n");
    // Unlike DL_LoadBitmap's own message above, this report goes silent once
    // LM_SetSilenceFlag(true) runs in the same script.
    EXPECT_EQ(Scripts().Run("LM_SetSilenceFlag(true)\nDL_ExtractBitmap('Raw')"), "");
}

// A lump that is missing, or whose pixels make no texture, gives no bitmap: the
// archive says why, the script call names the lump, and nothing is registered.
TEST_F(ImageScripts, ExtractBitmapRegistersNothingForALumpThatMakesNoTexture)
{
    // Compression 0 makes no texture and says nothing of its own, while 9 also prints the upload's
    // warning; both then fail the same way as a missing lump.
    ImageData blank = RawImage();
    blank.compression = 0;
    ImageData unknown = RawImage();
    unknown.compression = 9;
    TlfWriter writer;
    ASSERT_TRUE(writer.AddLump("Blank", EncodeImageLump(blank)));
    ASSERT_TRUE(writer.AddLump("Unknown", EncodeImageLump(unknown)));
    OpenArchive(writer);
    Scripts().Run("DL_AddPath('Root/Images/Test/Lumps/')");

    struct Case
    {
        const char *lump;
        const char *why;
    } cases[] = {
        {"Missing", "Failed, can't find data\n"},
        {"Blank", "Failed, error uploading the data\n"},
        {"Unknown", "Warning: 9 is not a valid compression flag!\nFailed, error uploading the data\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.lump);
        const std::string path = std::string("Root/Images/Test/Lumps/") + c.lump;
        // The text must end with the archive's reason followed by the script's line naming the
        // lump, so it may be preceded by other output.
        const std::string err = Scripts().Run("DL_ExtractBitmap('" + std::string(c.lump) + "', '" + path + "')");
        EXPECT_THAT(
            err, EndsWith(std::string(c.why) + "DL_ExtractBitmap:  Failed, no Bitmap named " + c.lump + " found.\n"));
        Scripts().Library().SetBusy(true);
        EXPECT_EQ(Scripts().Library().GetEntry(path.c_str()), nullptr);
        Scripts().Library().SetBusy(false);
    }
}

// ALB_SetTextureProperty changes the set that later uploads use; textures made
// before keep theirs.
TEST_F(ImageScripts, TexturePropertiesApplyToImagesUploadedAfterwards)
{
    // 'Before' is uploaded with the set in force at the start, before any property call.
    TlfWriter writer;
    ASSERT_TRUE(writer.AddLump("Raw", EncodeImageLump(RawImage())));
    OpenArchive(writer);
    Scripts().Run("DL_AddPath('Root/Images/Test/Lumps/')\nDL_ExtractBitmap('Raw', 'Root/Images/Test/Lumps/Before')");
    // Only 'MinFilter', 'MagFilter', 'Wrap S' and 'Wrap T' take effect: the later 'WrapS' and
    // 'MaxLevel' calls leave wrapS at GL_REPEAT and maxLevel at 0, and the script still prints
    // nothing.
    EXPECT_EQ(Scripts().Run("ALB_SetTextureProperty('MinFilter', DM_GetEnumeration('GL_LINEAR'))\n"
                            "ALB_SetTextureProperty('MagFilter', DM_GetEnumeration('GL_LINEAR'))\n"
                            "ALB_SetTextureProperty('Wrap S', DM_GetEnumeration('GL_REPEAT'))\n"
                            "ALB_SetTextureProperty('Wrap T', DM_GetEnumeration('GL_CLAMP_TO_EDGE'))\n"
                            "ALB_SetTextureProperty('WrapS', DM_GetEnumeration('GL_CLAMP_TO_EDGE'))\n"
                            "ALB_SetTextureProperty('MaxLevel', 5)\n"
                            "DL_ExtractBitmap('Raw', 'Root/Images/Test/Lumps/After')"),
              "");
    // The earlier texture keeps the default GL_NEAREST and GL_CLAMP_TO_BORDER even after the set
    // has changed.
    const TextureParameters before = ParametersOf(BitmapAt("Root/Images/Test/Lumps/Before")->GetTexture());
    EXPECT_EQ(before.minFilter, GL_NEAREST);
    EXPECT_EQ(before.wrapS, GL_CLAMP_TO_BORDER);
    const TextureParameters after = ParametersOf(BitmapAt("Root/Images/Test/Lumps/After")->GetTexture());
    EXPECT_EQ(after.minFilter, GL_LINEAR);
    EXPECT_EQ(after.magFilter, GL_LINEAR);
    EXPECT_EQ(after.wrapS, GL_REPEAT);
    EXPECT_EQ(after.wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(CurrentTextureParameters().maxLevel, 0) << "only the four names are settable";
}
