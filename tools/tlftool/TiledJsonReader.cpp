// The JSON forms of Tiled's files, .tmj maps and .tsj tilesets, through
// nlohmann-json. Every message names the file and the JSON path of the layer,
// object or tileset it is about, e.g. "level.tmj: layers[2].objects[0]".
#include "TiledMap.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;

// Every problem is thrown as this and turned back into an error string at the two exported
// readers.
struct JsonFault
{
    std::string message;
};

[[noreturn]] void Throw(const std::string &where, const std::string &message)
{
    throw JsonFault{where + ": " + message};
}

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

// A non-object (array, string, null) gives nullptr rather than an exception, as does an absent
// key.
const json *Find(const json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Absent gives the fallback, but a present value of any other type, JSON null included, is a
// fault.
double Number(const json &object, const char *key, double fallback, const std::string &where)
{
    const json *value = Find(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        Throw(where, std::string("\"") + key + "\" is not a number");
    return value->get<double>();
}

// Values in range are truncated toward zero: 3.7 becomes 3, -3.7 becomes -3.
int Integer(const json &object, const char *key, int fallback, const std::string &where)
{
    const double value = Number(object, key, fallback, where);
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        Throw(where, std::string("\"") + key + "\" is out of range");
    return static_cast<int>(value);
}

// An absent key reads as 0, so a tileset without "firstgid" fails the firstgid check in
// ReadTileset.
uint32_t Unsigned(const json &object, const char *key, const std::string &where)
{
    const double value = Number(object, key, 0, where);
    if (!(value >= 0 && value <= 4294967295.0))
        Throw(where, std::string("\"") + key + "\" is out of range");
    return static_cast<uint32_t>(value);
}

// An absent key gives an empty string, which callers cannot tell from "".
std::string Text(const json &object, const char *key, const std::string &where)
{
    const json *value = Find(object, key);
    if (!value)
        return {};
    if (!value->is_string())
        Throw(where, std::string("\"") + key + "\" is not a string");
    return value->get<std::string>();
}

bool Flag(const json &object, const char *key, bool fallback, const std::string &where)
{
    const json *value = Find(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        Throw(where, std::string("\"") + key + "\" is not true or false");
    return value->get<bool>();
}

// The static empty array lets callers loop over an absent list without a check, and the reference
// stays valid for the whole program.
const json &List(const json &object, const char *key, const std::string &where)
{
    static const json kEmpty = json::array();
    const json *value = Find(object, key);
    if (!value)
        return kEmpty;
    if (!value->is_array())
        Throw(where, std::string("\"") + key + "\" is not a list");
    return *value;
}

// Property values as the XML form writes them, so that both forms read alike.
std::string ValueText(const json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>());
    if (value.is_number())
    {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.get<double>());
        return text;
    }
    return {};
}

// Properties are stored by name, so a repeated name keeps its last value; a property with no
// "value" is stored as an empty string.
void ReadProperties(const json &owner, const std::string &where, TiledProperties &properties)
{
    const json &list = List(owner, "properties", where);
    for (size_t i = 0; i < list.size(); i++)
    {
        const std::string place = where + ".properties[" + std::to_string(i) + "]";
        const std::string name = Text(list[i], "name", place);
        const json *value = Find(list[i], "value");
        if (Text(list[i], "type", place) == "class" || (value && value->is_object()))
            Throw(place, "the property " + Quoted(name) + " is of a custom class, which the importer does not read");
        properties[name] = value ? ValueText(*value) : std::string();
    }
}

// Drops one leading '#': "#ff00ff" becomes "ff00ff", and text without it is kept as it is.
std::string Colour(const std::string &text)
{
    return !text.empty() && text[0] == '#' ? text.substr(1) : text;
}

// Used both for inline tilesets and for .tsj files. Tiles are stored by id with operator[], so two
// entries with the same id merge into one tile. The size check comes last, after every tile has
// been read.
void ReadTilesetObject(const std::string &file, const json &node, const std::string &place, TiledTileset &tileset)
{
    if (!node.is_object())
        Throw(place, "a tileset is a JSON object");
    tileset.name = Text(node, "name", place);
    const std::string where = place + " (tileset " + Quoted(tileset.name) + ")";
    tileset.where = where;
    tileset.tileWidth = Integer(node, "tilewidth", 0, where);
    tileset.tileHeight = Integer(node, "tileheight", 0, where);
    tileset.spacing = Integer(node, "spacing", 0, where);
    tileset.margin = Integer(node, "margin", 0, where);
    tileset.tileCount = Integer(node, "tilecount", 0, where);
    tileset.columns = Integer(node, "columns", 0, where);
    if (Find(node, "image"))
        tileset.image = tiled::ResolvePath(file, Text(node, "image", where));
    tileset.transparentColour = Colour(Text(node, "transparentcolor", where));
    if (const json *offset = Find(node, "tileoffset"))
    {
        tileset.offsetX = Integer(*offset, "x", 0, where);
        tileset.offsetY = Integer(*offset, "y", 0, where);
    }
    if (!List(node, "properties", where).empty())
        Throw(where, "tileset properties are not read; put properties on tiles");
    const json &tiles = List(node, "tiles", where);
    for (size_t i = 0; i < tiles.size(); i++)
    {
        const std::string tilePlace = place + ".tiles[" + std::to_string(i) + "]";
        const uint32_t id = Unsigned(tiles[i], "id", tilePlace);
        const std::string described =
            tilePlace + " (tileset " + Quoted(tileset.name) + " tile " + std::to_string(id) + ")";
        if (Find(tiles[i], "objectgroup"))
            Throw(described, "collision shapes drawn in tiles are not read; give the tile the property solid = true or "
                             "paint it on the collision layer");
        if (Find(tiles[i], "animation"))
            Throw(described, "tile animations are not played in a level picture");
        TiledTile &tile = tileset.tiles[id];
        ReadProperties(tiles[i], tilePlace, tile.properties);
        if (Find(tiles[i], "image"))
            tile.image = tiled::ResolvePath(file, Text(tiles[i], "image", tilePlace));
    }
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0)
        Throw(where, "needs a tilewidth and tileheight above 0");
}

