/*
 * Implements the extract subcommand, which copies lumps out of an archive into files under an
 * output directory. It opens the archive with TindleLumpManager and picks the named lumps, or
 * every lump when none is named. It refuses names that would leave the directory. Each remaining
 * lump is written decoded (Lua source or PNG) when --decode is on and WriteDecoded manages it, or
 * else as its stored bytes in NAME.lump. Failures are reported per lump and folded into the exit
 * status instead of stopping the run.
 */
#include "ArchiveLayout.h"
#include "LumpFiles.h"
#include "PngFiles.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfFormat.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr const char *kHelp = R"(usage: tlftool extract ARCHIVE [LUMP...] [-o DIR] [--decode]

Writes the named lumps of ARCHIVE (all of them when none is named) to files
under DIR, one file per lump, named after the lump; a '/' in a lump name makes
a subdirectory.

  -o, --output DIR  where to write (default: the current directory)
  --decode          write script lumps (names ending in .lua) as their Lua
                    source, and IMAGE lumps that a PNG holds whole (raw RGBA
                    or one colour, no offset, trim or hitboxes) as NAME.png;
                    every other lump is written stored

A stored lump is written as NAME.lump: its bytes as they lie in the archive,
tag included. "tlftool pack" turns such files back into the same lumps, so
packing what extract wrote rebuilds the archive byte for byte (with --decode,
script lumps get pack's tag).

Lump names that would leave DIR (absolute, "..", empty parts) are refused;
the command then exits 1 after writing the others.
)";

// Parent directories are made first because a '/' in a lump name maps to a subdirectory. A failure
// to make them is not checked here; it shows up when the stream cannot open, which makes the
// result false.
bool WriteFile(const fs::path &path, const void *data, size_t size)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// The PNG that holds the image whole, or false when a PNG would lose something.
bool DecodableImage(const ImageData &image, RgbaImage &png)
{
    // Only an image with no offset, no trim, no hitboxes and a non-empty texture can become a PNG
    // without loss. For example, a 64 x 64 texture in a 64 x 80 full frame is trimmed, so it is
    // refused.
    bool plain = image.offsetX == 0 && image.offsetY == 0 && image.fullWidth == image.textureWidth &&
                 image.fullHeight == image.textureHeight && image.hitboxes.empty() && image.textureWidth > 0 &&
                 image.textureHeight > 0;
    size_t pixelCount = static_cast<size_t>(image.textureWidth) * image.textureHeight;
    if (!plain)
        return false;
    png.width = image.textureWidth;
    png.height = image.textureHeight;
    // Raw pixels are copied only when their byte count is exactly four per pixel, so a buffer of
    // any other length falls back to the stored lump.
    if (image.compression == static_cast<uint8_t>(ImageCompression::RawRGBA) && image.pixels.size() == pixelCount * 4)
    {
        png.pixels = image.pixels;
        return true;
    }
    // A single-colour image stores one RGBA value, which is repeated for every pixel; a 2 x 3
    // image becomes 24 bytes.
    if (image.compression == static_cast<uint8_t>(ImageCompression::SingleColour) && image.pixels.size() == 4)
    {
        png.pixels.clear();
        for (size_t i = 0; i < pixelCount; i++)
            png.pixels.insert(png.pixels.end(), image.pixels.begin(), image.pixels.end());
        return true;
    }
    return false;
}

// Reports a failed write by its path and passes the result through, so callers can fold it into
// their failure flag.
bool Written(bool written, const std::string &path)
{
    if (!written)
        std::fprintf(stderr, "tlftool extract: cannot write %s\n", path.c_str());
    return written;
}

// Writes the decoded form when one exists; true when it was tried.
bool WriteDecoded(TindleLumpManager &manager, int32_t index, const fs::path &base, bool &failed)
{
    const std::string &name = manager.GetEntry(index)->name;
    // Script lumps are recognised by name. If the script cannot be read, the function returns
    // false and the lump is written stored instead.
    if (IsScriptName(name))
    {
        std::unique_ptr<TarballScript> script = manager.ReadTarballScript(index);
        if (!script)
            return false;
        // Returning true means the lump was handled even if the write failed. The failure goes
        // into failed, so the stored form is not written as well.
        failed |= !Written(WriteFile(base, script->source.data(), script->source.size()), base.string());
        return true;
    }
    // A lump that is not a script is decoded only when its trimmed tag is the image type; any
    // other lump goes the stored way.
    if (TrimmedTag(LumpTag(manager, index)) != kImageLumpType)
        return false;
    std::unique_ptr<ImageData> image = manager.ReadImageData(name.c_str());
    RgbaImage png;
    if (!image || !DecodableImage(*image, png))
        return false;
    std::error_code error;
    fs::create_directories(base.parent_path(), error);
    std::string path = base.string() + kPngExtension;
    failed |= !Written(SavePng(path, png), path);
    return true;
}
} // namespace

int RunExtractCommand(int argc, char **argv)
{
    ToolArguments args({"--decode"}, {"-o", "--output"});
    if (!args.Parse(argc, argv))
        return UsageError("extract", args.GetError().c_str());
    if (args.Has("--help") || args.Has("-h"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.Positional().empty())
        return UsageError("extract", "give an archive");
    // --output wins over -o, and both fall back to the current directory.
    fs::path outDir = args.Value("--output", args.Value("-o", "."));

    TindleLumpManager manager;
    // An archive that fails to open ends the command with 1, and this function prints nothing of
    // its own.
    manager.Open(args.Positional()[0].c_str());
    if (!manager.IsOpen())
        return 1;
    std::vector<int32_t> indices;
    bool failed = false;
    // Positional arguments after the archive are lump names. An unknown name is reported and
    // skipped, so the other lumps are still written.
    for (size_t i = 1; i < args.Positional().size(); i++)
    {
        int32_t index = manager.FindLump(args.Positional()[i].c_str());
        if (index < 0)
        {
            std::fprintf(stderr, "tlftool extract: no lump named \"%s\"\n", Printable(args.Positional()[i]).c_str());
            failed = true;
            continue;
        }
        indices.push_back(index);
    }
    // All entries are taken only when no lump is named. If every named lump was unknown, nothing
    // is written and the command exits 1.
    if (args.Positional().size() == 1)
    {
        for (uint32_t i = 0; i < manager.EntryCount(); i++)
            indices.push_back(static_cast<int32_t>(i));
    }

    // Sizes are computed once for the whole archive and indexed by lump index in the loop below.
    std::vector<uint32_t> sizes = ComputeLumpSizes(manager);
    for (int32_t index : indices)
    {
        const std::string &name = manager.GetEntry(index)->name;
        // The name is checked before any path is built from it, so a lump called "../x" never
        // reaches the join with outDir.
        if (!IsSafeFileName(name))
        {
            std::fprintf(stderr, "tlftool extract: refusing lump \"%s\": its name is not a safe file name\n",
                         Printable(name).c_str());
            failed = true;
            continue;
        }
        fs::path base = outDir / fs::path(name);
        // With --decode, a lump that WriteDecoded handled is done. A false return drops through to
        // the stored copy.
        if (args.Has("--decode") && WriteDecoded(manager, index, base, failed))
            continue;
        std::span<const uint8_t> body = LumpBody(manager, index, sizes[index]);
        std::string path = base.string() + kRawLumpExtension;
        failed |= !Written(WriteFile(path, body.data(), body.size()), path);
    }
    return failed ? 1 : 0;
}
