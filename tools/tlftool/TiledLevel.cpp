#include "TiledLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace
{
// A death pit catches the heroine once her whole box is inside it, so a pit
// zone reaches at least this far above its bottom (as the tile-map levels do).
constexpr int kPitCatch = 80;
// The water trigger's second rectangle, the pool's edge, which takes her out.
constexpr int kWaterEdge = 64;
// Tiles, margins and spacings beyond this are refused; places and offsets are
// kept within this many pixels of the map, so no pixel sum can overflow.
constexpr int kMaxTileSide = 4096;
constexpr double kMaxOffset = 1 << 20;

// The sky the "look" map property paints behind the back layer: top and bottom
// colours of the tile-map levels' looks (tools/content/level_looks.py).
struct Sky
{
    const char *look;
    uint8_t top[3], bottom[3];
};
const Sky kSkies[] = {
    {"Dusk", {36, 30, 76}, {150, 96, 140}},   {"Meadow", {92, 170, 236}, {196, 228, 250}},
    {"Foundry", {40, 24, 24}, {168, 84, 40}}, {"Glacier", {120, 160, 210}, {226, 240, 252}},
    {"Reef", {20, 70, 110}, {60, 150, 170}},  {"Skyline", {16, 16, 44}, {70, 52, 110}},
    {"Fortress", {30, 8, 16}, {120, 30, 36}},
};

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

bool Fail(std::string &error, const std::string &where, const std::string &message)
{
    error = where + ": " + message;
    return false;
}

// A Lua string literal that holds any bytes the map gave us.
std::string LuaString(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 32 || c == 127)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03u", c);
            out += escaped;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

bool ParseNumber(const std::string &text, double &value)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == 0 && std::isfinite(value);
}

std::string NumberText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

bool ParseColour(const std::string &text, uint8_t rgb[3])
{
    if (text.size() != 6)
        return false;
    for (int i = 0; i < 3; i++)
    {
        char *end = nullptr;
        const std::string part = text.substr(i * 2, 2);
        rgb[i] = static_cast<uint8_t>(std::strtoul(part.c_str(), &end, 16));
        if (*end != 0)
            return false;
    }
    return true;
}

// Where a picture is drawn to: a layer of colour, or the collision mask.
enum class Target
{
    Back,
    Front,
    Collision
};

struct Canvas
{
    RgbaImage *image;
    Target target;
    double opacity;
};

// Draws one source pixel over the canvas: "over" with the layer's opacity for
// colour, solid wherever something is drawn for collision.
void Blend(const Canvas &canvas, int x, int y, const uint8_t *source)
{
    RgbaImage &image = *canvas.image;
    if (x < 0 || y < 0 || x >= int(image.width) || y >= int(image.height) || source[3] == 0)
        return;
    uint8_t *dest = &image.pixels[(size_t(y) * image.width + size_t(x)) * 4];
    if (canvas.target == Target::Collision)
    {
        dest[0] = dest[1] = dest[2] = dest[3] = 255;
        return;
    }
    const double opacity = std::isfinite(canvas.opacity) ? std::clamp(canvas.opacity, 0.0, 1.0) : 1.0;
    const uint32_t sa = static_cast<uint32_t>(std::lround(source[3] * opacity));
    const uint32_t da = dest[3];
    const uint32_t weight = sa * 255 + da * (255 - sa);
    if (weight == 0)
        return;
    for (int c = 0; c < 3; c++)
        dest[c] = static_cast<uint8_t>((source[c] * sa * 255 + dest[c] * da * (255 - sa) + weight / 2) / weight);
    dest[3] = static_cast<uint8_t>((weight + 127) / 255);
}

// A rectangle of a picture, as a tile draws it.
struct TilePicture
{
    const RgbaImage *image = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    bool solid = false;
};

// Draws a tile with Tiled's flips: the diagonal flip (swapping x and y) comes
// first, then the horizontal and vertical ones. (left, bottom) is where the
// tile's bottom-left corner goes.
void DrawTile(const Canvas &canvas, const TilePicture &tile, int left, int bottom, uint32_t flags)
{
    const bool diagonal = flags & tiled::kFlipDiagonal;
    const int width = diagonal ? tile.height : tile.width, height = diagonal ? tile.width : tile.height;
    const int top = bottom - height;
    for (int v = 0; v < height; v++)
        for (int u = 0; u < width; u++)
        {
            const int fu = (flags & tiled::kFlipHorizontal) ? width - 1 - u : u;
            const int fv = (flags & tiled::kFlipVertical) ? height - 1 - v : v;
            const int sx = diagonal ? fv : fu, sy = diagonal ? fu : fv;
            const uint8_t *pixel =
                &tile.image->pixels[(size_t(tile.y + sy) * tile.image->width + size_t(tile.x + sx)) * 4];
            Blend(canvas, left + u, top + v, pixel);
        }
}

