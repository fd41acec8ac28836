// The archive itself: opening and closing, the directory lookups and the type
// checks that every typed reader relies on.
#include "resources/TindleLumpManager.h"

#include "TlfFixtures.h"
#include "resources/TlfWriter.h"

#include <algorithm>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{
// Each test gets a fresh manager, so an open archive or a quiet flag never carries over from
// another test.
class TindleLumpManagerTest : public TlfTest
{
  protected:
    TindleLumpManager mManager;
};

// Every lump is only a type tag, which is enough for lookups and type checks. The binary search
// test shows that the writer stores the names sorted, whatever order they are given in.
Bytes ArchiveOf(const std::vector<std::string> &names, const std::string &tag = "IMAGE")
{
    TlfWriter writer;
    for (const std::string &name : names)
        EXPECT_TRUE(writer.AddLump(name, TagOnly(tag)));
    return writer.Build();
}

// The first archive is opened so the test can show that a failed Open also drops an archive that
// was already open.
TEST_F(TindleLumpManagerTest, MissingFileIsReportedAndLeavesTheManagerClosed)
{
    ScopedFile file("archive.tlf", ArchiveOf({"A"}));
    mManager.Open(file.CPath());
    ASSERT_TRUE(mManager.IsOpen());

    std::string missing = TestFilePath("absent.tlf");
    std::string err = CaptureStderrOf([&] { mManager.Open(missing.c_str()); });
    EXPECT_EQ(err, "TindleLumpManager:  Error, could not find " + missing + "\n");
    EXPECT_FALSE(mManager.IsOpen());
    EXPECT_EQ(mManager.OpenPath(), nullptr);
    EXPECT_EQ(mManager.EntryCount(), 0u);
}

TEST_F(TindleLumpManagerTest, SamePathIsNotReadAgainUntilClosed)
{
    ScopedFile file("archive.tlf", ArchiveOf({"First"}));
    mManager.Open(file.CPath());
    // The file on disk now holds different lumps under the same path.
    WriteBytes(file.Path(), ArchiveOf({"Second", "Third"}));

    // Opening the path that is already open reads nothing, so the count and names still come from
    // the first contents.
    mManager.Open(file.CPath());
    EXPECT_EQ(mManager.EntryCount(), 1u);
    EXPECT_EQ(mManager.FindLump("First"), 0);

    mManager.Close();
    EXPECT_FALSE(mManager.IsOpen());
    EXPECT_EQ(mManager.OpenPath(), nullptr);
    mManager.Open(file.CPath());
    EXPECT_STREQ(mManager.OpenPath(), file.CPath());
    EXPECT_EQ(mManager.EntryCount(), 2u);
    // Once reread, "First" is gone and the sorted directory puts "Second" at 0 and "Third" at 1.
    EXPECT_EQ(mManager.FindLump("First"), -1);
    EXPECT_EQ(mManager.FindLump("Third"), 1);
}

TEST_F(TindleLumpManagerTest, OpeningAnotherArchiveReplacesTheFirst)
{
    ScopedFile first("first.tlf", ArchiveOf({"Alpha"}));
    ScopedFile second("second.tlf", ArchiveOf({"Beta"}));
    mManager.Open(first.CPath());
    mManager.Open(second.CPath());
    EXPECT_STREQ(mManager.OpenPath(), second.CPath());
    EXPECT_EQ(mManager.FindLump("Alpha"), -1);
    EXPECT_EQ(mManager.FindLump("Beta"), 0);
}

// The header begins with the signature; the bytes after it are the writer's own.
TEST_F(TindleLumpManagerTest, HeaderIsKeptAsStored)
{
    Bytes bytes = RawArchive({});
    // The first 16 bytes are the header: the signature, then three bytes of the writer's choosing.
    std::copy_n("ZarvoxelX TLFabc", 16, bytes.begin());
    mManager.OpenFromMemory("header.tlf", bytes);
    EXPECT_STREQ(mManager.GetHeader(), "ZarvoxelX TLFabc");
}

