// Fuzz target: any bytes as a TLF archive. Opens it, then runs every lump through
// every typed reader (whatever its tag says, so the readers see arbitrary bodies
// without the fuzzer first having to find the right tag), the tool's layout code
// and its verifier. Beyond the sanitizers' checks, it traps when a reader breaks
// a promise: a log section left open, an image whose pixel data cannot feed its
// upload, a palette variant of the wrong length, or a record that does not read
// back the same after the writer encodes it.
#include "ArchiveLayout.h"
#include "ArchiveVerifier.h"
#include "core/DebugLog.h"
#include "resources/ImageLumpReader.h"
#include "resources/LumpEncoding.h"
#include "resources/PaletteLumpReader.h"
#include "resources/ScriptLumpReader.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfFormat.h"
#include "resources/TlfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool SameImage(const ImageData &a, const ImageData &b)
{
    if (a.compression != b.compression || a.fullWidth != b.fullWidth || a.fullHeight != b.fullHeight ||
        a.offsetX != b.offsetX || a.offsetY != b.offsetY || a.textureWidth != b.textureWidth ||
        a.textureHeight != b.textureHeight || a.pixels != b.pixels || a.hitboxes.size() != b.hitboxes.size())
        return false;
    return a.hitboxes.empty() ||
           std::memcmp(a.hitboxes.data(), b.hitboxes.data(), a.hitboxes.size() * sizeof(ImageHitbox)) == 0;
}

bool SameColours(const std::vector<PaletteColour> &a, const std::vector<PaletteColour> &b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(PaletteColour)) == 0);
}

void CheckImage(const ImageData &image)
{
    Require(image.hitboxes.size() <= kMaxImageHitboxes);
    Require(image.GetPixelBytes() >= RequiredPixelBytes(image.compression, image.textureWidth, image.textureHeight));
    if (image.compression == 0)
        return;
    TlfWriter writer;
    writer.AddLump("Again", EncodeImageLump(image));
    TindleLumpManager again;
    again.OpenFromMemory("again.tlf", writer.Build());
    std::unique_ptr<ImageData> reread = again.ReadImageData("Again");
    Require(reread && SameImage(*reread, image));
}

void CheckPalette(const PaletteData &palette)
{
    for (const PaletteVariant &variant : palette.variants)
    {
        Require(variant.colours.size() == palette.baseColours.size());
        Require(variant.name.size() <= kMaxPaletteVariantName);
    }
    TindleLumpManager again;
    again.OpenFromMemory("again.tlf",
                         [&]
                         {
                             TlfWriter writer;
                             writer.AddLump("Again", EncodePaletteLump(palette));
                             return writer.Build();
                         }());
    VirtualFile &file = again.GetFile();
    Require(again.SeekToLump("Again", kPaletteLumpType));
    std::unique_ptr<PaletteData> reread = ReadPaletteLump(file, "again.tlf", "Again");
    Require(reread && SameColours(reread->baseColours, palette.baseColours));
    Require(reread->variants.size() == palette.variants.size());
    for (size_t i = 0; i < palette.variants.size(); i++)
    {
        Require(reread->variants[i].name == palette.variants[i].name);
        Require(SameColours(reread->variants[i].colours, palette.variants[i].colours));
    }
}

void ReadEveryWay(TindleLumpManager &manager, int32_t index)
{
    const std::string name = manager.GetEntry(index)->name;
    const char *path = manager.OpenPath();

    manager.SetQuietMissingImage(index % 2 == 0);
    if (std::unique_ptr<ImageData> image = manager.ReadImageData(name.c_str()))
        CheckImage(*image);
    if (std::unique_ptr<PaletteData> palette = manager.ReadPaletteData(name.c_str()))
        CheckPalette(*palette);
    if (std::unique_ptr<TarballScript> script = manager.ReadTarballScript(index))
        Require(script->path == "Data/Scripts/" + std::string(name.c_str()));

    // The readers on their own, on whatever follows the tag.
    Require(manager.SeekToLumpIndex(index));
    if (std::unique_ptr<ImageData> image = ReadImageLump(manager.GetFile(), path, name.c_str()))
        CheckImage(*image);
    Require(manager.SeekToLumpIndex(index));
    if (std::unique_ptr<PaletteData> palette = ReadPaletteLump(manager.GetFile(), path, name.c_str()))
        CheckPalette(*palette);
    Require(manager.SeekToLumpIndex(index));
    ReadScriptLump(manager.GetFile(), path, name.c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int32_t logDepth = DebugGetStackDepth();
    TindleLumpManager manager;
    manager.OpenFromMemory("fuzz.tlf", std::vector<uint8_t>(data, data + size));
    if (manager.IsOpen())
    {
        // In a strictly sorted directory of names without zero bytes, the binary
        // search must find every lump where it is.
        bool searchable = true;
        for (uint32_t i = 0; i < manager.EntryCount() && searchable; i++)
        {
            const std::string &name = manager.GetEntry(static_cast<int32_t>(i))->name;
            searchable = name.find('\0') == std::string::npos &&
                         (i == 0 || manager.GetEntry(static_cast<int32_t>(i - 1))->name < name);
        }
        for (uint32_t i = 0; i < manager.EntryCount() && searchable; i++)
            Require(manager.FindLump(manager.GetEntry(static_cast<int32_t>(i))->name.c_str()) ==
                    static_cast<int32_t>(i));

        std::vector<uint32_t> sizes = ComputeLumpSizes(manager);
        for (uint32_t i = 0; i < manager.EntryCount(); i++)
        {
            int32_t index = static_cast<int32_t>(i);
            Require(LumpBody(manager, index, sizes[i]).size() == sizes[i]);
            Require(LumpTag(manager, index).size() == kLumpTagSize);
            ReadEveryWay(manager, index);
        }
        VerifyArchive(manager);
    }
    Require(DebugGetStackDepth() == logDepth);
    return 0;
}