class LevelMaker
{
  public:
    LevelMaker(const TiledMap &map, const std::string &name, const TiledImageLoader &load, TiledLevel &level)
        : mMap(map), mName(name), mLoad(load), mLevel(level)
    {
    }

    bool Make(std::string &error)
    {
        const uint32_t width = uint32_t(mMap.width * mMap.tileWidth), height = uint32_t(mMap.height * mMap.tileHeight);
        for (RgbaImage *image : {&mLevel.pictures.back, &mFront, &mLevel.pictures.collision})
        {
            image->width = width, image->height = height;
            image->pixels.assign(size_t(width) * height * 4, 0);
        }
        if (!PaintBackground(error) || !ReadMapProperties(error) || !CheckTilesets(error))
            return false;
        for (const TiledLayer &layer : mMap.layers)
            if (!AddLayer(layer, error))
                return false;
        if (mFrontUsed)
            mLevel.pictures.front = std::move(mFront);
        return WriteScript(error);
    }

  private:
    bool ReadMapProperties(std::string &error)
    {
        for (const auto &[name, value] : mMap.properties)
        {
            if (name == "music")
                mMusic = value;
            else if (name == "look")
            {
                const Sky *sky = std::find_if(std::begin(kSkies), std::end(kSkies),
                                              [look = value](const Sky &s) { return look == s.look; });
                if (sky == std::end(kSkies))
                    return Fail(error, mMap.path,
                                "the map property look is " + Quoted(value) +
                                    "; the looks are Dusk, Meadow, Foundry, Glacier, Reef, Skyline and Fortress");
                PaintSky(*sky);
            }
            else
                return Fail(error, mMap.path, "unknown map property " + Quoted(name) + " (a map has music and look)");
        }
        return true;
    }

    // The map's background colour, as Tiled shows it behind the layers; a look's
    // sky is painted over it.
    bool PaintBackground(std::string &error)
    {
        if (mMap.backgroundColour.empty())
            return true;
        std::string hex = mMap.backgroundColour[0] == '#' ? mMap.backgroundColour.substr(1) : mMap.backgroundColour;
        uint8_t alpha[3] = {255, 255, 255}, rgb[3];
        if (hex.size() == 8 && ParseColour(hex.substr(0, 2) + "0000", alpha))
            hex = hex.substr(2);
        if (!ParseColour(hex, rgb))
            return Fail(error, mMap.path,
                        "the map's background colour " + Quoted(mMap.backgroundColour) + " is not #rrggbb");
        RgbaImage &back = mLevel.pictures.back;
        for (size_t i = 0; i + 3 < back.pixels.size(); i += 4)
        {
            std::copy(rgb, rgb + 3, &back.pixels[i]);
            back.pixels[i + 3] = alpha[0];
        }
        return true;
    }

    void PaintSky(const Sky &sky)
    {
        RgbaImage &back = mLevel.pictures.back;
        for (uint32_t y = 0; y < back.height; y++)
        {
            const double t = back.height > 1 ? double(y) / (back.height - 1) : 0;
            uint8_t colour[4] = {0, 0, 0, 255};
            for (int c = 0; c < 3; c++)
                colour[c] = static_cast<uint8_t>(std::lround(sky.top[c] + (sky.bottom[c] - sky.top[c]) * t));
            for (uint32_t x = 0; x < back.width; x++)
                std::copy(colour, colour + 4, &back.pixels[(size_t(y) * back.width + x) * 4]);
        }
    }

    bool CheckTilesets(std::string &error)
    {
        for (const TiledTileset &tileset : mMap.tilesets)
            for (const auto &[id, tile] : tileset.tiles)
                for (const auto &[name, value] : tile.properties)
                    if (name != "solid" || (value != "true" && value != "false"))
                        return Fail(error, tileset.where,
                                    "tileset " + Quoted(tileset.name) + " tile " + std::to_string(id) +
                                        ": the property " + Quoted(name) +
                                        " is not read (tiles take solid = true or false)");
        return true;
    }