TEST_F(TindleLumpManagerTest, EmptyDirectoryOpensAndFindsNothing)
{
    mManager.OpenFromMemory("empty.tlf", RawArchive({}));
    ASSERT_TRUE(mManager.IsOpen());
    EXPECT_EQ(mManager.EntryCount(), 0u);
    EXPECT_EQ(mManager.FindLump("Anything"), -1);
    EXPECT_FALSE(mManager.SeekToLump("Anything", "IMAGE"));
    EXPECT_FALSE(mManager.SeekToLumpIndex(0));
    // The script reader takes an index, and with no entries index 0 is already out of range.
    EXPECT_EQ(mManager.ReadTarballScript(0), nullptr);
}

// Many names, added in shuffled order: every one is found at its sorted place and
// names between, before and after them are not. The names include prefixes of
// each other and bytes above 0x7F, which sort after ASCII as strcmp sorts them.
TEST_F(TindleLumpManagerTest, BinarySearchFindsEveryNameAndNothingElse)
{
    std::vector<std::string> names;
    // 300 names, "k1000" to "k1598", in steps of 2, so each odd number falls between two stored
    // names.
    for (int i = 0; i < 600; i += 2)
        names.push_back("k" + std::to_string(1000 + i));
    // The empty name and the short prefixes sort before the "k1000" names, and the high bytes sort
    // after every ASCII name.
    for (const char *extra : {"", "k", "k1", "k10", "\xC3\xA9t\xC3\xA9", "\xFF", "K", "Zed/Sub.lua"})
        names.push_back(extra);
    std::vector<std::string> shuffled = names;
    // A fixed seed gives the same shuffle on every run.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    mManager.OpenFromMemory("many.tlf", ArchiveOf(shuffled));
    // Asserted, so the loop below never asks for an index past the directory.
    ASSERT_EQ(mManager.EntryCount(), names.size());

    // std::string compares bytes as unsigned char, the same order strcmp uses, so position i here
    // is the index FindLump must return.
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); i++)
    {
        EXPECT_EQ(mManager.FindLump(names[i].c_str()), static_cast<int32_t>(i)) << names[i];
        EXPECT_EQ(mManager.GetEntry(static_cast<int32_t>(i))->name, names[i]);
    }
    for (int i = 1; i < 600; i += 2)
        EXPECT_EQ(mManager.FindLump(("k" + std::to_string(1000 + i)).c_str()), -1) << i;
    // Each probe falls before, between or after stored names: a trailing space, a different case,
    // a shorter or longer run of high bytes.
    for (const char *absent : {"\x01", "j", "k0", "k1000 ", "k2", "kz", "\xFE", "\xFF\xFF", "k101", "zed/sub.lua"})
        EXPECT_EQ(mManager.FindLump(absent), -1) << absent;
    EXPECT_EQ(mManager.FindLump(nullptr), -1);
}

// The reader trusts the stored order: reversed, the outer names are lost.
TEST_F(TindleLumpManagerTest, UnsortedDirectoryHidesPresentLumps)
{
    // RawArchive keeps the given order. With three entries, the expectations show the search
    // reaching only the middle "B". "A" and "C" are sought on the sides where the other one lies.
    mManager.OpenFromMemory("unsorted.tlf",
                            RawArchive({{"C", TagOnly("IMAGE")}, {"B", TagOnly("IMAGE")}, {"A", TagOnly("IMAGE")}}));
    EXPECT_EQ(mManager.FindLump("A"), -1);
    EXPECT_EQ(mManager.FindLump("B"), 1);
    EXPECT_EQ(mManager.FindLump("C"), -1);
}

TEST_F(TindleLumpManagerTest, TypeCheckComparesOnlyTheExpectedName)
{
    struct Case
    {
        const char *tag;
        const char *expected;
        bool found;
    };
    const Case cases[] = {
        {"IMAGE", "IMAGE", true},    {"IMAGEXYZ", "IMAGE", true}, // letters after the name are padding
        {"IMAG", "IMAGE", false},    {"image", "IMAGE", false},   // case matters
        {"PALETTE", "IMAGE", false}, {"SPAWNDATA", "SPAWNDAT", true},
        {"CLIP", "CLIPS", false},    {"ABCDEFGHIJ", "ABCDEFGHIJK", false}, // longer than any tag
    };
    for (const Case &c : cases)
    {
        mManager.OpenFromMemory("tags.tlf", RawArchive({{"Lump", TagOnly(c.tag)}}));
        EXPECT_EQ(mManager.SeekToLump("Lump", c.expected), c.found) << c.tag << " vs " << c.expected;
        if (c.found)
        {
            // On success the file is left just past the tag, at the start of the lump's body,
            // where a typed reader starts.
            EXPECT_EQ(mManager.GetFile().GetPosition(), mManager.GetEntry(0)->offset + kLumpTagSize);
        }
    }
}

