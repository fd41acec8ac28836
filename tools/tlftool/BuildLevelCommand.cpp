/*
 * Carries out tlftool build-level: reads the options, loads the PNG layers and the optional spawn
 * list into a LevelPictures, lets BuildLevelArchive fill a TlfWriter, and only then writes the
 * output. Usage mistakes go through UsageError; every other failure prints one line to standard
 * error and returns 1. The output path is not written to unless every input loaded and the archive
 * was built.
 */
#include "LevelBuilder.h"
#include "PngFiles.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "resources/TlfWriter.h"
#include "WholeFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
constexpr const char *kHelp = R"(usage: tlftool build-level OUTPUT.tlf --back BACK.png --collision CLIP.png
                           [--front FRONT.png] [--spawns SPAWNS.txt] [--chunk N | --chunk-size W,H]

Cuts level pictures into a level archive the game loads with -skipto NAME
(for Data/Maps/NAME.tlf). All pictures must be the same size; any paint
program will do.

  --back FILE        the back layer, drawn behind everything
  --front FILE       the front layer, drawn in front of the back layer
  --collision FILE   solid wherever this picture is not fully transparent
  --spawns FILE      enemy spawns, one "Preset x y" per line ('#' comments)
  --chunk N          square chunks of N pixels (default 256)
  --chunk-size W,H   chunks of W x H pixels

Chunk layers are stored trimmed to their opaque pixels; fully clear chunk
layers are left out, and the collision mask is stored for every chunk.
)";

// Takes "N" for square chunks or "W,H": "256" gives 256 x 256, "320,200" gives 320 x 200, and
// "64,64x" fails on the trailing character.
bool ParseChunkSize(const std::string &text, uint32_t &width, uint32_t &height)
{
    unsigned long w = 0, h = 0;
    char separator = 0, extra = 0;
    std::istringstream in(text);
    // The comma decides the form, so "12 34" is read as N and fails on the leftover digits.
    if (text.find(',') == std::string::npos)
    {
        if (!(in >> w) || in >> extra)
            return false;
        h = w;
    }
    else if (!(in >> w >> separator >> h) || separator != ',' || in >> extra)
        return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    // The size is checked after assignment; the caller stops on false, so the stored values are
    // never used then.
    return w > 0 && h > 0 && w <= 65535 && h <= 65535;
}
} // namespace

int RunBuildLevelCommand(int argc, char **argv)
{
    // Options in the second list are read with Value below; the first list is only tested with
    // Has.
    ToolArguments args({"--help"}, {"--back", "--front", "--collision", "--spawns", "--chunk", "--chunk-size"});
    if (!args.Parse(argc, argv))
        return UsageError("build-level", args.GetError().c_str());
    if (args.Has("--help"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.Positional().size() != 1 || !args.Has("--back") || !args.Has("--collision"))
        return UsageError("build-level", "give the archive to write, --back and --collision (see --help)");

    LevelPictures pictures;
    // --chunk-size wins when both are given, and 256 applies when neither is.
    const std::string chunk = args.Value("--chunk-size", args.Value("--chunk", "256"));
    if (!ParseChunkSize(chunk, pictures.chunkWidth, pictures.chunkHeight))
        return UsageError("build-level", "a chunk size is N or W,H with 1 to 65535 pixels");

    // The loader names the failing picture itself, so callers only return 1.
    auto load = [](const std::string &path, RgbaImage &image) {
        if (LoadPng(path, image))
            return true;
        std::fprintf(stderr, "tlftool build-level: cannot read the picture %s\n", path.c_str());
        return false;
    };
    if (!load(args.Value("--back", ""), pictures.back) || !load(args.Value("--collision", ""), pictures.collision))
        return 1;
    if (args.Has("--front"))
    {
        // The front layer is created only when asked for, so an empty optional means the level has
        // none.
        pictures.front.emplace();
        if (!load(args.Value("--front", ""), *pictures.front))
            return 1;
    }
    std::string error;
    if (args.Has("--spawns"))
    {
        std::string text;
        if (!ReadWholeFile(args.Value("--spawns", ""), text))
        {
            std::fprintf(stderr, "tlftool build-level: cannot read the spawn list %s\n", args.Value("--spawns", "").c_str());
            return 1;
        }
        // The spawn parser fills error with its own explanation.
        if (!ParseSpawnList(text, pictures.spawns, error))
        {
            std::fprintf(stderr, "tlftool build-level: %s\n", error.c_str());
            return 1;
        }
    }

    // The archive is built through the writer before the output path is used, so a failed build
    // leaves any existing file alone.
    TlfWriter writer;
    if (!BuildLevelArchive(pictures, writer, error))
    {
        std::fprintf(stderr, "tlftool build-level: %s\n", error.c_str());
        return 1;
    }
    const std::string &output = args.Positional()[0];
    if (!writer.WriteFile(output.c_str()))
    {
        std::fprintf(stderr, "tlftool build-level: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
