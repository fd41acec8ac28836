#include "world/LineartLevel.h"

#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(LineartLevel, MaskBitsRunRowByRowLeastSignificantBitFirst)
{
    LineartChunk chunk;
    // 10 pixels wide: two bytes a row; bits 2-7 of the second byte lie past the row.
    const uint8_t bits[] = {0b00000001, 0b11111110, 0b10000000, 0b00000010};
    ASSERT_TRUE(LineartLevel::BuildMask(chunk, 10, 2, bits, sizeof bits));
    EXPECT_TRUE(chunk.IsMaskSolid(0, 0));
    EXPECT_FALSE(chunk.IsMaskSolid(1, 0));
    EXPECT_FALSE(chunk.IsMaskSolid(8, 0));
    EXPECT_TRUE(chunk.IsMaskSolid(9, 0));
    EXPECT_TRUE(chunk.IsMaskSolid(7, 1));
    EXPECT_FALSE(chunk.IsMaskSolid(8, 1));
    EXPECT_TRUE(chunk.IsMaskSolid(9, 1));
    EXPECT_FALSE(chunk.IsMaskSolid(10, 1)); // outside the mask
    EXPECT_FALSE(LineartLevel::BuildMask(chunk, 10, 3, bits, sizeof bits)); // too few bytes
    EXPECT_FALSE(chunk.HasMask());
}

TEST(LineartLevel, TheWorldOutsideTheGridIsSolidAndMasklessChunksAreFree)
{
    LineartLevel level(2, 2, 16, 16);
    std::vector<uint8_t> solid(32 * 32, 0);
    solid[5 * 32 + 20] = 1;
    level.SetSolidPixels(32, 32, solid);
    EXPECT_TRUE(level.IsSolid(20, 5));
    EXPECT_FALSE(level.IsSolid(19, 5));
    EXPECT_TRUE(level.IsSolid(-1, 10));
    EXPECT_TRUE(level.IsSolid(10, -1));
    EXPECT_TRUE(level.IsSolid(32, 10));
    EXPECT_TRUE(level.IsSolid(10, 32));

    LineartLevel empty(2, 2, 16, 16); // no chunks at all
    EXPECT_FALSE(empty.IsSolid(3, 3));
    uint32_t width, height;
    empty.SizeInPixels(width, height);
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(height, 32u);
}

TEST(LineartLevel, TheStreamingRangeKeepsTwoChunksOfMargin)
{
    LineartLevel level(10, 6, 100, 100);
    struct Case
    {
        ViewRect view;
        ChunkRange range;
    } cases[] = {
        {{0, 0, 480, 360}, {0, 0, 6, 5}},
        {{450, 120, 930, 480}, {2, 0, 10, 6}},
        {{950, 590, 1430, 950}, {7, 3, 10, 6}},
    };
    for (const Case &c : cases)
    {
        const ChunkRange range = level.RangeFor(c.view);
        EXPECT_EQ(range.firstColumn, c.range.firstColumn);
        EXPECT_EQ(range.firstRow, c.range.firstRow);
        EXPECT_EQ(range.endColumn, c.range.endColumn);
        EXPECT_EQ(range.endRow, c.range.endRow);
    }
}

namespace
{
std::vector<uint8_t> ChunkImageLump(uint32_t size, uint8_t clearTexelAlpha)
{
    ImageData image;
    image.compression = 1;
    image.fullWidth = image.fullHeight = image.textureWidth = image.textureHeight = size;
    for (uint32_t i = 0; i < size * size; i++)
        image.pixels.insert(image.pixels.end(), {90, 60, 30, 255});
    image.pixels[(size * size - 1) * 4 + 3] = clearTexelAlpha; // the bottom-right texel
    return EncodeImageLump(image);
}
} // namespace

// Only a back picture without any see-through texel is drawn the cheap way; a
// chunk with one texel of partial alpha, or without a back picture, keeps blending.
TEST(LineartLevel, ThePrecacheMarksBackPicturesWithoutTransparencyAsOpaque)
{
    TlfWriter writer;
    std::vector<uint8_t> info;
    AppendTag(info, "MAPINFO");
    info.push_back(1);
    for (uint32_t value : {4u, 1u, 0u, 8u, 8u, 0u})
        AppendU32(info, value);
    for (char prefix : {'B', 'F', 'C'})
        info.insert(info.end(), {1, static_cast<uint8_t>(prefix)});
    info.insert(info.end(), {0, 0});
    writer.AddLump("AMapInfo", info);
    writer.AddLump("B000000", ChunkImageLump(8, 255));
    writer.AddLump("B001000", ChunkImageLump(8, 254));
    writer.AddLump("B002000", ChunkImageLump(8, 0));
    writer.AddLump("F003000", ChunkImageLump(8, 255)); // a front picture alone is never drawn
    TindleLumpManager archive;
    archive.OpenFromMemory("Opacity.tlf", writer.Build());
    std::unique_ptr<LineartLevel> level = LineartLevel::FromArchive(archive, "AMapInfo");
    ASSERT_NE(level, nullptr);
    testing::internal::CaptureStderr(); // the chunks have no CLIP lumps
    level->Precache(archive);
    testing::internal::GetCapturedStderr();

    const bool expected[] = {true, false, false};
    for (uint32_t column = 0; column < 3; column++)
    {
        ASSERT_NE(level->GetChunk(column, 0), nullptr);
        EXPECT_EQ(level->GetChunk(column, 0)->backOpaque, expected[column]) << "chunk " << column;
    }
    // With no back picture and no mask the chunk is not kept at all.
    const LineartChunk *frontOnly = level->GetChunk(3, 0);
    EXPECT_TRUE(frontOnly == nullptr || !frontOnly->backOpaque);
}