    // A picture, loaded once, with the transparent colour cleared.
    const RgbaImage *Picture(const std::string &where, const std::string &path, const std::string &transparent,
                             std::string &error)
    {
        const std::string key = path + "#" + transparent;
        if (auto found = mPictures.find(key); found != mPictures.end())
            return found->second.get();
        auto image = std::make_unique<RgbaImage>();
        if (path.empty() || !mLoad(path, *image))
        {
            Fail(error, where, "cannot read the picture " + (path.empty() ? std::string("(none given)") : path));
            return nullptr;
        }
        uint8_t rgb[3];
        if (!transparent.empty())
        {
            if (!ParseColour(transparent, rgb))
            {
                Fail(error, where, "the transparent colour " + Quoted(transparent) + " is not rrggbb");
                return nullptr;
            }
            for (size_t i = 0; i + 3 < image->pixels.size(); i += 4)
                if (std::equal(rgb, rgb + 3, &image->pixels[i]))
                    image->pixels[i + 3] = 0;
        }
        return (mPictures[key] = std::move(image)).get();
    }

    // The picture of gid's tile, or false with a message.
    bool FindTile(uint32_t gid, const std::string &where, TilePicture &tile, std::string &error)
    {
        const TiledTileset *tileset = nullptr;
        for (const TiledTileset &candidate : mMap.tilesets)
            if (candidate.firstGid <= gid)
                tileset = &candidate;
        const std::string outside = "tile " + std::to_string(gid) + " lies outside every tileset";
        if (!tileset)
            return Fail(error, where, outside);
        const uint32_t local = gid - tileset->firstGid;
        const auto described = tileset->tiles.find(local);
        tile.solid = described != tileset->tiles.end() && described->second.properties.count("solid") &&
                     described->second.properties.at("solid") == "true";
        if (tileset->margin < 0 || tileset->spacing < 0 || tileset->margin > kMaxTileSide ||
            tileset->spacing > kMaxTileSide || tileset->tileWidth > kMaxTileSide ||
            tileset->tileHeight > kMaxTileSide || tileset->offsetX < -kMaxTileSide || tileset->offsetX > kMaxTileSide ||
            tileset->offsetY < -kMaxTileSide || tileset->offsetY > kMaxTileSide)
            return Fail(error, tileset->where,
                        "tileset " + Quoted(tileset->name) + ": tiles, margin, spacing and tile offset are 0 to " +
                            std::to_string(kMaxTileSide) + " pixels");
        tile.offsetX = tileset->offsetX, tile.offsetY = tileset->offsetY;
        if (tileset->image.empty())
        {
            // An image collection: each tile its own picture.
            if (described == tileset->tiles.end() || described->second.image.empty())
                return Fail(error, where, outside);
            tile.image = Picture(tileset->where, described->second.image, tileset->transparentColour, error);
            if (!tile.image)
                return false;
            tile.width = int(tile.image->width), tile.height = int(tile.image->height);
            return true;
        }
        tile.image = Picture(tileset->where, tileset->image, tileset->transparentColour, error);
        if (!tile.image)
            return false;
        const int step = tileset->tileWidth + tileset->spacing, rowStep = tileset->tileHeight + tileset->spacing;
        const int usableWidth = int(tile.image->width) - 2 * tileset->margin + tileset->spacing;
        const int usableHeight = int(tile.image->height) - 2 * tileset->margin + tileset->spacing;
        const int columns = std::max(0, usableWidth / step), rows = std::max(0, usableHeight / rowStep);
        int64_t count = int64_t(columns) * rows;
        if (tileset->tileCount > 0)
            count = std::min<int64_t>(count, tileset->tileCount);
        if (int64_t(local) >= count)
            return Fail(error, where, outside);
        tile.x = tileset->margin + int(local % uint32_t(columns)) * step;
        tile.y = tileset->margin + int(local / uint32_t(columns)) * rowStep;
        tile.width = tileset->tileWidth, tile.height = tileset->tileHeight;
        return true;
    }

