// The XML forms of Tiled's files, .tmx maps and .tsx tilesets, through pugixml.
// Every message names the file and line of the element it is about.
#include "TiledMap.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>

namespace
{
// Line numbers from the byte offsets pugixml keeps for each node.
class XmlFile
{
  public:
    // Records the byte offset of every newline in one pass over the text, so mNewlines is sorted
    // ascending and Where can binary-search it.
    XmlFile(const std::string &path, const std::string &text) : mPath(path)
    {
        for (size_t i = 0; i < text.size(); i++)
            if (text[i] == '\n')
                mNewlines.push_back(i);
    }
    std::string Where(ptrdiff_t offset) const
    {
        const size_t line =
            std::upper_bound(mNewlines.begin(), mNewlines.end(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0))) -
            mNewlines.begin() + 1;
        return mPath + ":" + std::to_string(line);
    }
    // Every message about an element goes through this overload, so it is placed at the line where
    // that node starts in this file.
    std::string Where(const pugi::xml_node &node) const { return Where(node.offset_debug()); }
    const std::string &Path() const { return mPath; }

  private:
    // The file's own path. It prefixes every location and is the base for resolving relative image
    // and tileset paths.
    std::string mPath;
    // Byte offsets of each '\n' in the text, ascending. Filled only by the constructor.
    std::vector<size_t> mNewlines;
};

// Elements that only the editor uses; they carry nothing a level is made of.
const std::set<std::string> kEditorOnly = {"editorsettings", "grid", "wangsets", "terraintypes", "transformations"};

// Always returns false, so callers can write return Fail(...). It overwrites any earlier error
// text with "where: message".
bool Fail(std::string &error, const std::string &where, const std::string &message)
{
    error = where + ": " + message;
    return false;
}

std::string Quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

// Each child must be a <property>; the first other element ends the read with an error. Values are
// kept as text whatever their declared type. A repeated name keeps the later value.
bool ReadProperties(const XmlFile &file, const pugi::xml_node &node, TiledProperties &properties, std::string &error)
{
    for (pugi::xml_node property : node.children())
    {
        if (std::string(property.name()) != "property")
            return Fail(error, file.Where(property),
                        "unexpected element <" + std::string(property.name()) + "> in <properties>");
        const std::string name = property.attribute("name").value();
        // A class-typed property, or one holding nested <properties>, is refused rather than
        // flattened.
        if (std::string(property.attribute("type").value()) == "class" || property.child("properties"))
            return Fail(error, file.Where(property),
                        "the property " + Quoted(name) + " is of a custom class, which the importer does not read");
        const pugi::xml_attribute value = property.attribute("value");
        // With no value attribute, the element's text is used instead. An empty property then gets
        // the empty string.
        properties[name] = value ? value.value() : property.text().get();
    }
    return true;
}

// Fills a tileset from a <tileset> element. It serves both an inline tileset in a .tmx and the
// root of a .tsx. Missing numeric attributes read as 0. The size check runs after the children, so
// an error in a child is reported first.
bool ReadTilesetElement(const XmlFile &file, const pugi::xml_node &node, TiledTileset &tileset, std::string &error)
{
    tileset.where = file.Where(node);
    tileset.name = node.attribute("name").value();
    tileset.tileWidth = node.attribute("tilewidth").as_int();
    tileset.tileHeight = node.attribute("tileheight").as_int();
    tileset.spacing = node.attribute("spacing").as_int();
    tileset.margin = node.attribute("margin").as_int();
    tileset.tileCount = node.attribute("tilecount").as_int();
    tileset.columns = node.attribute("columns").as_int();
    // Messages about the tileset as a whole point at the line of its opening element.
    const std::string described = file.Where(node) + ": tileset " + Quoted(tileset.name);
    for (pugi::xml_node child : node.children())
    {
        const std::string kind = child.name();
        if (kEditorOnly.count(kind))
            continue;
        if (kind == "image")
        {
            // Resolved against this file's path. For an external .tsx, the image is therefore
            // found relative to the tileset file, not the map.
            tileset.image = tiled::ResolvePath(file.Path(), child.attribute("source").value());
            tileset.transparentColour = child.attribute("trans").value();
        }
        else if (kind == "tileoffset")
        {
            tileset.offsetX = child.attribute("x").as_int();
            tileset.offsetY = child.attribute("y").as_int();
        }
        else if (kind == "tile")
        {
            // A missing id reads as 0. Two <tile> entries with the same id land in the same
            // TiledTile, so their properties merge and later values win.
            const uint32_t id = child.attribute("id").as_uint();
            TiledTile &tile = tileset.tiles[id];
            for (pugi::xml_node part : child.children())
            {
                const std::string partKind = part.name();
                if (partKind == "properties")
                {
                    if (!ReadProperties(file, part, tile.properties, error))
                        return false;
                }
                else if (partKind == "image")
                    tile.image = tiled::ResolvePath(file.Path(), part.attribute("source").value());
                else if (partKind == "objectgroup")
                    return Fail(error, file.Where(part),
                                "tileset " + Quoted(tileset.name) + " tile " + std::to_string(id) +
                                    ": collision shapes drawn in tiles are not read; give the tile the property solid "
                                    "= true or paint it on the collision layer");
                else if (partKind == "animation")
                    return Fail(error, file.Where(part),
                                "tileset " + Quoted(tileset.name) + " tile " + std::to_string(id) +
                                    ": tile animations are not played in a level picture");
                else
                    return Fail(error, file.Where(part), "unexpected element <" + partKind + "> in a tile");
            }
        }
        else if (kind == "properties")
            return Fail(error, described, "tileset properties are not read; put properties on tiles");
        else
            return Fail(error, file.Where(child),
                        "unexpected element <" + kind + "> in tileset " + Quoted(tileset.name));
    }
    // Checked last, after the tile loop has run.
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0)
        return Fail(error, described, "needs a tilewidth and tileheight above 0");
    return true;
}

