/*
 * Reads a PALETTE lump: a 32-bit colour count and that many colour tables' worth of bytes, then a
 * 32-bit variant count. Each variant is a length-prefixed name followed by a colour table as long
 * as the base one. Every count is checked against the bytes remaining before anything is resized,
 * so a corrupt count fails with a report instead of a huge allocation.
 */
#include "resources/PaletteLumpReader.h"

#include "core/DebugLog.h"
#include "resources/ArchiveFault.h"
#include "resources/TlfFormat.h"
#include "resources/VirtualFile.h"

namespace
{
// The caller has checked that count colours fit in the file.
void ReadColours(VirtualFile &file, std::vector<PaletteColour> &colours, uint32_t count)
{
    colours.resize(count);
    for (PaletteColour &colour : colours)
    {
        uint8_t rgb[kPaletteColourSize];
        file.Read(rgb, 1, sizeof(rgb));
        // Bytes become floats in 0..1: 255 gives 1.0 and 128 gives about 0.502, and alpha is fixed
        // at 1.
        colour = {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
    }
}
} // namespace

std::unique_ptr<PaletteData> ReadPaletteLump(VirtualFile &file, const char *archivePath, const char *lumpName)
{
    auto palette = std::make_unique<PaletteData>();
    uint32_t colourCount = 0;
    if (!file.ReadU32(colourCount))
    {
        ReportArchiveFault(archivePath, "lump %s ends before its colour count", lumpName);
        return nullptr;
    }
    // Held in 64 bits, so a count near 2^32 times the colour size cannot wrap.
    uint64_t tableBytes = static_cast<uint64_t>(colourCount) * kPaletteColourSize;
    if (tableBytes > file.GetRemaining())
    {
        ReportArchiveFault(archivePath, "lump %s claims %u colours, only %u bytes remain in the file", lumpName,
                           colourCount, file.GetRemaining());
        return nullptr;
    }
    ReadColours(file, palette->baseColours, colourCount);
    DebugPrint("Read out %i colors\n", static_cast<int32_t>(colourCount));

    uint32_t variantCount = 0;
    if (!file.ReadU32(variantCount))
    {
        ReportArchiveFault(archivePath, "lump %s ends before its variant count", lumpName);
        return nullptr;
    }
    // Each variant takes at least its name length byte and its colours.
    if (static_cast<uint64_t>(variantCount) * (1 + tableBytes) > file.GetRemaining())
    {
        ReportArchiveFault(archivePath, "lump %s claims %u variants, only %u bytes remain in the file", lumpName,
                           variantCount, file.GetRemaining());
        return nullptr;
    }
    for (uint32_t i = 0; i < variantCount; i++)
    {
        uint8_t nameLength = 0;
        // Not tested, because the variant bound above left at least one byte for each remaining
        // variant.
        file.ReadU8(nameLength);
        // Zeroed and one byte longer than the maximum, so a length that passes the check always
        // fits.
        char name[kMaxPaletteVariantName + 1] = {};
        if (nameLength > kMaxPaletteVariantName)
        {
            ReportArchiveFault(archivePath, "lump %s names variant %u with %u bytes, at most %u are allowed", lumpName,
                               i, nameLength, kMaxPaletteVariantName);
            return nullptr;
        }
        if (static_cast<uint64_t>(nameLength) + tableBytes > file.GetRemaining())
        {
            ReportArchiveFault(archivePath, "lump %s: variant %u runs past the end of the file", lumpName, i);
            return nullptr;
        }
        file.Read(name, 1, nameLength);
        // The name is read either way, so the file position lands on the next variant.
        if (colourCount == 0)
            continue;
        PaletteVariant &variant = palette->variants.emplace_back();
        variant.name.assign(name, nameLength);
        ReadColours(file, variant.colours, colourCount);
    }
    return palette;
}
