/*
 * Implements the import-tiled subcommand, which turns a map made in the Tiled editor into a
 * playable level. The map text is read and parsed into a TiledMap. MakeTiledLevel turns that map
 * into pictures, a map script, an optional goal script and notes. BuildLevelArchive then cuts the
 * pictures into lumps in a TlfWriter. The archive goes to DIR/Data/Maps and the scripts to
 * DIR/Data/Scripts/Maps, and a successful run ends with a one-line summary of size, chunk grid and
 * placed objects. Any failing step stops the command with a message and exit 1.
 */
#include "LevelBuilder.h"
#include "LumpFiles.h"
#include "PngFiles.h"
#include "TiledLevel.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "resources/TlfWriter.h"
#include "WholeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
constexpr const char *kHelp = R"(usage: tlftool import-tiled MAP.tmx|MAP.tmj --name LEVEL --out DIR

Makes a level from a map drawn in the Tiled editor: DIR/Data/Maps/LEVEL.tlf and
its map script DIR/Data/Scripts/Maps/LEVEL.lua (and LEVEL/Goal.lua for a goal).
Copy DIR/Data over the game's Data, or give --out the game directory, and play
it with -skipto LEVEL.

Layers (by name, or by the layer property zx.layer; a group gives its role to
the layers inside it):
  back        tile and image layers drawn behind everything
  front       tile and image layers drawn in front of the back
  collision   solid wherever it is drawn; tiles with solid = true are solid too
  objects     the object layer: each object's type (class) is one of
              start, checkpoint, spawn, trigger, deathpit, damage, ladder,
              water, camera, goal, pack
Map properties: music (a song name), look (the sky behind the back layer).
See docs/modding.md, "Making a level in Tiled", for the object properties.
)";

// The stream is closed before its state is checked, so a failure while flushing also counts as a
// failed write.
bool WriteFile(const std::filesystem::path &path, const std::string &text)
{
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return out.good();
}

// Level names become file names and Lua strings: keep them plain.
bool IsPlainName(const std::string &name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    return true;
}

int Fail(const std::string &message)
{
    std::fprintf(stderr, "tlftool import-tiled: %s\n", message.c_str());
    return 1;
}

// Builds the summary's counts. A count of 1 with "spawn" gives "1 spawn" and 2 gives "2 spawns". A
// word ending in 's' takes "es", so "boss" gives "2 bosses", and 0 is treated as plural.
std::string Plural(int count, const std::string &word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : word.back() == 's' ? "es" : "s");
}
} // namespace

int RunImportTiledCommand(int argc, char **argv)
{
    ToolArguments args({"--help"}, {"--name", "--out"});
    if (!args.Parse(argc, argv))
        return UsageError("import-tiled", args.GetError().c_str());
    if (args.Has("--help"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // Exactly one map path is required, and both --name and --out must be given since neither has
    // a default.
    if (args.Positional().size() != 1 || !args.Has("--name") || !args.Has("--out"))
        return UsageError("import-tiled", "give the map, --name and --out");
    const std::string mapPath = args.Positional()[0], name = args.Value("--name", "");
    if (!IsPlainName(name))
        return UsageError("import-tiled", "a level name is 1 to 64 letters, digits, '_' or '-'");

    std::string text, error;
    if (!ReadWholeFile(mapPath, text))
        return Fail("cannot read the map " + mapPath);
    TiledMap map;
    // The map reader is given ReadWholeFile, and the level maker LoadPng, as the functions they
    // read files with.
    if (!ReadTiledMap(mapPath, text, ReadWholeFile, map, error))
        return Fail(error);
    TiledLevel level;
    if (!MakeTiledLevel(map, name, LoadPng, level, error))
        return Fail(error);
    // Notes are only printed and never stop the import.
    for (const std::string &note : level.notes)
        std::fprintf(stderr, "tlftool import-tiled: note: %s\n", note.c_str());

    TlfWriter writer;
    // The archive is built in memory before anything is written, so a size or grid error leaves
    // DIR untouched.
    if (!BuildLevelArchive(level.pictures, writer, error))
        return Fail(mapPath + ": " + error);
    const std::filesystem::path out(args.Value("--out", ""));
    const std::filesystem::path archive = out / "Data" / "Maps" / (name + ".tlf");
    const std::filesystem::path scripts = out / "Data" / "Scripts" / "Maps";
    std::error_code ignored;
    // The Maps directory is made here because TlfWriter::WriteFile receives only a path. The
    // script directories are made by the local WriteFile.
    std::filesystem::create_directories(archive.parent_path(), ignored);
    if (!writer.WriteFile(archive.string().c_str()))
        return Fail("cannot write " + archive.string());
    if (!WriteFile(scripts / (name + ".lua"), level.mapScript))
        return Fail("cannot write " + (scripts / (name + ".lua")).string());
    // The goal script is written only when the level produced one, and it goes into a subfolder
    // named after the level.
    if (!level.goalScript.empty() && !WriteFile(scripts / name / "Goal.lua", level.goalScript))
        return Fail("cannot write " + (scripts / name / "Goal.lua").string());

    const LevelPictures &p = level.pictures;
    // Ceiling division gives the same grid BuildLevelArchive made. A 1000-pixel-wide back picture
    // with 256-pixel chunks gives 4 columns, the last one partly filled.
    const uint32_t columns = (p.back.width + p.chunkWidth - 1) / p.chunkWidth;
    const uint32_t rows = (p.back.height + p.chunkHeight - 1) / p.chunkHeight;
    std::string placed;
    for (const auto &[type, count] : level.placed)
        placed += (placed.empty() ? "" : ", ") + Plural(count, type);
    std::printf("%s: %u x %u pixels, %u x %u chunks of %u x %u (%u chunks); placed %s\n", name.c_str(), p.back.width,
                p.back.height, columns, rows, p.chunkWidth, p.chunkHeight, columns * rows,
                placed.empty() ? "nothing" : placed.c_str());
    return 0;
}