// On failure, pugixml's byte offset for the error is turned into a line. The XmlFile is built only
// on this path.
bool ParseDocument(const std::string &path, const std::string &text, pugi::xml_document &doc, std::string &error)
{
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result)
    {
        error = XmlFile(path, text).Where(result.offset) + ": not well-formed XML (" + result.description() + ")";
        return false;
    }
    return true;
}

// Reads one .tmx document into a TiledMap. mRead is held by reference, so the reader passed in
// must outlive this object.
class TmxReader
{
  public:
    TmxReader(const std::string &path, const std::string &text, const TiledFileReader &read)
        : mFile(path, text), mRead(read)
    {
    }

    // The root, orientation and infinite flag are checked before anything else. The map size is
    // also checked before any child is read, so ReadCells can rely on width and height having
    // passed CheckMapSize.
    bool Read(const pugi::xml_node &root, TiledMap &map, std::string &error)
    {
        if (std::string(root.name()) != "map")
            return Fail(error, mFile.Where(root), "a .tmx file holds a <map>");
        const std::string orientation = root.attribute("orientation").value();
        if (orientation != "orthogonal")
            return Fail(error, mFile.Where(root), "the map is " + orientation + "; only orthogonal maps make a level");
        if (root.attribute("infinite").as_int() != 0)
            return Fail(error, mFile.Where(root),
                        "the map is infinite; give it a fixed size (Map > Map Properties > Infinite off)");
        map.path = mFile.Path();
        map.width = root.attribute("width").as_int();
        map.height = root.attribute("height").as_int();
        map.tileWidth = root.attribute("tilewidth").as_int();
        map.tileHeight = root.attribute("tileheight").as_int();
        map.backgroundColour = root.attribute("backgroundcolor").value();
        // CheckMapSize leaves its own message in error; Fail then prefixes it with the line of the
        // <map> element.
        if (!tiled::CheckMapSize(map, error))
            return Fail(error, mFile.Where(root), error);
        // Children are read in document order. Tilesets and layers are appended as they appear, so
        // layers end up bottom first. Any element that is not editor-only, properties or tileset
        // goes to ReadLayer, which rejects unknown kinds.
        for (pugi::xml_node child : root.children())
        {
            const std::string kind = child.name();
            if (kEditorOnly.count(kind))
                continue;
            if (kind == "properties")
            {
                if (!ReadProperties(mFile, child, map.properties, error))
                    return false;
            }
            else if (kind == "tileset")
            {
                if (!ReadTileset(child, map, error))
                    return false;
            }
            else if (!ReadLayer(child, map, LayerFrame{}, error))
                return false;
        }
        return true;
    }

  private:
    // What an enclosing group passes down to its layers.
    struct LayerFrame
    {
        // The defaults add no offset, keep full opacity and stay visible, so a top-level layer is
        // read with its own values unchanged.
        double offsetX = 0, offsetY = 0, opacity = 1;
        bool visible = true;
        std::string role;
    };

