/*
 * Writes level archives into ScriptWorld's Directory() and loads them through a real MapManager.
 * The constructor points GlobalState's lump, entity and map managers at this object's own members
 * and moves the working directory there, so relative "Data/..." paths land in it; the destructor
 * moves back and clears those globals to null. The static helpers encode MAPINFO, CLIP and IMAGE
 * lump bodies. WriteLevel puts them together from a TestLevelSpec, and Load captures standard
 * error around LoadMapFile. A test builds the world first, then writes its level and scripts, then
 * loads.
 */
#pragma once
// A scripted world in a scratch directory laid out like the game directory, with
// level archives written by the test: masks from ASCII rows ('#' solid), images
// of a plain colour, and any lump the test wants to break.
#include "scripting/ScriptWorld.h"

#include "entities/EntityManager.h"
#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"
#include "world/MapManager.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <string>
#include <unistd.h>
#include <vector>

// A grid of columns x rows chunks, each chunkWidth x chunkHeight pixels. The defaults give 2 x 1
// chunks of 8 x 8, a level of 16 x 8 pixels.
struct TestLevelSpec
{
    uint32_t columns = 2, rows = 1, chunkWidth = 8, chunkHeight = 8;
    // Indexed by level pixel: row py, character px. Rows or characters past the end count as air.
    std::vector<std::string> solidRows; // the whole level, '#' solid
    bool withImages = true;
    bool withFront = false;
    // Each record is (preset name, x, y), written in this order into the SPAWNDAT lump.
    std::vector<std::tuple<std::string, int32_t, int32_t>> spawns;
};

class LevelArchiveWorld : public ScriptWorld
{
public:
    // mPrevious is taken in the initializer, before the body changes the working directory, so the
    // destructor can return to it.
    LevelArchiveWorld() : mPrevious(std::filesystem::current_path())
    {
        GlobalState &g = Global();
        g.rLumpManager = &mLumps;
        g.rEntityManager = &mEntities;
        g.rMapManager = &mMap;
        std::filesystem::create_directories(Directory() / "Data/Maps");
        std::filesystem::create_directories(Directory() / "Data/Scripts/Maps");
        // This comes last: the folders above are made through the full Directory() path, and every
        // relative path used after it resolves inside the scratch directory.
        std::filesystem::current_path(Directory());
    }

    ~LevelArchiveWorld()
    {
        std::filesystem::current_path(mPrevious);
        GlobalState &g = Global();
        // These are cleared before the members they point at are destroyed, so no global outlives
        // its manager.
        g.rLumpManager = nullptr;
        g.rEntityManager = nullptr;
        g.rMapManager = nullptr;
    }

    MapManager &Map() { return mMap; }

    // The layout is the tag, a type byte and six 32-bit words (columns, rows, 0, cw, ch, 0). Then
    // come three entries, each a length byte of 1 followed by one of the letters B, F and C. Two
    // zero bytes end it.
    static std::vector<uint8_t> MapInfo(uint8_t type, uint32_t columns, uint32_t rows, uint32_t cw, uint32_t ch)
    {
        std::vector<uint8_t> out;
        AppendTag(out, "MAPINFO");
        out.push_back(type);
        for (uint32_t value : {columns, rows, 0u, cw, ch, 0u})
            AppendU32(out, value);
        for (const char *prefix : {"B", "F", "C"})
        {
            out.push_back(1);
            out.push_back(static_cast<uint8_t>(prefix[0]));
        }
        out.push_back(0);
        out.push_back(0);
        return out;
    }

    // The layout is the tag, a zero byte, 16-bit width and height, and a 32-bit count of mask
    // bytes, followed by the bytes themselves.
    static std::vector<uint8_t> Clip(uint16_t width, uint16_t height, const std::vector<uint8_t> &bits)
    {
        std::vector<uint8_t> out;
        AppendTag(out, "CLIP");
        out.push_back(0);
        AppendU16(out, width);
        AppendU16(out, height);
        AppendU32(out, static_cast<uint32_t>(bits.size()));
        out.insert(out.end(), bits.begin(), bits.end());
        return out;
    }

    // A square image of size x size opaque pixels, each (red, 0, 0, 255), with compression 1.
    static std::vector<uint8_t> Image(uint32_t size, uint8_t red)
    {
        ImageData image;
        image.compression = 1;
        image.fullWidth = image.fullHeight = image.textureWidth = image.textureHeight = size;
        for (uint32_t i = 0; i < size * size; i++)
            image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
        return EncodeImageLump(image);
    }