// Only parse errors are turned into a JsonFault; the byte offset comes from the library's
// exception.
json Parse(const std::string &path, const std::string &text)
{
    try
    {
        return json::parse(text);
    }
    catch (const json::parse_error &e)
    {
        Throw(path, "not valid JSON at byte " + std::to_string(e.byte));
    }
}

// Walks one .tmj document: Read checks the map and then reads its tilesets and layers in file
// order, and group layers recurse through ReadLayer with a Frame for what the group passes down.
class TmjReader
{
  public:
    TmjReader(const std::string &path, const TiledFileReader &read) : mPath(path), mRead(read) {}

    // The map's kind, orientation and finite size are checked, and CheckMapSize run, before any
    // tileset or layer is read, so ReadCells can count on a valid map width and height.
    void Read(const json &root, TiledMap &map)
    {
        const std::string where = mPath + ": the map";
        if (!root.is_object() || Text(root, "type", where) != "map")
            Throw(mPath, "a .tmj file holds an object of \"type\": \"map\"");
        const std::string orientation = Text(root, "orientation", where);
        if (orientation != "orthogonal")
            Throw(where, "the map is " + orientation + "; only orthogonal maps make a level");
        if (Flag(root, "infinite", false, where))
            Throw(where, "the map is infinite; give it a fixed size (Map > Map Properties > Infinite off)");
        map.path = mPath;
        map.width = Integer(root, "width", 0, where);
        map.height = Integer(root, "height", 0, where);
        map.tileWidth = Integer(root, "tilewidth", 0, where);
        map.tileHeight = Integer(root, "tileheight", 0, where);
        map.backgroundColour = Text(root, "backgroundcolor", where);
        std::string error;
        if (!tiled::CheckMapSize(map, error))
            Throw(where, error);
        ReadProperties(root, mPath + ": properties", map.properties);
        const json &tilesets = List(root, "tilesets", where);
        for (size_t i = 0; i < tilesets.size(); i++)
            ReadTileset(tilesets[i], "tilesets[" + std::to_string(i) + "]", map);
        const json &layers = List(root, "layers", where);
        for (size_t i = 0; i < layers.size(); i++)
            ReadLayer(layers[i], "layers[" + std::to_string(i) + "]", map, Frame{});
    }

  private:
    // What a group passes down: offsets are summed, opacities multiplied, visible holds only when
    // every enclosing group is visible, and role is the nearest role given.
    struct Frame
    {
        double offsetX = 0, offsetY = 0, opacity = 1;
        bool visible = true;
        std::string role;
    };