    // Either the source attribute names an external file, or the element itself holds the tileset.
    // In both cases firstgid comes from the map's element.
    bool ReadTileset(const pugi::xml_node &node, TiledMap &map, std::string &error)
    {
        TiledTileset tileset;
        const pugi::xml_attribute source = node.attribute("source");
        if (source)
        {
            if (!tiled::ReadExternalTileset(mFile.Where(node), tiled::ResolvePath(mFile.Path(), source.value()), mRead,
                                            tileset, error))
                return false;
        }
        else if (!ReadTilesetElement(mFile, node, tileset, error))
            return false;
        tileset.firstGid = node.attribute("firstgid").as_uint();
        // Firstgids must rise strictly: 1 then 65 passes, while 1 then 1, or a missing (0)
        // firstgid, fails.
        if (tileset.firstGid == 0 || (!map.tilesets.empty() && tileset.firstGid <= map.tilesets.back().firstGid))
            return Fail(error, mFile.Where(node), "a tileset needs a firstgid above the one before it");
        map.tilesets.push_back(std::move(tileset));
        return true;
    }

    // Reads one layer element. Group elements are never added themselves; only the layers inside
    // them are, which is how groups get flattened.
    bool ReadLayer(const pugi::xml_node &node, TiledMap &map, const LayerFrame &frame, std::string &error)
    {
        const std::string kind = node.name();
        TiledLayer layer;
        layer.name = node.attribute("name").value();
        layer.where = mFile.Where(node) + ": layer " + Quoted(layer.name);
        if (kind != "layer" && kind != "imagelayer" && kind != "objectgroup" && kind != "group")
            return Fail(error, mFile.Where(node), "unexpected element <" + kind + "> in the map");
        // A missing parallax attribute defaults to 1, so only an explicit factor other than 1 is
        // refused.
        if (node.attribute("parallaxx").as_double(1) != 1 || node.attribute("parallaxy").as_double(1) != 1)
            return Fail(error, layer.where, "parallax layers are not read; use a background pack object instead");
        if (node.attribute("tintcolor"))
            return Fail(error, layer.where, "tinted layers are not read; tint the tileset picture instead");
        // Offsets add, opacities multiply and visibility is ANDed with the enclosing groups. For
        // example, a group at offsetx 16 and opacity 0.5 holding a layer at offsetx 8 and opacity
        // 0.5 gives 24 and 0.25.
        layer.offsetX = frame.offsetX + node.attribute("offsetx").as_double();
        layer.offsetY = frame.offsetY + node.attribute("offsety").as_double();
        layer.opacity = frame.opacity * node.attribute("opacity").as_double(1);
        layer.visible = frame.visible && node.attribute("visible").as_int(1) != 0;
        layer.groupRole = frame.role;
        if (pugi::xml_node properties = node.child("properties"))
            if (!ReadProperties(mFile, properties, layer.properties, error))
                return false;
        if (kind == "group")
        {
            // The inner frame carries the accumulated values, so nested groups compound. The role
            // defaults to the enclosing one.
            LayerFrame inner{layer.offsetX, layer.offsetY, layer.opacity, layer.visible, frame.role};
            // The zx.layer property wins. Next comes a group named after a role. Otherwise the
            // outer role stands.
            if (auto role = layer.properties.find("zx.layer"); role != layer.properties.end())
                inner.role = role->second;
            else if (tiled::IsLayerRole(layer.name))
                inner.role = layer.name;
            // zx.layer is the only property a group may have.
            for (auto &[name, value] : layer.properties)
                if (name != "zx.layer")
                    return Fail(error, layer.where, "unknown layer property " + Quoted(name));
            // The group's own <properties> was read above. Every other child is read as a layer in
            // the inner frame, and ReadLayer rejects unknown elements.
            for (pugi::xml_node child : node.children())
                if (std::string(child.name()) != "properties" && !ReadLayer(child, map, inner, error))
                    return false;
            return true;
        }
        if (kind == "layer")
        {
            layer.kind = TiledLayerKind::Tiles;
            // The layer's width and height attributes must equal the map's; missing ones read as 0
            // and fail.
            if (node.attribute("width").as_int() != map.width || node.attribute("height").as_int() != map.height)
                return Fail(error, layer.where, "a tile layer must be the size of the map");
            if (!ReadCells(node.child("data"), map, layer, error))
                return false;
        }
        else if (kind == "imagelayer")
        {
            layer.kind = TiledLayerKind::Image;
            const pugi::xml_node image = node.child("image");
            layer.image = tiled::ResolvePath(mFile.Path(), image.attribute("source").value());
            layer.transparentColour = image.attribute("trans").value();
            layer.repeatX = node.attribute("repeatx").as_int() != 0;
            layer.repeatY = node.attribute("repeaty").as_int() != 0;
        }
        else
        {
            layer.kind = TiledLayerKind::Objects;
            // The layer's <properties> were read above, so only <object> children are expected
            // here.
            for (pugi::xml_node child : node.children())
            {
                const std::string childKind = child.name();
                if (childKind == "object")
                {
                    layer.objects.emplace_back();
                    if (!ReadObject(child, layer.objects.back(), error))
                        return false;
                }
                else if (childKind != "properties")
                    return Fail(error, mFile.Where(child), "unexpected element <" + childKind + "> in an object layer");
            }
        }
        // The layer is appended only once it has been read fully, so a failed read adds nothing to
        // the map.
        map.layers.push_back(std::move(layer));
        return true;
    }