    // The prefix is followed by column and row, each padded to three digits: ("C", 1, 0) gives
    // "C001000".
    static std::string ChunkName(const char *prefix, uint32_t i, uint32_t j)
    {
        char name[48];
        std::snprintf(name, sizeof name, "%s%03u%03u", prefix, i, j);
        return name;
    }

    // Writes Data/Maps/<name>.tlf from the level description; `extra` lumps replace or add to it.
    void WriteLevel(const std::string &name, const TestLevelSpec &spec,
                    std::vector<std::pair<std::string, std::vector<uint8_t>>> extra = {})
    {
        TlfWriter writer;
        // std::map keeps the lumps sorted by name, so AddLump receives them in name order. A name
        // given twice keeps one body.
        std::map<std::string, std::vector<uint8_t>> lumps;
        lumps["AMapInfo"] = MapInfo(1, spec.columns, spec.rows, spec.chunkWidth, spec.chunkHeight);
        std::vector<uint8_t> spawns;
        AppendTag(spawns, "SPAWNDAT");
        // Each record is one length byte, the name's bytes, then x and y as 32-bit words. A
        // negative coordinate is stored as its two's-complement bits.
        AppendU32(spawns, static_cast<uint32_t>(spec.spawns.size()));
        for (const auto &[preset, x, y] : spec.spawns)
        {
            spawns.push_back(static_cast<uint8_t>(preset.size()));
            spawns.insert(spawns.end(), preset.begin(), preset.end());
            AppendU32(spawns, static_cast<uint32_t>(x));
            AppendU32(spawns, static_cast<uint32_t>(y));
        }
        lumps["BSpawnInfo"] = spawns;
        for (uint32_t i = 0; i < spec.columns; i++)
            for (uint32_t j = 0; j < spec.rows; j++)
            {
                // Mask rows are padded to whole bytes: a width of 8 takes 1 byte a row, a width of
                // 10 takes 2.
                const uint32_t rowBytes = (spec.chunkWidth + 7) / 8;
                std::vector<uint8_t> bits(rowBytes * spec.chunkHeight, 0);
                for (uint32_t y = 0; y < spec.chunkHeight; y++)
                    for (uint32_t x = 0; x < spec.chunkWidth; x++)
                    {
                        // Chunk pixel to level pixel: in chunk (1, 0), x = 0 is level column 8.
                        const uint32_t px = i * spec.chunkWidth + x, py = j * spec.chunkHeight + y;
                        if (py < spec.solidRows.size() && px < spec.solidRows[py].size() && spec.solidRows[py][px] == '#')
                            bits[y * rowBytes + x / 8] |= static_cast<uint8_t>(1u << (x % 8));
                    }
                lumps[ChunkName("C", i, j)] = Clip(static_cast<uint16_t>(spec.chunkWidth),
                                                   static_cast<uint16_t>(spec.chunkHeight), bits);
                if (spec.withImages)
                    lumps[ChunkName("B", i, j)] = Image(spec.chunkWidth, static_cast<uint8_t>(10 * i + j));
                if (spec.withFront)
                    lumps[ChunkName("F", i, j)] = Image(spec.chunkWidth, 200);
            }
        // Extras are applied after the generated lumps, so an extra with the same name replaces
        // the generated one.
        for (auto &[lumpName, body] : extra)
            lumps[lumpName] = body;
        for (auto &[lumpName, body] : lumps)
            writer.AddLump(lumpName, body);
        writer.WriteFile(("Data/Maps/" + name + ".tlf").c_str());
    }

    void WriteMapScript(const std::string &name, const std::string &text)
    {
        // Data/Scripts/Maps already exists from the constructor. A script in a subfolder needs
        // that folder made first.
        std::ofstream("Data/Scripts/Maps/" + name + ".lua") << text;
    }

    // Loads with standard error captured; returns the load's result.
    bool Load(const std::string &name, std::string *err = nullptr)
    {
        // The captured text is always read back, even when err is null, so the capture ends
        // whatever the caller asks for.
        testing::internal::CaptureStderr();
        const bool loaded = mMap.LoadMapFile(name.c_str());
        const std::string text = testing::internal::GetCapturedStderr();
        if (err)
            *err = text;
        return loaded;
    }

private:
    std::filesystem::path mPrevious;
    TindleLumpManager mLumps;
    EntityManager mEntities;
    MapManager mMap;
};
