#pragma once
// A map from the Tiled editor as the importer needs it, filled alike from the
// XML form (.tmx, .tsx) and the JSON form (.tmj, .tsj). Every layer, object and
// tileset keeps where it came from ("map.tmx:12" or "map.tmj: layers[2]"), so
// that whatever the importer cannot use is reported at its place in the file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Custom properties by name; the value as text ("true", "3", "0.5", "Meadow").
using TiledProperties = std::map<std::string, std::string>;

struct TiledTile
{
    TiledProperties properties;
    std::string image; // image-collection tilesets: the tile's own picture
};

struct TiledTileset
{
    std::string where;
    std::string name;
    uint32_t firstGid = 0;
    int tileWidth = 0, tileHeight = 0;
    int spacing = 0, margin = 0, columns = 0, tileCount = 0;
    int offsetX = 0, offsetY = 0;        // the tileoffset every tile is drawn with
    std::string image;                   // empty for an image collection
    std::string transparentColour;       // "rrggbb" drawn clear, or empty
    std::map<uint32_t, TiledTile> tiles; // by local id
};

struct TiledObject
{
    std::string where; // place in the file and the object's id and name
    std::string name, type;
    double x = 0, y = 0, width = 0, height = 0;
    bool point = false;
    bool visible = true;
    uint32_t gid = 0; // a tile object: drawn from its bottom-left corner
    TiledProperties properties;
};

enum class TiledLayerKind
{
    Tiles,
    Image,
    Objects
};

struct TiledLayer
{
    std::string where; // place in the file and the layer's name
    TiledLayerKind kind = TiledLayerKind::Tiles;
    std::string name;
    std::string groupRole; // the role the enclosing group gives it, if any
    TiledProperties properties;
    double offsetX = 0, offsetY = 0, opacity = 1;
    bool visible = true;
    std::vector<uint32_t> gids; // tile layers: map width x height cells, rows top first
    std::string image;          // image layers
    std::string transparentColour;
    bool repeatX = false, repeatY = false;
    std::vector<TiledObject> objects; // object layers
};

struct TiledMap
{
    std::string path;
    int width = 0, height = 0; // in tiles
    int tileWidth = 0, tileHeight = 0;
    std::string backgroundColour; // "#rrggbb" or "#aarrggbb", or empty
    TiledProperties properties;
    std::vector<TiledTileset> tilesets; // in firstgid order
    std::vector<TiledLayer> layers;     // bottom first, groups flattened
};

// How the readers open the tileset files a map refers to (a plain file read in
// the tool; the fuzz targets serve them from memory).
using TiledFileReader = std::function<bool(const std::string &path, std::string &text)>;

// Reads a .tmx or .tmj/.json map (chosen by the path's ending) from its text.
// False with a message naming the place in the file.
bool ReadTiledMap(const std::string &path, const std::string &text, const TiledFileReader &read, TiledMap &map,
                  std::string &error);
bool ReadTmxMap(const std::string &path, const std::string &text, const TiledFileReader &read, TiledMap &map,
                std::string &error);
bool ReadTmjMap(const std::string &path, const std::string &text, const TiledFileReader &read, TiledMap &map,
                std::string &error);

// Shared by both readers.
namespace tiled
{
// Tiled keeps the flips in the top bits of a cell; the rest is the tile's gid.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kRotateHexagonal = 0x10000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

// The largest level the importer builds: the archive's grid of 1000 x 1000
// chunks of 256 pixels across or down, and a bounded picture in all (three
// pictures of this many RGBA pixels are held while cutting).
constexpr int64_t kMaxLevelSide = 256000;
constexpr int64_t kMaxLevelPixels = int64_t(1) << 25;

// False with a message when the map is empty, not orthogonal-sized or beyond the limits.
bool CheckMapSize(const TiledMap &map, std::string &error);
// A path in a map or tileset, relative to the file that names it.
std::string ResolvePath(const std::string &fromFile, const std::string &path);
// Cells from a layer's data: "csv", "base64" with "", "zlib" or "gzip" compression.
bool DecodeCells(const std::string &encoding, const std::string &compression, const std::string &data, size_t count,
                 std::vector<uint32_t> &cells, std::string &error);
// The tileset files are XML (.tsx) or JSON (.tsj/.json), read whichever a map names.
bool ReadTsxTileset(const std::string &path, const std::string &text, TiledTileset &tileset, std::string &error);
bool ReadTsjTileset(const std::string &path, const std::string &text, TiledTileset &tileset, std::string &error);
bool ReadExternalTileset(const std::string &where, const std::string &path, const TiledFileReader &read,
                         TiledTileset &tileset, std::string &error);
// The roles a layer may have: "back", "front", "collision" or "objects".
bool IsLayerRole(const std::string &name);
} // namespace tiled
