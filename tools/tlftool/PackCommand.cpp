/*
 * Implements the pack command. CollectInputs turns the command line into pairs of a file path and
 * a lump name. MakeLump picks each file's encoding by its extension and produces the final lump
 * name and body. TlfWriter gathers the lumps. The built archive is opened from memory and run
 * through VerifyArchive before OUTPUT is touched, so any failure exits 1 with nothing written. A
 * points file is read as part of its PNG's lump and is skipped as a lump of its own.
 */
#include "ArchiveVerifier.h"
#include "LumpFiles.h"
#include "PngFiles.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfFormat.h"
#include "resources/TlfWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{
constexpr const char *kHelp = R"(usage: tlftool pack OUTPUT INPUT... [--type TAG] [--single-colour] [--trim]

Packs files into the archive OUTPUT, its directory sorted in byte order. A
directory given as INPUT contributes every file below it (names starting with
'.' are skipped), each named by its path relative to that directory with '/'
between the parts; a file given directly is named by its file name.

Each file becomes one lump by its extension:
  NAME.png   IMAGE lump NAME: the whole picture as raw RGBA (compression 1)
             and the hit points of NAME.points beside it, if there is one
  NAME.lua   script lump NAME.lua: the tag (SCRIPT, or --type) and the source
  NAME.lump  lump NAME whose body is the file as it is, tag included (the form
             "tlftool extract" writes)
  other      a lump of the file's name: the --type tag, then the file's bytes;
             without --type such files are refused

A points file makes no lump of its own. Each line holds one hit point, "x y",
or a rectangle, "left top right bottom": whole numbers 0 to 65535 in pixels of
the whole picture. '#' starts a comment and blank lines are skipped, so the
n-th entry is hit point n (at most 255). A point is stored as the rectangle
"x y x y", so the engine reads hit point n's first word as x in its low and y
in its high 16 bits; hit point 0 of the heroine's frames is her buster's muzzle.

  --type TAG       the tag of script lumps and of other files (1 to 10 bytes)
  --single-colour  PNG files whose pixels are all one colour become
                   single-colour IMAGE lumps (compression 7, four bytes)
  --trim           store only the smallest rectangle of each PNG that holds
                   every pixel that is not fully transparent; its position
                   becomes the image's offset and the full size stays the
                   picture's, so it draws (and mirrors) exactly as the whole
                   picture would. A picture transparent throughout keeps one
                   transparent pixel

The archive is checked as "tlftool verify" checks it before it is written;
duplicate names, names over 255 bytes, unreadable points files and lumps that
would not verify stop the command with exit 1 and nothing written.
)";

// An empty tag means no --type was given. singleColour and trim affect PNG input only, and
// singleColour is tested first.
struct PackOptions
{
    std::string tag;
    bool singleColour = false;
    bool trim = false;
};

// The name is the lump name before MakeLump strips a .png or .lump extension.
struct InputFile
{
    fs::path path;
    std::string name; // relative, '/' separated
};

