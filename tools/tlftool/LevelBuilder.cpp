/*
 * Cuts same-sized back, front and collision pictures into a grid of chunks and adds them to a
 * TlfWriter as lumps. BuildLevelArchive first checks sizes, chunk dimensions, grid size and preset
 * names, writing nothing if any check fails. It then adds the MAPINFO and SPAWNDAT lumps. For each
 * chunk in column-major order it adds a trimmed back image, a trimmed front image and a collision
 * bit mask. ParseSpawnList reads the text form of the spawns that go into the SPAWNDAT lump.
 */
#include "LevelBuilder.h"

#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/TlfWriter.h"

#include <cstdio>
#include <sstream>

namespace
{
constexpr uint32_t kMaxGridSide = 1000; // chunk names carry three digits

// Column and row are zero-padded to three digits each: prefix "LB" with column 2 and row 15 gives
// "LB002015".
std::string ChunkName(const char *prefix, uint32_t column, uint32_t row)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%03u%03u", prefix, column, row);
    return name;
}

// Writes one length byte, then the bytes, with no terminator, so the text must stay under 256
// bytes. The checker's ReadPrefixed reads this same form.
void AppendString(std::vector<uint8_t> &out, const std::string &text)
{
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The field order must match the checker's ReadMapInfo. It is the map type byte, then columns,
// rows, a zero, chunk width, chunk height and a zero as 32-bit values, then the three chunk
// prefixes, a zero byte and an empty string.
std::vector<uint8_t> MapInfoLump(uint32_t columns, uint32_t rows, uint32_t chunkWidth, uint32_t chunkHeight)
{
    std::vector<uint8_t> out;
    AppendTag(out, "MAPINFO");
    out.push_back(1); // line art in two depths
    for (uint32_t value : {columns, rows, 0u, chunkWidth, chunkHeight, 0u})
        AppendU32(out, value);
    AppendString(out, kBackPrefix);
    AppendString(out, kFrontPrefix);
    AppendString(out, kClipPrefix);
    out.push_back(0);
    AppendString(out, "");
    return out;
}

// The chunk's pixels trimmed to their opaque bounding box; nullopt when fully clear.
std::optional<ImageData> ChunkImage(const RgbaImage &picture, uint32_t left, uint32_t top, uint32_t width,
                                    uint32_t height)
{
    // The box starts inverted, with min at the far edge and max at 0. If no pixel is opaque, min
    // stays above max and the test below finds the chunk clear.
    uint32_t minX = width, minY = height, maxX = 0, maxY = 0;
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
        {
            const uint32_t px = left + x, py = top + y;
            // Pixels past the picture's right or bottom edge count as clear, so the last column
            // and row of chunks may run beyond a picture whose size is not a multiple of the chunk
            // size.
            if (px >= picture.width || py >= picture.height || picture.pixels[(py * picture.width + px) * 4 + 3] == 0)
                continue;
            minX = std::min(minX, x), minY = std::min(minY, y);
            maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        }
    if (minX > maxX || minY > maxY)
        return std::nullopt;
    ImageData image;
    image.compression = 1;
    // The full size stays the chunk size, and the offset places the trimmed box within it. Opaque
    // pixels spanning x 10 to 49 in a 256-wide chunk give offsetX 10 and textureWidth 40.
    image.fullWidth = width;
    image.fullHeight = height;
    image.offsetX = minX;
    image.offsetY = minY;
    image.textureWidth = maxX - minX + 1;
    image.textureHeight = maxY - minY + 1;
    image.pixels.reserve(static_cast<size_t>(image.textureWidth) * image.textureHeight * 4);
    for (uint32_t y = minY; y <= maxY; y++)
        for (uint32_t x = minX; x <= maxX; x++)
        {
            const size_t source = ((top + y) * picture.width + left + x) * 4;
            image.pixels.insert(image.pixels.end(), &picture.pixels[source], &picture.pixels[source] + 4);
        }
    return image;
}

std::vector<uint8_t> ClipLump(const RgbaImage &collision, uint32_t left, uint32_t top, uint32_t width, uint32_t height)
{
    // Each mask row is padded to whole bytes, and a solid pixel sets bit x % 8 of byte x / 8. A
    // 10-pixel-wide chunk uses 2 bytes per row, and x = 9 sets bit 1 of the second byte.
    const uint32_t rowBytes = (width + 7) / 8;
    std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * height, 0);
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
        {
            const uint32_t px = left + x, py = top + y;
            // Beyond the picture's edge is outside the level, which is solid anyway.
            const bool solid = px >= collision.width || py >= collision.height ||
                               collision.pixels[(py * collision.width + px) * 4 + 3] != 0;
            if (solid)
                bits[y * rowBytes + x / 8] |= static_cast<uint8_t>(1u << (x % 8));
        }
    std::vector<uint8_t> out;
    AppendTag(out, "CLIP");
    // The header is a zero byte, then width and height as 16-bit values, which BuildLevelArchive
    // keeps within range by limiting chunks to 65535, then the byte count and the bits.
    out.push_back(0);
    AppendU16(out, static_cast<uint16_t>(width));
    AppendU16(out, static_cast<uint16_t>(height));
    AppendU32(out, static_cast<uint32_t>(bits.size()));
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// The count comes first, then for each spawn its name as a length-prefixed string and x and y as
// 32-bit values. A negative coordinate is stored as its unsigned bit pattern.
std::vector<uint8_t> SpawnLump(const std::vector<LevelSpawn> &spawns)
{
    std::vector<uint8_t> out;
    AppendTag(out, "SPAWNDAT");
    AppendU32(out, static_cast<uint32_t>(spawns.size()));
    for (const LevelSpawn &spawn : spawns)
    {
        AppendString(out, spawn.preset);
        AppendU32(out, static_cast<uint32_t>(spawn.x));
        AppendU32(out, static_cast<uint32_t>(spawn.y));
    }
    return out;
}

std::string SizeText(const RgbaImage &image)
{
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}
} // namespace