    bool ReadCells(const pugi::xml_node &data, const TiledMap &map, TiledLayer &layer, std::string &error)
    {
        // The cell count is computed in size_t. A 100 x 50 map needs 5000 cells.
        const size_t count = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
        if (!data)
            return Fail(error, layer.where, "the tile layer has no <data>");
        if (data.child("chunk"))
            return Fail(error, mFile.Where(data),
                        "layer " + Quoted(layer.name) + ": chunked data belongs to infinite maps, which are not read");
        const std::string encoding = data.attribute("encoding").value();
        if (encoding.empty())
        {
            // The old form: one <tile gid=".."/> per cell.
            for (pugi::xml_node tile : data.children("tile"))
            {
                // The count is checked before each push, so gids never grows past count. Too few
                // cells are caught after the loop.
                if (layer.gids.size() == count)
                    return Fail(error, mFile.Where(tile),
                                "layer " + Quoted(layer.name) + ": more <tile> cells than the layer holds");
                layer.gids.push_back(tile.attribute("gid").as_uint());
            }
            if (layer.gids.size() != count)
                return Fail(error, mFile.Where(data),
                            "layer " + Quoted(layer.name) + ": " + std::to_string(layer.gids.size()) +
                                " <tile> cells, the layer holds " + std::to_string(count));
            return true;
        }
        // DecodeCells reports into a local message, which is then prefixed with the <data> line
        // and the layer name.
        std::string message;
        if (!tiled::DecodeCells(encoding, data.attribute("compression").value(), data.text().get(), count, layer.gids,
                                message))
            return Fail(error, mFile.Where(data), "layer " + Quoted(layer.name) + ": " + message);
        return true;
    }

    // The id appears only in the location text. A nonzero gid makes this a tile object.
    bool ReadObject(const pugi::xml_node &node, TiledObject &object, std::string &error)
    {
        object.name = node.attribute("name").value();
        object.where =
            mFile.Where(node) + ": object " + std::to_string(node.attribute("id").as_int()) + " " + Quoted(object.name);
        // The type attribute wins; the class attribute is used only when type is absent.
        object.type = node.attribute("type") ? node.attribute("type").value() : node.attribute("class").value();
        object.x = node.attribute("x").as_double();
        object.y = node.attribute("y").as_double();
        object.width = node.attribute("width").as_double();
        object.height = node.attribute("height").as_double();
        object.gid = node.attribute("gid").as_uint();
        object.visible = node.attribute("visible").as_int(1) != 0;
        if (node.attribute("template"))
            return Fail(error, object.where,
                        "objects from templates are not read; detach the object from its template");
        if (node.attribute("rotation").as_double() != 0)
            return Fail(error, object.where, "rotated objects are not read");
        // A plain rectangle has no children. A <point> child marks a point. Any other shape
        // element, such as an ellipse or polygon, is refused.
        for (pugi::xml_node child : node.children())
        {
            const std::string kind = child.name();
            if (kind == "properties")
            {
                if (!ReadProperties(mFile, child, object.properties, error))
                    return false;
            }
            else if (kind == "point")
                object.point = true;
            else
                return Fail(error, object.where, "a " + kind + " object is not read; use a rectangle or a point");
        }
        return true;
    }

    // Gives every location in this map its line in the .tmx text.
    XmlFile mFile;
    const TiledFileReader &mRead;
};
} // namespace

// Parses the .tsx on its own, so locations refer to lines in the tileset file. firstGid is left
// for the map's element to set.
bool tiled::ReadTsxTileset(const std::string &path, const std::string &text, TiledTileset &tileset, std::string &error)
{
    pugi::xml_document doc;
    if (!ParseDocument(path, text, doc, error))
        return false;
    const XmlFile file(path, text);
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "tileset")
        return Fail(error, file.Where(root), "a .tsx file holds a <tileset>");
    return ReadTilesetElement(file, root, tileset, error);
}

// The document owns all the nodes, so it must stay alive while TmxReader reads from it; a fresh
// reader is built for each call.
bool ReadTmxMap(const std::string &path, const std::string &text, const TiledFileReader &read, TiledMap &map,
                std::string &error)
{
    pugi::xml_document doc;
    if (!ParseDocument(path, text, doc, error))
        return false;
    return TmxReader(path, text, read).Read(doc.document_element(), map, error);
}