// Reading to the end sets eofbit, which is expected here. Only a bad stream, or a file that cannot
// be opened, counts as failure.
bool ReadWholeFile(const fs::path &path, std::vector<uint8_t> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsSingleColour(const RgbaImage &image)
{
    // Every pixel's four bytes are compared with the first pixel's. A one-pixel or empty picture
    // therefore counts as single-colour.
    for (size_t i = 4; i < image.pixels.size(); i += 4)
    {
        if (std::memcmp(&image.pixels[i], image.pixels.data(), 4) != 0)
            return false;
    }
    return true;
}

// Hit points are kept in every mode. Single-colour takes precedence over trim, so a one-colour
// picture given both options is stored as four bytes and is never trimmed.
std::vector<uint8_t> ImageLumpFromPng(const RgbaImage &png, const std::vector<ImageHitbox> &points,
                                      const PackOptions &options)
{
    ImageData image;
    image.compression = static_cast<uint8_t>(ImageCompression::RawRGBA);
    image.fullWidth = image.textureWidth = png.width;
    image.fullHeight = image.textureHeight = png.height;
    image.pixels = png.pixels;
    image.hitboxes = points;
    if (options.singleColour && IsSingleColour(png))
    {
        image.compression = static_cast<uint8_t>(ImageCompression::SingleColour);
        // Keeping the first four bytes keeps a pixel equal to all the others.
        image.pixels.resize(4);
    }
    else if (options.trim)
    {
        // A texture needs at least one pixel: an empty picture keeps its first.
        PixelBounds bounds{0, 0, 1, 1};
        // FindOpaqueBounds leaves bounds untouched when no pixel has alpha above zero, so the
        // default 1x1 at the origin is used. Example: in a 32x32 picture whose only opaque pixels
        // span x 4..9 on row 2, the bounds become left 4, top 2, width 6, height 1. The texture is
        // then 6x1 at offset (4,2), and the full size stays 32x32.
        FindOpaqueBounds(png, bounds);
        image.offsetX = bounds.left;
        image.offsetY = bounds.top;
        image.textureWidth = bounds.width;
        image.textureHeight = bounds.height;
        image.pixels = CropImage(png, bounds).pixels;
    }
    return EncodeImageLump(image);
}

// The path is copied first because replace_extension changes it in place, so the PNG path itself
// stays as it was.
fs::path PointsBeside(const fs::path &png)
{
    fs::path points = png;
    return points.replace_extension(kPointsExtension);
}

// Makes the lump for one file; false with a message when it cannot.
bool MakeLump(const InputFile &input, const PackOptions &options, std::string &name, std::vector<uint8_t> &body)
{
    // Prints the file's path and the reason, and returns false so that callers can write return
    // fail(...).
    auto fail = [&](const char *why)
    {
        std::fprintf(stderr, "tlftool pack: %s: %s\n", input.path.c_str(), why);
        return false;
    };
    name = input.name;
    if (EndsWith(name, kPngExtension))
    {
        RgbaImage png;
        if (!LoadPng(input.path.string(), png))
            return fail("not a PNG file that can be read");
        std::vector<ImageHitbox> points;
        std::error_code error;
        fs::path pointsPath = PointsBeside(input.path);
        // With an error_code, exists returns false on error, so a points file that cannot be
        // checked is treated as absent.
        if (fs::exists(pointsPath, error))
        {
            std::string why;
            if (!LoadPoints(pointsPath.string(), points, why))
            {
                std::fprintf(stderr, "tlftool pack: %s: %s\n", pointsPath.c_str(), why.c_str());
                return false;
            }
        }
        // Strips ".png", so "sprites/hero.png" becomes the lump "sprites/hero".
        name.resize(name.size() - std::strlen(kPngExtension));
        body = ImageLumpFromPng(png, points, options);
        return true;
    }
    // This is reached only by a points file with no PNG beside it, because RunPackCommand skips
    // the others. With --type it falls through and is packed as tagged bytes.
    if (EndsWith(name, kPointsExtension) && options.tag.empty())
        return fail("a points file needs its picture, NAME.png, beside it");
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(input.path, bytes))
        return fail("cannot be read");
    if (EndsWith(name, kRawLumpExtension))
    {
        // The body must hold at least the kLumpTagSize bytes of the tag; after that it is stored
        // as-is.
        if (bytes.size() < kLumpTagSize)
            return fail("too short to hold a lump's type tag");
        name.resize(name.size() - std::strlen(kRawLumpExtension));
        body = std::move(bytes);
        return true;
    }
    // Script lumps keep the ".lua" in their name, unlike PNG and raw lumps.
    if (EndsWith(name, kScriptExtension))
    {
        body = EncodeScriptLump(std::string(bytes.begin(), bytes.end()),
                                options.tag.empty() ? kDefaultScriptTag : options.tag);
        return true;
    }
    if (options.tag.empty())
        return fail("no lump type for this kind of file; give --type");
    // The generic form is the tag followed by the file's bytes unchanged.
    AppendTag(body, options.tag);
    body.insert(body.end(), bytes.begin(), bytes.end());
    return true;
}

bool IsHidden(const fs::path &path)
{
    return path.filename().string().starts_with(".");
}

