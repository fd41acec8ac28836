// Writes the seed corpus of the Tiled map fuzz target into the directory given:
// small maps in both forms (the first byte picks the reader: even TMX, odd TMJ)
// with each layer encoding, embedded and external tilesets, flipped cells and
// every object type, so the fuzzer starts from maps that read.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Every object type the level maker reads appears once, so each branch of object conversion starts
// from a sound example. The checkpoint, trigger, damage, goal and pack objects carry their
// properties, and the start object is a point rather than a box.
const char *kObjectsXml = R"(<objectgroup name="objects">
<object id="1" type="start" x="4" y="4"><point/></object>
<object id="2" name="Wasp" type="spawn" x="8" y="2"/>
<object id="3" type="checkpoint" x="0" y="0" width="16" height="16"><properties><property name="respawn_x" value="2"/></properties></object>
<object id="4" type="trigger" x="0" y="0" width="8" height="8"><properties><property name="script" value="a.lua"/></properties></object>
<object id="5" type="deathpit" x="0" y="8" width="32" height="8"/>
<object id="6" type="damage" x="0" y="0" width="8" height="8"><properties><property name="amount" value="2"/></properties></object>
<object id="7" type="ladder" x="0" y="0" width="8" height="16"/>
<object id="8" type="water" x="0" y="0" width="8" height="8"/>
<object id="9" type="camera" x="0" y="0" width="32" height="16"/>
<object id="10" type="goal" x="24" y="0" width="8" height="16"><properties><property name="next" value="Meadow"/></properties></object>
<object id="11" name="Far" type="pack" x="0" y="0" width="32" height="16"><properties><property name="Image" value="a"/><property name="Depth" value="-0.9"/><property name="Appearances" value="2,1"/></properties></object>
</objectgroup>)";

// Builds a 4 x 2 map of 8 x 8 tiles around the given tileset element and the body of the layer
// named back. The data argument must therefore hold exactly 8 cells, the count the fuzz target
// checks each tile layer against.
std::string Tmx(const std::string &tileset, const std::string &data)
{
    // The second tile layer sits inside a group with its own 8 CSV cells, so nested layers are
    // seeded alongside an image layer and the object group.
    return R"(<map orientation="orthogonal" width="4" height="2" tilewidth="8" tileheight="8" infinite="0">
<properties><property name="music" value="Meadow"/><property name="look" value="Dusk"/></properties>
)" + tileset +
           R"(<layer name="back" width="4" height="2" offsetx="2" opacity="0.5">)" + data +
           R"(</layer><group name="front"><layer name="x" width="4" height="2"><data encoding="csv">0,0,0,0,2,2,0,0</data></layer></group>
<imagelayer name="collision"><image source="c.png"/></imagelayer>
)" + kObjectsXml +
           "</map>";
}

// The JSON counterpart holds one tileset, a 4 x 2 tile layer with the data members spliced in, and
// an object group with a start point, a spawn and a goal.
std::string Tmj(const std::string &tileset, const std::string &data)
{
    return R"({"type":"map","orientation":"orthogonal","width":4,"height":2,"tilewidth":8,"tileheight":8,
"properties":[{"name":"music","type":"string","value":"Meadow"}],"tilesets":[)" +
           tileset + R"(],"layers":[{"type":"tilelayer","name":"back","width":4,"height":2,)" + data +
           R"(},{"type":"objectgroup","name":"objects","objects":[{"id":1,"type":"start","x":4,"y":4,"point":true},
{"id":2,"name":"Tick","type":"spawn","x":8,"y":2},{"id":3,"type":"goal","x":0,"y":0,"width":8,"height":8,
"properties":[{"name":"next","type":"string","value":"Meadow"}]}]}]})";
}

bool Write(const std::filesystem::path &path, char first, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // The leading byte is written before the text because the fuzz target uses it only to choose
    // the reader and passes the rest on as the map.
    const bool written =
        std::fputc(first, file) != EOF && std::fwrite(text.data(), 1, text.size(), file) == text.size();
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
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // The embedded tileset has a transparent colour and a tile offset. The external one names a
    // file the fuzz target serves. The collection has no columns and one image per tile.
    const std::string embedded =
        R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="t.png" trans="ff00ff"/><tileoffset x="1" y="0"/></tileset>)";
    const std::string external = R"(<tileset firstgid="1" source="tiles.tsx"/>)";
    const std::string collection =
        R"(<tileset firstgid="1" name="c" tilewidth="8" tileheight="8" columns="0"><tile id="0"><image source="a.png"/></tile><tile id="1"><image source="b.png"/></tile></tileset>)";
    // The large CSV values set the top three bits on gids 1, 2 and 3, which are Tiled's flip
    // flags; for example 2147483649 is 2^31 + 1. Each TMX seed pairs a tileset form with one layer
    // encoding.
    const std::vector<std::pair<std::string, std::string>> xml = {
        {"tmx_csv", Tmx(embedded, R"(<data encoding="csv">1,2,3,4,2147483649,1073741826,536870915,0</data>)")},
        {"tmx_tiles",
         Tmx(external,
             R"(<data><tile gid="1"/><tile/><tile gid="2"/><tile/><tile/><tile/><tile/><tile gid="4"/></data>)")},
        {"tmx_base64",
         Tmx(collection, R"(<data encoding="base64">AQAAAAIAAAAAAAAAAAAAAAEAAAAAAAAAAAAAAAIAAAA=</data>)")},
        {"tmx_zlib",
         Tmx(embedded, R"(<data encoding="base64" compression="zlib">eJxjZGBgYAJiZiBmYcAEAAEQAAs=</data>)")},
        {"tmx_gzip",
         Tmx(embedded,
             R"(<data encoding="base64" compression="gzip">H4sIAAAAAAACA2NkYGBgAmJmIGZhwAQATOhI/SAAAAA=</data>)")},
    };
    const std::string jsonEmbedded =
        R"({"firstgid":1,"name":"t","tilewidth":8,"tileheight":8,"tilecount":4,"columns":2,"image":"t.png"})";
    // The TMJ seeds cover an array, plain base64 and zlib. The zlib one names tiles.tsx, so the
    // JSON reader also meets an XML tileset file.
    const std::vector<std::pair<std::string, std::string>> json = {
        {"tmj_array", Tmj(jsonEmbedded, R"("data":[1,2,3,4,2147483649,0,0,1])")},
        {"tmj_base64", Tmj(R"({"firstgid":1,"source":"tiles.tsj"})",
                           R"("encoding":"base64","data":"AQAAAAIAAAAAAAAAAAAAAAEAAAAAAAAAAAAAAAIAAAA=")")},
        {"tmj_zlib", Tmj(R"({"firstgid":1,"source":"tiles.tsx"})",
                         R"("encoding":"base64","compression":"zlib","data":"eJxjZGBgYAJiZiBmYcAEAAEQAAs=")")},
    };
    bool ok = true;
    for (const auto &[name, text] : xml)
        ok = Write(dir / name, 0, text) && ok;
    for (const auto &[name, text] : json)
        ok = Write(dir / name, 1, text) && ok;
    return ok ? 0 : 1;
}
