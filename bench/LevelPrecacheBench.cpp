// Reading a whole level at map load: MAPINFO, then every chunk's two image layers
// and collision mask, from an archive already in memory (as after the file read).
#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"
#include "world/LineartLevel.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{
// Builds the archive a level load reads: one lump named AMapInfo plus three lumps per chunk, so 8
// x 4 chunks give 97 lumps and 24 x 8 give 577.
std::vector<uint8_t> LevelArchive(uint32_t columns, uint32_t rows, uint32_t chunk)
{
    TlfWriter writer;
    std::vector<uint8_t> info;
    AppendTag(info, "MAPINFO");
    info.push_back(1);
    for (uint32_t value : {columns, rows, 0u, chunk, chunk, 0u})
        AppendU32(info, value);
    // The three prefixes listed here are the letters the chunk lumps below are named with.
    for (char prefix : {'B', 'F', 'C'})
        info.insert(info.end(), {1, static_cast<uint8_t>(prefix)});
    info.insert(info.end(), {0, 0});
    writer.AddLump("AMapInfo", info);

    ImageData image;
    image.compression = 1;
    image.fullWidth = image.fullHeight = image.textureWidth = image.textureHeight = chunk;
    image.pixels.assign(static_cast<size_t>(chunk) * chunk * 4, 0x80);
    // Encoded once and shared by every B and F lump, so building the archive costs one encode
    // however many chunks there are.
    const std::vector<uint8_t> imageLump = EncodeImageLump(image);
    std::vector<uint8_t> clip;
    AppendTag(clip, "CLIP");
    clip.push_back(0);
    AppendU16(clip, static_cast<uint16_t>(chunk));
    AppendU16(clip, static_cast<uint16_t>(chunk));
    // One bit per pixel with each row rounded up to whole bytes: a 256-pixel chunk has 32 bytes a
    // row, 8192 in all.
    const uint32_t bytes = (chunk + 7) / 8 * chunk;
    AppendU32(clip, bytes);
    for (uint32_t i = 0; i < bytes; i++)
        clip.push_back(static_cast<uint8_t>(i * 37));

    char name[16];
    for (uint32_t i = 0; i < columns; i++)
        for (uint32_t j = 0; j < rows; j++)
        {
            for (char prefix : {'B', 'F'})
            {
                // The column comes first, then the row, each in three digits, so column 7, row 3
                // is B007003.
                std::snprintf(name, sizeof name, "%c%03u%03u", prefix, i, j);
                writer.AddLump(name, imageLump);
            }
            std::snprintf(name, sizeof name, "C%03u%03u", i, j);
            writer.AddLump(name, clip);
        }
    return writer.Build();
}

void LevelPrecache(benchmark::State &state)
{
    const uint32_t columns = static_cast<uint32_t>(state.range(0)), rows = static_cast<uint32_t>(state.range(1));
    // Built once outside the timed loop, so each iteration only parses it from memory.
    const std::vector<uint8_t> bytes = LevelArchive(columns, rows, 256);
    TindleLumpManager archive;
    archive.OpenFromMemory("Bench.tlf", bytes);
    for (auto _ : state)
    {
        // Each iteration makes a fresh level from the same archive, so every pass reads all the
        // chunks again.
        std::unique_ptr<LineartLevel> level = LineartLevel::FromArchive(archive, "AMapInfo");
        level->Precache(archive);
        benchmark::DoNotOptimize(level->GetChunk(0, 0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["chunks"] = columns * rows;
}
BENCHMARK(LevelPrecache)->Args({8, 4})->Args({24, 8})->Unit(benchmark::kMillisecond);
} // namespace