    bool LayerRole(const TiledLayer &layer, std::string &role, std::string &error)
    {
        for (const auto &[name, value] : layer.properties)
            if (name != "zx.layer")
                return Fail(error, layer.where, "unknown layer property " + Quoted(name) + " (layers take zx.layer)");
        if (auto given = layer.properties.find("zx.layer"); given != layer.properties.end())
            role = given->second;
        else if (tiled::IsLayerRole(layer.name))
            role = layer.name;
        else
            role = layer.groupRole;
        if (!tiled::IsLayerRole(role))
            return Fail(error, layer.where,
                        "a layer is named back, front, collision or objects (or says which with the property "
                        "zx.layer); this one is not");
        const bool objects = layer.kind == TiledLayerKind::Objects;
        if (objects != (role == "objects"))
            return Fail(error, layer.where,
                        objects ? "an object layer must be the objects layer"
                                : "the objects layer must be an object layer");
        return true;
    }

    bool AddLayer(const TiledLayer &layer, std::string &error)
    {
        if (!layer.visible)
        {
            mLevel.notes.push_back(layer.where + ": hidden in the editor, so left out");
            return true;
        }
        std::string role;
        if (!LayerRole(layer, role, error))
            return false;
        if (layer.kind == TiledLayerKind::Objects)
        {
            for (const TiledObject &object : layer.objects)
                if (!AddObject(object, layer, error))
                    return false;
            return true;
        }
        const Target target = role == "back" ? Target::Back : role == "front" ? Target::Front : Target::Collision;
        RgbaImage *image = target == Target::Back    ? &mLevel.pictures.back
                           : target == Target::Front ? &mFront
                                                     : &mLevel.pictures.collision;
        mFrontUsed |= target == Target::Front;
        const Canvas canvas{image, target, layer.opacity};
        const Canvas solid{&mLevel.pictures.collision, Target::Collision, 1};
        if (!(std::abs(layer.offsetX) <= kMaxOffset && std::abs(layer.offsetY) <= kMaxOffset))
            return Fail(error, layer.where, "the layer's offset lies far outside the map");
        const int dx = int(std::lround(layer.offsetX)), dy = int(std::lround(layer.offsetY));
        if (layer.kind == TiledLayerKind::Image)
        {
            const RgbaImage *picture = Picture(layer.where, layer.image, layer.transparentColour, error);
            if (!picture)
                return false;
            if (picture->width == 0 || picture->height == 0)
                return true;
            const TilePicture whole{picture, 0, 0, int(picture->width), int(picture->height), 0, 0, false};
            // Repeats start from the offset and fill the map in both directions.
            const int w = whole.width, h = whole.height;
            auto firstRepeat = [](int offset, int size) { return ((offset % size) + size) % size - size; };
            const int firstX = layer.repeatX ? firstRepeat(dx, w) : dx;
            const int firstY = layer.repeatY ? firstRepeat(dy, h) : dy;
            const int endX = layer.repeatX ? int(image->width) : firstX + 1;
            const int endY = layer.repeatY ? int(image->height) : firstY + 1;
            for (int y = firstY; y < endY; y += h)
                for (int x = firstX; x < endX; x += w)
                    DrawTile(canvas, whole, x, y + h, 0);
            return true;
        }
        for (int row = 0; row < mMap.height; row++)
            for (int column = 0; column < mMap.width; column++)
            {
                const uint32_t cell = layer.gids[size_t(row) * mMap.width + column];
                const uint32_t gid = cell & tiled::kGidMask;
                if (gid == 0)
                    continue;
                TilePicture tile;
                const std::string where =
                    layer.where + ", cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
                if (!FindTile(gid, where, tile, error))
                    return false;
                const int left = column * mMap.tileWidth + dx + tile.offsetX;
                const int bottom = (row + 1) * mMap.tileHeight + dy + tile.offsetY;
                DrawTile(canvas, tile, left, bottom, cell);
                if (tile.solid && target != Target::Collision)
                    DrawTile(solid, tile, left, bottom, cell);
            }
        return true;
    }

    struct Box
    {
        long left, top, right, bottom;
    };

