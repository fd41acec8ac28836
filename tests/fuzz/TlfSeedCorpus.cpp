// Writes the seed corpus of the TLF fuzz target into the directory given: small
// sound archives of every lump kind and pixel format, plus a few of the shapes
// the reader must refuse or tolerate, so the fuzzer starts from inputs that
// reach deep into every reader.
#include "resources/LumpEncoding.h"
#include "resources/TlfFormat.h"
#include "resources/TlfWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// The full frame is two wider and one taller than the texture, with the texture one pixel in. The
// pixels are pixelBytes bytes of i * 37 cut to eight bits (0, 37, 74, ...), and the hitboxes
// differ by their first field.
ImageData Image(uint8_t compression, uint32_t width, uint32_t height, uint32_t pixelBytes, size_t hitboxes)
{
    ImageData image;
    image.compression = compression;
    image.fullWidth = width + 2;
    image.fullHeight = height + 1;
    image.offsetX = 1;
    image.textureWidth = width;
    image.textureHeight = height;
    for (uint32_t i = 0; i < pixelBytes; i++)
        image.pixels.push_back(static_cast<uint8_t>(i * 37));
    for (size_t i = 0; i < hitboxes; i++)
        image.hitboxes.push_back({static_cast<uint16_t>(i), 0, static_cast<uint16_t>(width), 3});
    return image;
}

// Each variant copies the base colours, so every variant has the base length the fuzz target's
// palette check demands. With zero colours the variants are empty too.
PaletteData Palette(size_t colours, size_t variants)
{
    PaletteData palette;
    for (size_t i = 0; i < colours; i++)
        palette.baseColours.push_back({i / 8.0f, 0.5f, 1.0f, 1.0f});
    for (size_t v = 0; v < variants; v++)
        palette.variants.push_back({"Variant" + std::to_string(v), palette.baseColours});
    return palette;
}

// Puts the lump tag in front of rest, for the MAPINFO and CLIP bodies built by hand.
Bytes Tagged(const char *type, const std::string &rest)
{
    Bytes body;
    AppendTag(body, type);
    body.insert(body.end(), rest.begin(), rest.end());
    return body;
}

// The writer sorts; this keeps the given order.
Bytes Unsorted()
{
    // The header is zero bytes with the signature at its start, followed by the entry count.
    Bytes out(kTlfHeaderSize, 0);
    std::copy(kTlfSignature, kTlfSignature + kTlfSignatureSize, out.begin());
    AppendU32(out, 2);
    const char *names[] = {"Zeta", "Alpha"};
    // Bodies follow the directory: its start, plus two entries' fixed size, plus the 4 and 5 bytes
    // of the names Zeta and Alpha. Each entry then adds the length of the bodies before it.
    uint32_t offset = kTlfDirectoryStart + 2 * kTlfMinEntrySize + 4 + 5;
    Bytes bodies;
    for (const char *name : names)
    {
        Bytes body = EncodeImageLump(Image(7, 2, 2, 4, 0));
        out.push_back(static_cast<uint8_t>(std::string(name).size()));
        out.insert(out.end(), name, name + std::string(name).size());
        AppendU32(out, offset + static_cast<uint32_t>(bodies.size()));
        AppendU32(out, 0);
        bodies.insert(bodies.end(), body.begin(), body.end());
    }
    out.insert(out.end(), bodies.begin(), bodies.end());
    return out;
}

bool Write(const std::filesystem::path &path, const Bytes &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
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
    std::filesystem::path dir(argv[1]);
    std::error_code error;
    // Errors are ignored here; a directory that could not be made shows up when the first write
    // fails.
    std::filesystem::create_directories(dir, error);

    std::vector<std::pair<std::string, Bytes>> seeds;
    seeds.push_back({"empty", TlfWriter().Build()});
    struct Format
    {
        uint8_t code;
        uint32_t width, height, pixelBytes;
    };
    for (Format f :
         {Format{0, 0, 0, 0}, Format{1, 2, 2, 16}, Format{2, 1, 1, 3}, Format{3, 4, 4, 8}, Format{4, 8, 4, 16},
          Format{5, 4, 4, 16}, Format{6, 5, 3, 32}, Format{7, 9, 9, 4}, Format{9, 1, 1, 1}})
    {
        TlfWriter writer;
        // The hitbox count is code % 3, so the codes seed 0, 1 or 2 hitboxes (code 5 gets 2, code
        // 9 gets 0).
        writer.AddLump("Image", EncodeImageLump(Image(f.code, f.width, f.height, f.pixelBytes, f.code % 3)));
        seeds.push_back({"image-" + std::to_string(f.code), writer.Build()});
    }
    // Seeds a normal palette, variants with no base colours, and base colours with no variants.
    for (auto [colours, variants] : {std::pair{3, 2}, std::pair{0, 2}, std::pair{1, 0}})
    {
        TlfWriter writer;
        writer.AddLump("Palette", EncodePaletteLump(Palette(colours, variants)));
        seeds.push_back({"palette-" + std::to_string(colours) + "-" + std::to_string(variants), writer.Build()});
    }
    TlfWriter scripts;
    // Names with slashes exercise the script path the fuzz target expects: Data/Scripts/ followed
    // by the lump name. Empty.lua has an empty body and an empty tag argument.
    scripts.AddLump("Startup.lua", EncodeScriptLump("print('hello')\n", "SCRIPT"));
    scripts.AddLump("Enemies/Bat/CConstructor.lua", EncodeScriptLump("return 1", "LUA"));
    scripts.AddLump("Empty.lua", EncodeScriptLump("", ""));
    seeds.push_back({"scripts", scripts.Build()});
    TlfWriter level;
    level.AddLump("MAPINFO", Tagged("MAPINFO", "\x01\x00\x00\x00level"));
    level.AddLump("Chunk0_0", EncodeImageLump(Image(1, 1, 2, 8, 1)));
    // The explicit length 6 keeps the zero bytes, where a plain string literal would stop.
    level.AddLump("Chunk0_0Clip", Tagged("CLIP", std::string("\x02\x00\x00\x00\x01\x01", 6)));
    level.AddLump("Palette", EncodePaletteLump(Palette(2, 1)));
    level.AddLump("Run.lua", EncodeScriptLump("x = 1", "SCRIPT"));
    seeds.push_back({"mixed", level.Build()});
    seeds.push_back({"unsorted", Unsorted()});

    for (const auto &[name, bytes] : seeds)
    {
        if (!Write(dir / ("seed-" + name + ".tlf"), bytes))
        {
            std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
            return 1;
        }
    }
    return 0;
}
