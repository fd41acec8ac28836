// Corrupt archives: a directory, lump or field that claims more than the file
// holds is reported with the archive's name and refused, and nothing is read
// outside the file (the sanitizer build would catch a stray read here).
#include "TlfFixtures.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

using testing::HasSubstr;

namespace
{
using Mutation = std::function<void(Bytes &)>;

Mutation Truncate(size_t size)
{
    return [size](Bytes &bytes) { bytes.resize(size); };
}

Mutation CutFromEnd(size_t count)
{
    return [count](Bytes &bytes) { bytes.resize(bytes.size() - count); };
}

Mutation OrByte(size_t index, uint8_t bits)
{
    return [index, bits](Bytes &bytes) { bytes.at(index) |= bits; };
}

Mutation SetByte(size_t index, uint8_t value)
{
    return [index, value](Bytes &bytes) { bytes.at(index) = value; };
}

// Points the directory entry at entryAt (its name length byte) at the byte fromEnd
// bytes before the end of the file.
Mutation PointEntryBeforeEnd(size_t entryAt, size_t nameLength, size_t fromEnd)
{
    return [=](Bytes &bytes)
    {
        const auto offset = static_cast<uint32_t>(bytes.size() - fromEnd);
        for (size_t i = 0; i < 4; i++)
            bytes.at(entryAt + 1 + nameLength + i) = static_cast<uint8_t>(offset >> (8 * i));
    };
}

class TlfCorruptionTest : public TlfTest
{
  protected:
    TindleLumpManager mManager;
};

// Three lumps; the script lump's body is last in the file.
Bytes ThreeLumpArchive()
{
    TlfWriter writer;
    writer.AddLump("Image", EncodeImageLump(SampleImage(1, 2, 2, 16)));
    writer.AddLump("Palette", EncodePaletteLump(SamplePalette()));
    writer.AddLump("Script.lua", EncodeScriptLump("return 1", "LUA"));
    return writer.Build();
}

// Directory offsets of ThreeLumpArchive: the count, then entries "Image" (at 20),
// "Palette" (at 34) and "Script.lua" (at 50).
constexpr size_t kCountAt = 16;
constexpr size_t kPaletteEntryAt = 20 + 1 + 5 + 8;
constexpr size_t kScriptEntryAt = kPaletteEntryAt + 1 + 7 + 8;
constexpr size_t kDirectoryEnd = kScriptEntryAt + 1 + 10 + 8;

TEST_F(TlfCorruptionTest, CorruptDirectoryRejectsTheArchive)
{
    struct Case
    {
        const char *what;
        Mutation mutate;
        const char *message;
    };
    const Case cases[] = {
        {"empty file", Truncate(0), "0 bytes cannot hold the header"},
        {"cut inside the header", Truncate(10), "10 bytes cannot hold the header"},
        {"cut inside the lump count", Truncate(18), "cannot hold the header and the lump count"},
        {"count flipped high", OrByte(kCountAt + 3, 0x80), "the directory claims 2147483651 lumps"},
        {"count more than the bytes allow", SetByte(kCountAt + 1, 0x01), "the directory claims 259 lumps"},
        {"cut inside an entry's name", Truncate(kScriptEntryAt + 4), "directory entry 2 runs past the end"},
        {"cut inside an entry's offset", Truncate(kScriptEntryAt + 1 + 10 + 2), "directory entry 2 runs past"},
        {"cut before the spare word ends", Truncate(kDirectoryEnd - 1), "directory entry 2 runs past"},
        {"name length flipped past the end", SetByte(kScriptEntryAt, 0xFF), "directory entry 2 runs past"},
        {"offset flipped high", OrByte(kPaletteEntryAt + 1 + 7 + 3, 0x80), "lump Palette starts at 21474"},
        {"tag cut by the end of the file", Truncate(kDirectoryEnd + 5), "lump Image starts at"},
        {"tag one byte short", PointEntryBeforeEnd(kScriptEntryAt, 10, kLumpTagSize - 1), "lump Script.lua starts at"},
        {"no signature", SetByte(3, 'V'),
         "its header \"ZarVoxelX TLF\" does not begin with the signature \"ZarvoxelX TLF\""},
        {"signature of control bytes", SetByte(0, 0x1B), "its header \"?arvoxelX TLF\" does not begin"},
        // The directory must end where the first lump starts: a count one off reads
        // lump bytes as an entry, or leaves an entry unread.
        // A count one too many reads lump bytes as an entry: its name reaches the log
        // through the printable filter.
        {"count one too many", SetByte(kCountAt, 4), "is corrupt: lump MAGE?"},
        {"lump inside the directory",
         [](Bytes &bytes)
         {
             for (size_t i = 0; i < 4; i++)
                 bytes.at(kPaletteEntryAt + 1 + 7 + i) = static_cast<uint8_t>(kCountAt >> (8 * i));
         },
         "lump Palette starts at byte 16, inside the header and directory, which end at byte 69"},
        {"count one too few", SetByte(kCountAt, 2),
         "the directory of 2 lumps ends at byte 50, but the first lump starts at byte 69"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes bytes = ThreeLumpArchive();
        c.mutate(bytes);
        ScopedFile file("corrupt.tlf", bytes);
        std::string err = CaptureStderrOf([&] { mManager.Open(file.CPath()); });
        EXPECT_THAT(err, HasSubstr("TindleLumpManager:  Error, " + file.Path() + " is corrupt: "));
        EXPECT_THAT(err, HasSubstr(c.message));
        EXPECT_FALSE(mManager.IsOpen());
        EXPECT_EQ(mManager.OpenPath(), nullptr);
        EXPECT_EQ(mManager.EntryCount(), 0u);
        EXPECT_EQ(mManager.FindLump("Image"), -1);
    }
}

TEST_F(TlfCorruptionTest, OffsetLeavingRoomForTheTagIsAccepted)
{
    Bytes bytes = ThreeLumpArchive();
    // Point "Script.lua" at the last ten bytes of the file: exactly a tag.
    PointEntryBeforeEnd(kScriptEntryAt, 10, kLumpTagSize)(bytes);
    mManager.OpenFromMemory("edge.tlf", bytes);
    EXPECT_TRUE(mManager.IsOpen());
    EXPECT_TRUE(mManager.SeekToLumpIndex(2));
    EXPECT_EQ(mManager.GetFile().GetRemaining(), 0u);
    // Nothing is left for the source length.
    std::string err = CaptureStderrOf([&] { EXPECT_EQ(mManager.ReadTarballScript(2), nullptr); });
    EXPECT_THAT(err, HasSubstr("edge.tlf is corrupt: lump Script.lua ends before its source length"));
}

// A lump-level fault refuses only that lump: the archive stays open and the
// other lumps still read.
TEST_F(TlfCorruptionTest, CorruptLumpIsRefusedAlone)
{
    enum class Reader
    {
        Image,
        Palette,
        Script
    };
    // Offsets inside the bodies, counted from the start of the body (tag included).
    constexpr size_t kPixelBytesAt = 10 + 1 + 24;
    constexpr size_t kWidthAt = 10 + 1 + 16;
    constexpr size_t kHitboxCountAt = 10 + 29 + 16;
    constexpr size_t kVariantCountAt = 10 + 4 + 6;
    constexpr size_t kFirstVariantAt = kVariantCountAt + 4;
    struct Case
    {
        const char *what;
        Reader reader;
        Mutation mutate; // applied to the lump body, which ends the file
        const char *message;
    };
    const Case cases[] = {
        {"image: only a tag", Reader::Image, Truncate(10), "ends before its image header"},
        {"image: cut in the sizes", Reader::Image, Truncate(10 + 1 + 13), "ends inside its image header"},
        {"image: cut in the pixel count", Reader::Image, Truncate(kPixelBytesAt + 2), "ends inside its image header"},
        {"image: pixel count flipped", Reader::Image, OrByte(kPixelBytesAt + 3, 0x40), "claims 1073741840 pixel bytes"},
        {"image: cut in the pixels", Reader::Image, Truncate(kPixelBytesAt + 4 + 15), "claims 16 pixel bytes, only 15"},
        {"image: width flipped", Reader::Image, OrByte(kWidthAt, 0x10),
         "holds 16 pixel bytes, its 18x2 rgba texture needs 144"},
        {"image: cut before the hitboxes", Reader::Image, Truncate(kHitboxCountAt), "ends before its hitbox count"},
        {"image: hitbox count flipped", Reader::Image, OrByte(kHitboxCountAt, 0x80), "claims 130 hitboxes"},
        {"image: cut in the last hitbox", Reader::Image, CutFromEnd(1), "claims 2 hitboxes, only 15 bytes"},
        {"palette: cut in the count", Reader::Palette, Truncate(12), "ends before its colour count"},
        {"palette: colour count flipped", Reader::Palette, OrByte(13, 0x80), "claims 2147483650 colours"},
        {"palette: cut in the base colours", Reader::Palette, Truncate(10 + 4 + 5), "claims 2 colours, only 5 bytes"},
        {"palette: cut before the variants", Reader::Palette, Truncate(kVariantCountAt + 3),
         "before its variant count"},
        {"palette: variant count flipped", Reader::Palette, OrByte(kVariantCountAt + 2, 0x01), "claims 65538 variants"},
        {"palette: variant name too long", Reader::Palette, SetByte(kFirstVariantAt, 64), "with 64 bytes, at most 63"},
        {"palette: name length past the end", Reader::Palette, SetByte(kFirstVariantAt, 63), "variant 0 runs past"},
        {"palette: cut in the last variant", Reader::Palette, CutFromEnd(1), "variant 1 runs past the end"},
        {"script: cut in the length", Reader::Script, Truncate(12), "ends before its source length"},
        {"script: length flipped", Reader::Script, OrByte(10 + 3, 0x80), "claims 2147483656 source bytes"},
        {"script: cut in the source", Reader::Script, CutFromEnd(1), "claims 8 source bytes, only 7"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes body;
        const char *name = nullptr;
        switch (c.reader)
        {
        case Reader::Image:
            body = EncodeImageLump(SampleImage(1, 2, 2, 16));
            name = "Target";
            break;
        case Reader::Palette:
            body = EncodePaletteLump(SamplePalette());
            name = "Target";
            break;
        case Reader::Script:
            body = EncodeScriptLump("return 1", "LUA");
            name = "Target.lua";
            break;
        }
        c.mutate(body);
        // "Intact" sorts first, so the body under test ends the file.
        Bytes bytes = RawArchive({{"Intact", EncodeImageLump(SampleImage(7, 1, 1, 4))}, {name, body}});
        ScopedFile file("lump.tlf", bytes);
        mManager.Open(file.CPath());
        ASSERT_TRUE(mManager.IsOpen());

        bool refused = false;
        std::string err = CaptureStderrOf(
            [&]
            {
                switch (c.reader)
                {
                case Reader::Image:
                    refused = mManager.ReadImageData(name) == nullptr;
                    break;
                case Reader::Palette:
                    refused = mManager.ReadPaletteData(name) == nullptr;
                    break;
                case Reader::Script:
                    refused = mManager.ReadTarballScript(1) == nullptr;
                    break;
                }
            });
        EXPECT_TRUE(refused);
        EXPECT_THAT(err, HasSubstr("TindleLumpManager:  Error, " + file.Path() + " is corrupt: lump " + name));
        EXPECT_THAT(err, HasSubstr(c.message));
        EXPECT_TRUE(mManager.IsOpen());
        EXPECT_NE(mManager.ReadImageData("Intact"), nullptr);
        mManager.Close();
    }
}

// A texture size the pixel data cannot fill would make the upload read past it.
TEST_F(TlfCorruptionTest, PixelDataShorterThanItsFormatNeedsIsRefused)
{
    struct Case
    {
        uint8_t code;
        uint32_t width, height, pixelBytes;
        const char *message;
    };
    const Case cases[] = {
        {1, 2, 2, 15, "its 2x2 rgba texture needs 16"},  {3, 8, 8, 31, "its 8x8 dxt1 texture needs 32"},
        {4, 5, 1, 15, "its 5x1 dxt1a texture needs 16"}, {5, 4, 4, 15, "its 4x4 dxt3 texture needs 16"},
        {6, 1, 9, 47, "its 1x9 dxt5 texture needs 48"},  {7, 64, 64, 3, "its 64x64 colour texture needs 4"},
        {1, 0x10000, 0x10000, 16, "needs 17179869184"}, // the product must not wrap
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.message);
        TlfWriter writer;
        writer.AddLump("Short", EncodeImageLump(SampleImage(c.code, c.width, c.height, c.pixelBytes)));
        mManager.OpenFromMemory("short.tlf", writer.Build());
        std::string err = CaptureStderrOf([&] { EXPECT_EQ(mManager.ReadImageData("Short"), nullptr); });
        EXPECT_THAT(err, HasSubstr("short.tlf is corrupt: lump Short holds"));
        EXPECT_THAT(err, HasSubstr(c.message));
    }
}
} // namespace