    // The object types: what each needs, the properties it takes and what it places.
    using Placer = bool (LevelMaker::*)(const TiledObject &, const Box &, std::string &);
    struct ObjectType
    {
        const char *type;
        bool needsArea;
        std::set<std::string> properties;
        Placer place;
    };
    static const std::vector<ObjectType> &ObjectTypes()
    {
        static const std::vector<ObjectType> types = {
            {"start", false, {}, &LevelMaker::PlaceStart},
            {"checkpoint", true, {"respawn_x", "respawn_y"}, &LevelMaker::PlaceCheckpoint},
            {"spawn", false, {}, &LevelMaker::PlaceSpawn},
            {"trigger", true, {"script"}, &LevelMaker::PlaceTrigger},
            {"deathpit", true, {}, &LevelMaker::PlacePit},
            {"damage", true, {"amount"}, &LevelMaker::PlaceDamage},
            {"ladder", true, {}, &LevelMaker::PlaceLadder},
            {"water", true, {}, &LevelMaker::PlaceWater},
            {"camera", true, {}, &LevelMaker::PlaceCamera},
            {"goal", true, {"next"}, &LevelMaker::PlaceGoal},
            {"pack", true, {"Image", "Depth", "Appearances", "ForceScroll"}, &LevelMaker::PlacePack},
        };
        return types;
    }

    static std::string TypeList()
    {
        std::string list;
        for (const ObjectType &type : ObjectTypes())
            list += (list.empty() ? "" : ", ") + std::string(type.type);
        return list;
    }

    bool AddObject(const TiledObject &object, const TiledLayer &layer, std::string &error)
    {
        if (!object.visible)
        {
            mLevel.notes.push_back(object.where + ": hidden in the editor, so left out");
            return true;
        }
        const auto &types = ObjectTypes();
        const auto type =
            std::find_if(types.begin(), types.end(), [&](const ObjectType &t) { return object.type == t.type; });
        if (type == types.end())
            return Fail(error, object.where, "the object type " + Quoted(object.type) + " is not one of " + TypeList());
        for (const auto &[name, value] : object.properties)
            if (!type->properties.count(name))
                return Fail(error, object.where,
                            "a " + object.type + " object does not take the property " + Quoted(name));
        // A tile object hangs from its bottom-left corner.
        const double top = object.gid ? object.y - object.height : object.y;
        const double x = object.x + layer.offsetX, y = top + layer.offsetY;
        for (double value : {x, y, object.width, object.height})
            if (!(std::abs(value) <= kMaxOffset))
                return Fail(error, object.where, "the object lies far outside the map");
        const Box box{std::lround(x), std::lround(y), std::lround(x + object.width), std::lround(y + object.height)};
        if (type->needsArea && (object.point || box.right <= box.left || box.bottom <= box.top))
            return Fail(error, object.where, "a " + object.type + " object is a rectangle with an area");
        if (!(this->*type->place)(object, box, error))
            return false;
        mLevel.placed[object.type]++;
        return true;
    }

    std::string Name(const TiledObject &object, const char *fallback)
    {
        return object.name.empty() ? fallback + std::to_string(mLevel.placed[object.type]) : object.name;
    }

    bool Property(const TiledObject &object, const char *name, std::string &value, std::string &error)
    {
        const auto found = object.properties.find(name);
        if (found == object.properties.end() || found->second.empty())
            return Fail(error, object.where, "a " + object.type + " object needs the property " + Quoted(name));
        value = found->second;
        return true;
    }

    bool NumberProperty(const TiledObject &object, const char *name, double &value, std::string &error)
    {
        std::string text;
        if (!Property(object, name, text, error))
            return false;
        if (!ParseNumber(text, value))
            return Fail(error, object.where, "the property " + Quoted(name) + " is " + Quoted(text) + ", not a number");
        return true;
    }

    static std::string Rect(const Box &box)
    {
        return std::to_string(box.left) + ", " + std::to_string(box.top) + ", " + std::to_string(box.right) + ", " +
               std::to_string(box.bottom);
    }