bool BuildLevelArchive(const LevelPictures &pictures, TlfWriter &writer, std::string &error)
{
    const RgbaImage &back = pictures.back;
    auto sameSize = [&](const RgbaImage &other) { return other.width == back.width && other.height == back.height; };
    // Every check runs before the first AddLump, so a refused level leaves the writer unchanged.
    if (!sameSize(pictures.collision) || (pictures.front && !sameSize(*pictures.front)))
    {
        error = "the pictures differ in size: back " + SizeText(back) + ", collision " + SizeText(pictures.collision) +
                (pictures.front ? ", front " + SizeText(*pictures.front) : std::string());
        return false;
    }
    const uint32_t cw = pictures.chunkWidth, ch = pictures.chunkHeight;
    // The 65535 limit comes from the 16-bit width and height in each CLIP lump.
    if (cw == 0 || ch == 0 || cw > 65535 || ch > 65535 || back.width == 0 || back.height == 0)
    {
        error = "chunk sizes must be 1 to 65535 pixels and the pictures not empty";
        return false;
    }
    // Ceiling division: a 1000 x 600 picture with 256-pixel chunks gives 4 columns and 3 rows.
    const uint32_t columns = (back.width + cw - 1) / cw, rows = (back.height + ch - 1) / ch;
    if (columns > kMaxGridSide || rows > kMaxGridSide)
    {
        error = "the level needs more than 1000 chunks across or down; use larger chunks";
        return false;
    }
    // The 31-byte limit matches the checker's record reader, which treats a longer name as
    // corrupt.
    for (const LevelSpawn &spawn : pictures.spawns)
        if (spawn.preset.size() > 31)
        {
            error = "spawn preset name too long (31 bytes at most): " + spawn.preset;
            return false;
        }

    writer.AddLump("AMapInfo", MapInfoLump(columns, rows, cw, ch));
    writer.AddLump("BSpawnInfo", SpawnLump(pictures.spawns));
    for (uint32_t i = 0; i < columns; i++)
        for (uint32_t j = 0; j < rows; j++)
        {
            if (auto image = ChunkImage(back, i * cw, j * ch, cw, ch))
                writer.AddLump(ChunkName(kBackPrefix, i, j), EncodeImageLump(*image));
            if (pictures.front)
                if (auto image = ChunkImage(*pictures.front, i * cw, j * ch, cw, ch))
                    writer.AddLump(ChunkName(kFrontPrefix, i, j), EncodeImageLump(*image));
            // Every chunk gets a CLIP lump, even where both pictures are clear, while image lumps
            // exist only for chunks with at least one opaque pixel.
            writer.AddLump(ChunkName(kClipPrefix, i, j), ClipLump(pictures.collision, i * cw, j * ch, cw, ch));
        }
    return true;
}

bool ParseSpawnList(const std::string &text, std::vector<LevelSpawn> &spawns, std::string &error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        number++;
        // Comments are cut first, so a line holding only a comment or whitespace is skipped, yet
        // it still counts toward the line number. "Bat 100 200 # top" yields Bat at (100, 200).
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        LevelSpawn spawn;
        if (!(fields >> spawn.preset))
            continue;
        std::string rest;
        // Exactly three fields are required. "Bat 100" or "Bat 100 200 7" fails with that line's
        // number, and spawns from earlier lines stay in the vector.
        if (!(fields >> spawn.x >> spawn.y) || fields >> rest)
        {
            error = "spawn list line " + std::to_string(number) + ": expected \"preset x y\"";
            return false;
        }
        spawns.push_back(spawn);
    }
    return true;
}