    // The firstgid is read from the map's entry in both cases, never from an external file. Values
    // must rise strictly: 1 then 257 passes, 1 then 1 fails.
    void ReadTileset(const json &node, const std::string &path, TiledMap &map)
    {
        const std::string place = mPath + ": " + path;
        TiledTileset tileset;
        if (Find(node, "source"))
        {
            std::string error;
            if (!tiled::ReadExternalTileset(place, tiled::ResolvePath(mPath, Text(node, "source", place)), mRead,
                                            tileset, error))
                throw JsonFault{error};
        }
        else
            ReadTilesetObject(mPath, node, place, tileset);
        tileset.firstGid = Unsigned(node, "firstgid", place);
        if (tileset.firstGid == 0 || (!map.tilesets.empty() && tileset.firstGid <= map.tilesets.back().firstGid))
            Throw(place, "a tileset needs a firstgid above the one before it");
        map.tilesets.push_back(std::move(tileset));
    }

    void ReadLayer(const json &node, const std::string &path, TiledMap &map, const Frame &frame)
    {
        TiledLayer layer;
        const std::string place = mPath + ": " + path;
        layer.name = Text(node, "name", place);
        layer.where = place + " (layer " + Quoted(layer.name) + ")";
        const std::string &where = layer.where;
        const std::string type = Text(node, "type", where);
        // Any parallax factor other than exactly 1 is refused.
        if (Number(node, "parallaxx", 1, where) != 1 || Number(node, "parallaxy", 1, where) != 1)
            Throw(where, "parallax layers are not read; use a background pack object instead");
        if (Find(node, "tintcolor"))
            Throw(where, "tinted layers are not read; tint the tileset picture instead");
        // A group offset of 16 with a child offset of 8 gives 24; a group opacity of 0.5 over a
        // child of 0.5 gives 0.25.
        layer.offsetX = frame.offsetX + Number(node, "offsetx", 0, where);
        layer.offsetY = frame.offsetY + Number(node, "offsety", 0, where);
        layer.opacity = frame.opacity * Number(node, "opacity", 1, where);
        layer.visible = frame.visible && Flag(node, "visible", true, where);
        layer.groupRole = frame.role;
        ReadProperties(node, place, layer.properties);
        // The group is not stored as a layer of its own; only its children are. The zx.layer
        // property sets the role first, then a role-like name, and otherwise the enclosing role
        // carries on.
        if (type == "group")
        {
            Frame inner{layer.offsetX, layer.offsetY, layer.opacity, layer.visible, frame.role};
            if (auto role = layer.properties.find("zx.layer"); role != layer.properties.end())
                inner.role = role->second;
            else if (tiled::IsLayerRole(layer.name))
                inner.role = layer.name;
            // zx.layer is the only property a group may carry; any other is refused.
            for (auto &[name, value] : layer.properties)
                if (name != "zx.layer")
                    Throw(where, "unknown layer property " + Quoted(name));
            const json &children = List(node, "layers", where);
            for (size_t i = 0; i < children.size(); i++)
                ReadLayer(children[i], path + ".layers[" + std::to_string(i) + "]", map, inner);
            return;
        }
        if (type == "tilelayer")
        {
            layer.kind = TiledLayerKind::Tiles;
            ReadCells(node, map, layer);
        }
        else if (type == "imagelayer")
        {
            layer.kind = TiledLayerKind::Image;
            layer.image = tiled::ResolvePath(mPath, Text(node, "image", where));
            layer.transparentColour = Colour(Text(node, "transparentcolor", where));
            layer.repeatX = Flag(node, "repeatx", false, where);
            layer.repeatY = Flag(node, "repeaty", false, where);
        }
        else if (type == "objectgroup")
        {
            layer.kind = TiledLayerKind::Objects;
            const json &objects = List(node, "objects", where);
            for (size_t i = 0; i < objects.size(); i++)
                layer.objects.push_back(ReadObject(objects[i], path + ".objects[" + std::to_string(i) + "]"));
        }
        else
            Throw(where, "unknown layer type " + Quoted(type));
        map.layers.push_back(std::move(layer));
    }