    bool PlaceStart(const TiledObject &object, const Box &box, std::string &error)
    {
        if (!mStart.empty())
            return Fail(error, object.where, "the map has a start already");
        mStart = "MapM_SetPlayerStart(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", 0)";
        return true;
    }

    bool PlaceCheckpoint(const TiledObject &object, const Box &box, std::string &error)
    {
        // Unless told, she comes back at the middle of the checkpoint's top (the
        // point is her box's top-left corner, and the box is 19 pixels wide).
        double x = double((box.left + box.right) / 2 - 10), y = double(box.top);
        if (object.properties.count("respawn_x") && !NumberProperty(object, "respawn_x", x, error))
            return false;
        if (object.properties.count("respawn_y") && !NumberProperty(object, "respawn_y", y, error))
            return false;
        mCheckpoints.push_back("    {" + LuaString(Name(object, "Checkpoint")) + ", " + std::to_string(box.left) +
                               ", " + std::to_string(box.top) + ", " + std::to_string(box.right - box.left) + ", " +
                               std::to_string(box.bottom - box.top) + ", " + NumberText(x) + ", " + NumberText(y) +
                               "},");
        return true;
    }

    bool PlaceSpawn(const TiledObject &object, const Box &box, std::string &error)
    {
        if (object.name.empty() || object.name.size() > 31)
            return Fail(error, object.where, "a spawn object's name is the enemy preset, 1 to 31 bytes");
        mLevel.pictures.spawns.push_back({object.name, int32_t(box.left), int32_t(box.top)});
        return true;
    }

    bool PlaceTrigger(const TiledObject &object, const Box &box, std::string &error)
    {
        std::string script;
        if (!Property(object, "script", script, error))
            return false;
        mZones.push_back("ZX.PlaceTrigger(" + LuaString(Name(object, "Trigger")) + ", " + Rect(box) + ", " +
                         LuaString(script) + ")");
        return true;
    }

    bool PlacePit(const TiledObject &object, const Box &box, std::string &)
    {
        const long top = std::min(box.top, box.bottom - kPitCatch);
        mZones.push_back("DamageZone_Create(" + LuaString(Name(object, "Pit")) + ")");
        mZones.push_back("DamageZone_SetProperty(\"Rectangle\", " + Rect({box.left, top, box.right, box.bottom}) + ")");
        mZones.push_back("DamageZone_SetProperty(\"IsDeathPit\", true)");
        mZones.push_back("DL_PopActiveObject()");
        return true;
    }

    bool PlaceDamage(const TiledObject &object, const Box &box, std::string &error)
    {
        double amount = 0;
        if (!NumberProperty(object, "amount", amount, error))
            return false;
        if (amount <= 0 || amount != std::floor(amount) || amount > 1000)
            return Fail(error, object.where, "the amount is a whole number of hit points, 1 to 1000");
        mZones.push_back("DamageZone_Create(" + LuaString(Name(object, "Damage")) + ")");
        mZones.push_back("DamageZone_SetProperty(\"Rectangle\", " + Rect(box) + ")");
        mZones.push_back("DamageZone_SetProperty(\"DamageToPlayer\", " + NumberText(amount) + ")");
        mZones.push_back("DL_PopActiveObject()");
        return true;
    }

    bool PlaceLadder(const TiledObject &object, const Box &box, std::string &)
    {
        mZones.push_back("Ladder_Create(" + LuaString(Name(object, "Ladder")) + ", " + Rect(box) + ")");
        return true;
    }

    bool PlaceWater(const TiledObject &object, const Box &box, std::string &)
    {
        const Box edge{box.left - kWaterEdge, box.top - kWaterEdge, box.right + kWaterEdge, box.bottom + kWaterEdge};
        mZones.push_back("ZTrigger_Create(" + LuaString(Name(object, "Water")) + ")");
        mZones.push_back("ZTrigger_SetProperty(\"HitboxesTotal\", 2)");
        mZones.push_back("ZTrigger_SetProperty(\"Hitbox\", 0, " + Rect(box) + ")");
        mZones.push_back("ZTrigger_SetProperty(\"Hitbox\", 1, " + Rect(edge) + ")");
        mZones.push_back("ZTrigger_SetProperty(\"CallData\", \"Data/Scripts/Zones/Water.lua\")");
        mZones.push_back("DL_PopActiveObject()");
        return true;
    }

    bool PlaceCamera(const TiledObject &object, const Box &box, std::string &error)
    {
        if (!mCamera.empty())
            return Fail(error, object.where, "the map has a camera boundary already");
        mCamera = "Camera_SetProperty(\"Boundaries\", " + Rect(box) + ")";
        return true;
    }

    bool PlaceGoal(const TiledObject &object, const Box &box, std::string &error)
    {
        if (!mLevel.goalScript.empty())
            return Fail(error, object.where, "the map has a goal already");
        std::string next;
        if (!Property(object, "next", next, error))
            return false;
        mLevel.goalScript = "-- The goal of " + mName + ": on to the next level.\nZX.NextLevel = " + LuaString(next) +
                            "\nLM_ExecuteScript(\"Data/Scripts/Maps/Common/NextLevel.lua\")\n";
        mZones.push_back("ZX.PlaceTrigger(\"Goal\", " + Rect(box) + ", " +
                         LuaString("Data/Scripts/Maps/" + mName + "/Goal.lua") + ")");
        return true;
    }

    // "x,y" or "x y" as two numbers.
    bool Pair(const TiledObject &object, const char *name, double values[2], std::string &error)
    {
        std::string text;
        if (!Property(object, name, text, error))
            return false;
        std::replace(text.begin(), text.end(), ',', ' ');
        char extra = 0;
        if (std::sscanf(text.c_str(), "%lf %lf %c", &values[0], &values[1], &extra) != 2 || !std::isfinite(values[0]) ||
            !std::isfinite(values[1]))
            return Fail(error, object.where, "the property " + Quoted(name) + " is two numbers, \"x,y\"");
        return true;
    }

    bool PlacePack(const TiledObject &object, const Box &box, std::string &error)
    {
        std::string image;
        if (object.name.empty())
            return Fail(error, object.where, "a pack object's name is the pack's name");
        if (!Property(object, "Image", image, error))
            return false;
        mPacks.push_back("MapBGM_CreatePack(" + LuaString(object.name) + ")");
        mPacks.push_back("MapBGM_SetPackProperty(\"Image\", " + LuaString(image) + ")");
        mPacks.push_back("MapBGM_SetPackProperty(\"Dimensions\", " + Rect(box) + ")");
        if (object.properties.count("Depth"))
        {
            double depth = 0;
            if (!NumberProperty(object, "Depth", depth, error))
                return false;
            mPacks.push_back("MapBGM_SetPackProperty(\"Depth\", " + NumberText(depth) + ")");
        }
        double pair[2];
        if (object.properties.count("Appearances"))
        {
            if (!Pair(object, "Appearances", pair, error))
                return false;
            mPacks.push_back("MapBGM_SetPackProperty(\"Appearances\", " + NumberText(pair[0]) + ", " +
                             NumberText(pair[1]) + ")");
        }
        if (object.properties.count("ForceScroll"))
        {
            if (!Pair(object, "ForceScroll", pair, error))
                return false;
            mPacks.push_back(std::string("MapBGM_SetPackProperty(\"ForceScroll\", ") +
                             (pair[0] != 0 ? "true" : "false") + ", " + (pair[1] != 0 ? "true" : "false") + ")");
        }
        mPacks.push_back("MapBGM_SetPackProperty(\"Activate\")");
        mPacks.push_back("DL_PopActiveObject()");
        return true;
    }

    bool WriteScript(std::string &error)
    {
        if (mStart.empty())
            return Fail(error, mMap.path,
                        "the objects layer has no start object; the heroine needs somewhere to begin");
        std::string &s = mLevel.mapScript;
        const size_t slash = mMap.path.rfind('/');
        const std::string source = slash == std::string::npos ? mMap.path : mMap.path.substr(slash + 1);
        s = "-- " + mName + ", drawn in Tiled (" + source +
            ") and made by tlftool import-tiled; do not edit:\n"
            "-- change the map and import it again.\n"
            "LM_ExecuteScript(\"Data/Scripts/Maps/Common/LevelKit.lua\")\n" +
            mStart + "\n";
        if (!mCamera.empty())
            s += mCamera + "\n";
        if (!mCheckpoints.empty())
        {
            s += "ZX.PlaceCheckpoints({\n";
            for (const std::string &line : mCheckpoints)
                s += line + "\n";
            s += "})\n";
        }
        for (const auto *lines : {&mZones, &mPacks})
            for (const std::string &line : *lines)
                s += line + "\n";
        if (!mMusic.empty())
            s += "AudioManager_PlayMusic(" + LuaString(mMusic) + ")\n";
        return true;
    }

    const TiledMap &mMap;
    const std::string mName;
    const TiledImageLoader &mLoad;
    TiledLevel &mLevel;
    RgbaImage mFront;
    bool mFrontUsed = false;
    std::map<std::string, std::unique_ptr<RgbaImage>> mPictures;
    std::string mMusic, mStart, mCamera;
    std::vector<std::string> mCheckpoints, mZones, mPacks;
};
} // namespace

bool MakeTiledLevel(const TiledMap &map, const std::string &levelName, const TiledImageLoader &loadImage,
                    TiledLevel &level, std::string &error)
{
    return LevelMaker(map, levelName, loadImage, level).Make(error);
}