TEST_F(TindleLumpManagerTest, LookupsFailOnAClosedManagerAndNullArguments)
{
    EXPECT_FALSE(mManager.SeekToLump("A", "IMAGE"));
    EXPECT_EQ(mManager.ReadImageData("A"), nullptr);
    EXPECT_EQ(mManager.ReadPaletteData("A"), nullptr);
    mManager.OpenFromMemory("one.tlf", ArchiveOf({"A"}));
    EXPECT_FALSE(mManager.SeekToLump(nullptr, "IMAGE"));
    EXPECT_FALSE(mManager.SeekToLump("A", nullptr));
    EXPECT_EQ(mManager.ReadImageData(nullptr), nullptr);
    EXPECT_EQ(mManager.ReadPaletteData(nullptr), nullptr);
    EXPECT_FALSE(mManager.SeekToLumpIndex(-1));
    // Index 1 equals the count of one entry, so it is already out of range.
    EXPECT_FALSE(mManager.SeekToLumpIndex(1));
    EXPECT_TRUE(mManager.SeekToLumpIndex(0));
}

TEST_F(TindleLumpManagerTest, WrongTypeIsReportedByEachTypedReader)
{
    PaletteData palette = SamplePalette();
    TlfWriter writer;
    writer.AddLump("Colours", EncodePaletteLump(palette));
    writer.AddLump("Picture", EncodeImageLump(SampleImage(1, 1, 1, 4)));
    mManager.OpenFromMemory("mixed.tlf", writer.Build());

    // The message names the archive and the lump, so a level maker can find it.
    std::string err = CaptureStderrOf([&] { EXPECT_EQ(mManager.ReadImageData("Colours"), nullptr); });
    EXPECT_EQ(err, "Error in TLF file mixed.tlf: lump Colours is not of type IMAGE\n");
    err = CaptureStderrOf([&] { EXPECT_EQ(mManager.ReadPaletteData("Picture"), nullptr); });
    // The palette reader logs what it loads before the type check fails, so both lines appear.
    EXPECT_THAT(err, HasSubstr("Loading Palette Data Picture\n"));
    EXPECT_THAT(err, HasSubstr("Error in TLF file mixed.tlf: lump Picture is not of type PALETTE\n"));
    err = CaptureStderrOf([&] { EXPECT_EQ(mManager.ReadPaletteData("Absent"), nullptr); });
    EXPECT_THAT(err, HasSubstr("Error in TLF file mixed.tlf: there is no lump Absent\n"));
}

// The quiet flag covers a single ReadImageData call and is cleared by it. A second miss is
// reported.
TEST_F(TindleLumpManagerTest, QuietMissingImageSilencesOneFailedLookup)
{
    mManager.OpenFromMemory("quiet.tlf", ArchiveOf({"Present"}, "PALETTE"));
    mManager.SetQuietMissingImage(true);
    EXPECT_EQ(CaptureStderrOf([&] { mManager.ReadImageData("Absent"); }), "");
    EXPECT_FALSE(mManager.IsQuietMissingImage());
    EXPECT_EQ(CaptureStderrOf([&] { mManager.ReadImageData("Absent"); }),
              "Error in TLF file quiet.tlf: there is no lump Absent\n");

    mManager.SetQuietMissingImage(true);
    // "Present" is a palette lump, so this read fails its type check, and the quiet flag silences
    // that error too.
    EXPECT_EQ(CaptureStderrOf([&] { mManager.ReadImageData("Present"); }), "");
    EXPECT_FALSE(mManager.IsQuietMissingImage());
}
} // namespace