    // The tile layer must match the map's width and height; the cells come either as a JSON list
    // or as a string decoded by tiled::DecodeCells.
    void ReadCells(const json &node, const TiledMap &map, TiledLayer &layer)
    {
        const std::string &where = layer.where;
        if (Find(node, "chunks"))
            Throw(where, "chunked data belongs to infinite maps, which are not read");
        if (Integer(node, "width", 0, where) != map.width || Integer(node, "height", 0, where) != map.height)
            Throw(where, "a tile layer must be the size of the map");
        const size_t count = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
        const json *data = Find(node, "data");
        if (!data)
            Throw(where, "the tile layer has no \"data\"");
        if (data->is_array())
        {
            if (data->size() != count)
                Throw(where,
                      "the data holds " + std::to_string(data->size()) + " cells, the layer " + std::to_string(count));
            layer.gids.reserve(count);
            for (const json &cell : *data)
            {
                // The library keeps unsigned and signed integers apart, so any non-negative
                // integer passes, while negatives and floats such as 1.0 are refused.
                if (!cell.is_number_unsigned() && !(cell.is_number_integer() && cell.get<int64_t>() >= 0))
                    Throw(where, "the data holds something other than cell numbers");
                const uint64_t value = cell.get<uint64_t>();
                if (value > 0xFFFFFFFFu)
                    Throw(where, "the data holds a cell number beyond 32 bits");
                layer.gids.push_back(static_cast<uint32_t>(value));
            }
            return;
        }
        if (!data->is_string())
            Throw(where, "\"data\" is neither a list of cells nor base64 text");
        std::string error;
        // A string "data" with no "encoding" passes an empty encoding, which DecodeCells refuses.
        if (!tiled::DecodeCells(Text(node, "encoding", where), Text(node, "compression", where),
                                data->get<std::string>(), count, layer.gids, error))
            Throw(where, error);
    }

    TiledObject ReadObject(const json &node, const std::string &path)
    {
        TiledObject object;
        const std::string place = mPath + ": " + path;
        object.name = Text(node, "name", place);
        object.where =
            place + " (object " + std::to_string(Integer(node, "id", 0, place)) + " " + Quoted(object.name) + ")";
        const std::string &where = object.where;
        // When "type" is absent, "class" is read instead.
        object.type = Find(node, "type") ? Text(node, "type", where) : Text(node, "class", where);
        object.x = Number(node, "x", 0, where);
        object.y = Number(node, "y", 0, where);
        object.width = Number(node, "width", 0, where);
        object.height = Number(node, "height", 0, where);
        // An absent "gid" reads as 0.
        object.gid = Unsigned(node, "gid", where);
        object.point = Flag(node, "point", false, where);
        object.visible = Flag(node, "visible", true, where);
        if (Find(node, "template"))
            Throw(where, "objects from templates are not read; detach the object from its template");
        if (Number(node, "rotation", 0, where) != 0)
            Throw(where, "rotated objects are not read");
        // A shape key that is present is refused unless its value is exactly false, so "ellipse":
        // false still passes.
        for (const char *shape : {"ellipse", "polygon", "polyline", "text", "capsule"})
            if (Find(node, shape) && !(Find(node, shape)->is_boolean() && !Find(node, shape)->get<bool>()))
                Throw(where, std::string("a ") + shape + " object is not read; use a rectangle or a point");
        ReadProperties(node, place, object.properties);
        return object;
    }

    std::string mPath;
    const TiledFileReader &mRead;
};
} // namespace

// The file path serves as the place in messages. Only JsonFault is caught here, unlike ReadTmjMap,
// which also catches the library's own exceptions.
bool tiled::ReadTsjTileset(const std::string &path, const std::string &text, TiledTileset &tileset, std::string &error)
{
    try
    {
        ReadTilesetObject(path, Parse(path, text), path, tileset);
        return true;
    }
    catch (const JsonFault &fault)
    {
        error = fault.message;
        return false;
    }
}

bool ReadTmjMap(const std::string &path, const std::string &text, const TiledFileReader &read, TiledMap &map,
                std::string &error)
{
    try
    {
        // A temporary reader is enough, since it keeps only the path and a reference to the file
        // reader.
        TmjReader(path, read).Read(Parse(path, text), map);
        return true;
    }
    catch (const JsonFault &fault)
    {
        error = fault.message;
        return false;
    }
    catch (const nlohmann::json::exception &e)
    {
        // Type checks above cover the fields we read; this is the last line of defence.
        error = path + ": " + e.what();
        return false;
    }
}
