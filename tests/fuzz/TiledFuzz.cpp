// Fuzz target: any bytes as a map from the Tiled editor, read by the TMX reader
// (first byte even) or the TMJ reader (odd), and a map that reads turned into a
// level and cut into an archive. Tileset files named "tiles.tsx" and
// "tiles.tsj" exist, every picture is a 16 x 16 sheet. Beyond the sanitizers'
// checks it traps when a read map breaks what the level maker relies on: tile
// layers hold one cell per map cell, tilesets come in rising firstgid order.
#include "LevelBuilder.h"
#include "TiledLevel.h"
#include "TiledMap.h"
#include "resources/TlfWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const char *kTsx = R"(<tileset name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2">
<image source="t.png"/><tile id="1"><properties><property name="solid" value="true"/></properties></tile></tileset>)";
const char *kTsj = R"({"name":"t","tilewidth":8,"tileheight":8,"tilecount":4,"columns":2,"image":"t.png",
"tiles":[{"id":1,"properties":[{"name":"solid","type":"bool","value":true}]}]})";

bool ReadFixture(const std::string &path, std::string &text)
{
    if (path == "tiles.tsx")
        text = kTsx;
    else if (path == "tiles.tsj")
        text = kTsj;
    else
        return false;
    return true;
}

bool LoadSheet(const std::string &, RgbaImage &image)
{
    image.width = image.height = 16;
    image.pixels.assign(16 * 16 * 4, 0);
    for (size_t i = 0; i < image.pixels.size(); i += 7)
        image.pixels[i] = static_cast<uint8_t>(i);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string path = (data[0] % 2 == 0) ? "map.tmx" : "map.tmj";
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    TiledMap map;
    std::string error;
    if (!ReadTiledMap(path, text, ReadFixture, map, error))
    {
        Require(!error.empty());
        return 0;
    }
    for (const TiledLayer &layer : map.layers)
        if (layer.kind == TiledLayerKind::Tiles)
            Require(layer.gids.size() == size_t(map.width) * size_t(map.height));
    for (size_t i = 1; i < map.tilesets.size(); i++)
        Require(map.tilesets[i - 1].firstGid < map.tilesets[i].firstGid);
    // Keep each run small: the largest maps are the limit checks' business.
    if (int64_t(map.width) * map.tileWidth * int64_t(map.height) * map.tileHeight > (1 << 18))
        return 0;
    TiledLevel level;
    if (!MakeTiledLevel(map, "Fuzz", LoadSheet, level, error))
    {
        Require(!error.empty());
        return 0;
    }
    TlfWriter writer;
    BuildLevelArchive(level.pictures, writer, error);
    return 0;
}
