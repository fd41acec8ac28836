// The in-memory file under the archive: reads never leave the file image.
#include "resources/VirtualFile.h"

#include "TlfFixtures.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{
TEST(VirtualFileTest, LoadsAWholeFileAndRefusesAMissingOne)
{
    ScopedFile file("bytes.bin", {1, 2, 3, 4, 5});
    VirtualFile vf;
    ASSERT_TRUE(vf.Load(file.CPath()));
    EXPECT_TRUE(vf.IsOpen());
    EXPECT_EQ(vf.GetSize(), 5u);
    EXPECT_EQ(vf.GetPosition(), 0u);

    EXPECT_FALSE(vf.Load(TestFilePath("absent.bin").c_str()));
    EXPECT_FALSE(vf.IsOpen());
    EXPECT_EQ(vf.GetSize(), 0u);
    // A directory opens as a stream on Linux but cannot be read.
    EXPECT_FALSE(vf.Load("/"));
    EXPECT_FALSE(vf.IsOpen());
}

TEST(VirtualFileTest, ReadsAreBoundedByTheFile)
{
    VirtualFile vf;
    vf.LoadFromMemory({0x78, 0x56, 0x34, 0x12, 0xCD, 0xAB, 0xEE});
    uint32_t word = 0;
    ASSERT_TRUE(vf.ReadU32(word));
    EXPECT_EQ(word, 0x12345678u);
    uint16_t half = 0;
    ASSERT_TRUE(vf.ReadU16(half));
    EXPECT_EQ(half, 0xABCDu);

    // One byte left: a longer read copies nothing and keeps the position.
    uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_FALSE(vf.Read(buffer, 1, 2));
    EXPECT_FALSE(vf.ReadU32(word));
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(vf.GetPosition(), 6u);
    // Sizes whose product wraps around must not pass as small.
    EXPECT_FALSE(vf.Read(buffer, std::numeric_limits<size_t>::max() / 2 + 1, 2));
    EXPECT_FALSE(vf.Read(buffer, 2, std::numeric_limits<size_t>::max()));
    EXPECT_EQ(vf.GetPosition(), 6u);

    // A null destination does nothing and does not advance.
    EXPECT_FALSE(vf.Read(nullptr, 1, 1));
    EXPECT_EQ(vf.GetPosition(), 6u);
    EXPECT_TRUE(vf.Read(buffer, 1, 1));
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_TRUE(vf.Read(buffer, 1, 0));
    EXPECT_FALSE(vf.Skip(1));
}

TEST(VirtualFileTest, SeeksStayInsideTheFile)
{
    VirtualFile vf;
    vf.LoadFromMemory({1, 2, 3});
    EXPECT_TRUE(vf.SetPosition(3));
    EXPECT_EQ(vf.GetRemaining(), 0u);
    EXPECT_FALSE(vf.SetPosition(4));
    EXPECT_FALSE(vf.SetPosition(std::numeric_limits<uint32_t>::max()));
    EXPECT_EQ(vf.GetPosition(), 3u);
    EXPECT_TRUE(vf.SetPosition(1));
    EXPECT_TRUE(vf.Skip(2));
    EXPECT_FALSE(vf.Skip(1));
}
} // namespace