// Every input file with its lump name; false with a message for inputs that do not exist.
bool CollectInputs(const std::vector<std::string> &inputs, const fs::path &output, std::vector<InputFile> &files)
{
    std::error_code error;
    for (const std::string &input : inputs)
    {
        fs::path root(input);
        if (fs::is_regular_file(root, error))
        {
            files.push_back({root, root.filename().string()});
            continue;
        }
        if (!fs::is_directory(root, error))
        {
            std::fprintf(stderr, "tlftool pack: %s: no such file or directory\n", input.c_str());
            return false;
        }
        // Constructing the iterator with an error_code does not throw; on failure it equals the
        // end iterator, so the loop does not run.
        for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
             it.increment(error))
        {
            if (IsHidden(it->path()))
            {
                // A hidden directory is not descended into, so everything below it is skipped as
                // well.
                if (it->is_directory(error))
                    it.disable_recursion_pending();
                continue;
            }
            // A rerun must not pack the archive it wrote last time.
            if (!it->is_regular_file(error) || fs::equivalent(it->path(), output, error))
                continue;
            // generic_string gives '/' between the parts on every platform, which keeps lump names
            // the same everywhere.
            files.push_back({it->path(), fs::relative(it->path(), root, error).generic_string()});
        }
    }
    return true;
}
} // namespace

int RunPackCommand(int argc, char **argv)
{
    // "--single-color" is accepted as another spelling of "--single-colour".
    ToolArguments args({"--single-colour", "--single-color", "--trim"}, {"--type"});
    if (!args.Parse(argc, argv))
        return UsageError("pack", args.GetError().c_str());
    if (args.Has("--help") || args.Has("-h"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.Positional().size() < 2)
        return UsageError("pack", "give the archive to write and at least one input");
    PackOptions options;
    options.tag = args.Value("--type", "");
    options.singleColour = args.Has("--single-colour") || args.Has("--single-color");
    options.trim = args.Has("--trim");
    // Has tells an explicitly empty --type apart from no --type at all. Both an empty tag and one
    // over kLumpTagSize bytes are refused.
    if (args.Has("--type") && (options.tag.empty() || options.tag.size() > kLumpTagSize))
        return UsageError("pack", "a --type tag is 1 to 10 bytes");

    const fs::path output = args.Positional()[0];
    std::vector<std::string> inputs(args.Positional().begin() + 1, args.Positional().end());
    std::vector<InputFile> files;
    if (!CollectInputs(inputs, output, files))
        return 1;

    TlfWriter writer;
    for (const InputFile &file : files)
    {
        // Hit points travel inside their picture's lump.
        std::error_code error;
        // A points file is skipped only when a regular file with the same stem and a .png
        // extension exists, because MakeLump reads it with that PNG.
        if (EndsWith(file.name, kPointsExtension) &&
            fs::is_regular_file(fs::path(file.path).replace_extension(kPngExtension), error))
            continue;
        std::string name;
        std::vector<uint8_t> body;
        if (!MakeLump(file, options, name, body))
            return 1;
        // AddLump refuses a name that is too long or already taken. The message chooses between
        // the two by the length test alone.
        if (!writer.AddLump(name, std::move(body)))
        {
            std::fprintf(stderr, "tlftool pack: %s: lump name \"%s\" is %s\n", file.path.c_str(), name.c_str(),
                         name.size() > kTlfMaxNameLength ? "longer than 255 bytes" : "already taken");
            return 1;
        }
    }

    TindleLumpManager check;
    // The check runs on the bytes from writer.Build(), opened under OUTPUT's name. The disk is
    // written only after VerifyArchive finds no fault.
    check.OpenFromMemory(output.c_str(), writer.Build());
    std::string fault = VerifyArchive(check);
    if (!fault.empty())
    {
        std::fprintf(stderr, "tlftool pack: %s would not verify: %s\n", output.c_str(), fault.c_str());
        return 1;
    }
    if (!writer.WriteFile(output.c_str()))
    {
        std::fprintf(stderr, "tlftool pack: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
