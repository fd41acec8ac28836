// Writes the seed corpus of the level fuzz target into the directory given: small
// level archives whose map information, chunk pictures, collision masks and spawn
// lists are sound, and a few with the values a level reader must refuse or
// tolerate, so the fuzzer starts from inputs that reach every level reader.
#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/TlfWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A single length byte, then the characters with no terminator.
void AppendText(Bytes &out, const std::string &text)
{
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Tag, type byte, six 32-bit values, then the chunk lump prefixes B, F and C that ChunkName uses,
// a zero byte and a short note.
Bytes MapInfo(uint8_t type, uint32_t columns, uint32_t rows, uint32_t chunkWidth, uint32_t chunkHeight)
{
    Bytes out;
    AppendTag(out, "MAPINFO");
    out.push_back(type);
    for (uint32_t value : {columns, rows, 0u, chunkWidth, chunkHeight, 0u})
        AppendU32(out, value);
    for (const char *prefix : {"B", "F", "C"})
        AppendText(out, prefix);
    out.push_back(0);
    AppendText(out, "note");
    return out;
}

Bytes Clip(uint16_t width, uint16_t height, uint8_t pattern)
{
    Bytes out;
    AppendTag(out, "CLIP");
    out.push_back(0);
    AppendU16(out, width);
    AppendU16(out, height);
    // Each row is rounded up to whole bytes: 8 x 8 needs 1 * 8 = 8 bytes, 20 x 3 needs 3 * 3 = 9.
    const uint32_t bytes = (width + 7u) / 8u * height;
    AppendU32(out, bytes);
    for (uint32_t i = 0; i < bytes; i++)
        out.push_back(static_cast<uint8_t>(pattern ^ i));
    return out;
}

// Full and texture sizes match, every pixel byte is the same, and one hitbox covers the whole
// picture.
Bytes Image(uint8_t compression, uint32_t width, uint32_t height, uint32_t pixelBytes)
{
    ImageData image;
    image.compression = compression;
    image.fullWidth = image.textureWidth = width;
    image.fullHeight = image.textureHeight = height;
    image.pixels.assign(pixelBytes, 0x5A);
    image.hitboxes.push_back({0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height)});
    return EncodeImageLump(image);
}

// A count, then for each name its text, an x of 50, 90, 130 and so on, and a y of 20.
Bytes Spawns(const std::vector<std::string> &names)
{
    Bytes out;
    AppendTag(out, "SPAWNDAT");
    AppendU32(out, static_cast<uint32_t>(names.size()));
    int32_t x = 10;
    for (const std::string &name : names)
    {
        AppendText(out, name);
        AppendU32(out, static_cast<uint32_t>(x += 40));
        AppendU32(out, 20);
    }
    return out;
}

// Prefix plus column and row as three digits each: "B", 1, 2 gives "B001002".
std::string ChunkName(const char *prefix, uint32_t i, uint32_t j)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%03u%03u", prefix, i, j);
    return name;
}

// A level of columns x rows chunks of 8 x 8 pixels, every chunk pictured and masked.
Bytes Level(uint8_t type, uint32_t columns, uint32_t rows, uint8_t compression, bool front)
{
    TlfWriter writer;
    writer.AddLump("AMapInfo", MapInfo(type, columns, rows, 8, 8));
    writer.AddLump("BSpawnInfo", Spawns({"Wasp", "Beetle"}));
    // Compression 1 gets 8 * 8 * 4 = 256 bytes, 7 gets 4, any other gets 32.
    const uint32_t pixelBytes = compression == 1 ? 8 * 8 * 4 : compression == 7 ? 4 : 4 * 8;
    for (uint32_t i = 0; i < columns; i++)
        for (uint32_t j = 0; j < rows; j++)
        {
            writer.AddLump(ChunkName("B", i, j), Image(compression, 8, 8, pixelBytes));
            if (front)
                writer.AddLump(ChunkName("F", i, j), Image(7, 8, 8, 4));
            // i * 16 + j gives each chunk of these small grids a different mask.
            writer.AddLump(ChunkName("C", i, j), Clip(8, 8, static_cast<uint8_t>(i * 16 + j)));
        }
    return writer.Build();
}

// False when the file cannot be opened, the write is short or closing fails.
bool Write(const std::filesystem::path &path, const Bytes &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    // A failure here is reported later, when the first Write fails.
    std::filesystem::create_directories(dir, error);

    // Compression 3 and a front picture in one seed, type 4 in another, and a level with zero
    // columns.
    std::vector<std::pair<std::string, Bytes>> seeds = {
        {"raw-2x1", Level(1, 2, 1, 1, false)},    {"dxt1-front-2x2", Level(1, 2, 2, 3, true)},
        {"colour-1x1", Level(1, 1, 1, 7, true)},  {"other-type", Level(4, 1, 1, 1, false)},
        {"no-columns", Level(1, 0, 1, 1, false)},
    };
    // Chunk width 0, compression 9 with 256 pixel bytes, a 20 x 3 mask for an 8 x 8 chunk and a
    // 31-character spawn name.
    TlfWriter odd;
    odd.AddLump("AMapInfo", MapInfo(1, 1, 1, 0, 16));
    odd.AddLump("B000000", Image(9, 8, 8, 256));
    odd.AddLump("C000000", Clip(20, 3, 0xA5));
    odd.AddLump("BSpawnInfo", Spawns({std::string(31, 'x')}));
    seeds.push_back({"odd-values", odd.Build()});

    // Each seed is written as seed-NAME.tlf; the first failure ends the run with status 1.
    for (const auto &[name, bytes] : seeds)
        if (!Write(dir / ("seed-" + name + ".tlf"), bytes))
        {
            std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
            return 1;
        }
    return 0;
}
