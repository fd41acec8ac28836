// Fuzz target: any bytes as a level archive, read the way a map load reads it:
// the MAPINFO lump into a line-art level, every chunk's IMAGE and CLIP lumps by
// the precache, and the SPAWNDAT records. Beyond the sanitizers' checks, it traps
// when the level breaks a promise: a log section left open, a mask whose size
// disagrees with its sides, a kept picture that could never be uploaded, a grid
// larger than chunk names can address, or a collision query that answers
// differently from the mask it reads.
#include "core/DebugLog.h"
#include "resources/ImageData.h"
#include "resources/TextureUpload.h"
#include "resources/TindleLumpManager.h"
#include "world/LineartLevel.h"
#include "world/MapManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Larger grids are valid but only repeat the same lookups: they would slow the
// fuzzer down without reaching new code.
constexpr uint64_t kMostChunksPrecached = 4096;

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckChunk(const LineartLevel &level, uint32_t column, uint32_t row)
{
    const LineartChunk *chunk = level.GetChunk(column, row);
    if (!chunk)
        return;
    Require(chunk->mask.size() == static_cast<size_t>(chunk->maskWidth) * chunk->maskHeight);
    Require(chunk->HasMask() == (chunk->maskWidth > 0 && chunk->maskHeight > 0));
    Require(!chunk->frontImage || chunk->backImage);
    for (const auto *image : {chunk->backImage.get(), chunk->frontImage.get()})
        if (image)
            Require(
                UploadFault(image->compression, image->textureWidth, image->textureHeight, image->GetPixelBytes(), 0)
                    .empty());
    Require(!chunk->backBitmap && !chunk->frontBitmap && chunk->idleTicks == -1);

    // Collision inside the chunk reads its mask, and nothing beyond it.
    const uint32_t cw = level.GetChunkWidth(), ch = level.GetChunkHeight();
    const uint32_t probes[][2] = {{0, 0}, {cw - 1, ch - 1}, {cw / 2, ch / 3}, {chunk->maskWidth, 0}};
    for (const auto &probe : probes)
    {
        const uint32_t x = probe[0] % cw, y = probe[1] % ch;
        const int64_t worldX = static_cast<int64_t>(column) * cw + x, worldY = static_cast<int64_t>(row) * ch + y;
        if (worldX > INT32_MAX || worldY > INT32_MAX)
            continue;
        const bool expected = chunk->HasMask() && chunk->IsMaskSolid(x, y);
        Require(level.IsSolid(static_cast<int32_t>(worldX), static_cast<int32_t>(worldY)) == expected);
    }
}

void CheckLevel(LineartLevel &level, TindleLumpManager &archive)
{
    Require(level.GetColumns() <= 1000 && level.GetRows() <= 1000);
    Require(level.GetChunkWidth() > 0 && level.GetChunkHeight() > 0);
    Require(level.GetChunkWidth() <= 65535 && level.GetChunkHeight() <= 65535);
    uint32_t width = 0, height = 0;
    level.SizeInPixels(width, height);
    Require(width == level.GetColumns() * level.GetChunkWidth() && height == level.GetRows() * level.GetChunkHeight());
    Require(width <= INT32_MAX && height <= INT32_MAX);
    // The world outside the grid is a wall.
    Require(level.IsSolid(-1, 0) && level.IsSolid(0, -1));
    if (width < INT32_MAX)
        Require(level.IsSolid(static_cast<int32_t>(width), 0));
    if (static_cast<uint64_t>(level.GetColumns()) * level.GetRows() > kMostChunksPrecached)
        return;
    level.Precache(archive);
    for (uint32_t i = 0; i < level.GetColumns(); i++)
        for (uint32_t j = 0; j < level.GetRows(); j++)
            CheckChunk(level, i, j);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int32_t logDepth = DebugGetStackDepth();
    TindleLumpManager archive;
    archive.OpenFromMemory("Data/Maps/Fuzz.tlf", std::vector<uint8_t>(data, data + size));
    if (archive.IsOpen())
    {
        if (std::unique_ptr<LineartLevel> level = LineartLevel::FromArchive(archive, "AMapInfo"))
            CheckLevel(*level, archive);
        for (const SpawnRecord &record : MapManager::ReadSpawnLump(archive))
            Require(std::memchr(record.name, '\0', sizeof record.name) != nullptr);
    }
    Require(DebugGetStackDepth() == logDepth);
    return 0;
}
