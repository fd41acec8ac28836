/*
 * Runs the verify checks in a fixed order and stops at the first fault, returning it as a
 * sentence. The directory checks come first because the body check builds on them: the readers
 * look lumps up by name, which needs unique, zero-free names. The body check then walks the lumps
 * in file order, lets the engine's own reader parse each known kind, and takes the file position
 * the reader ends at as the body's end to catch overlap with the next body.
 */
#include "ArchiveVerifier.h"

#include "ArchiveLayout.h"
#include "resources/ArchiveFault.h"
#include "resources/ImageCompressionInfo.h"
#include "resources/PaletteLumpReader.h"
#include "resources/TlfFormat.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
std::string LumpName(const TindleLumpManager &manager, uint32_t index)
{
    return "lump \"" + Printable(manager.GetEntry(static_cast<int32_t>(index))->name) + "\"";
}

// Names are unique and sorted by now, so a reader that gives nothing has just
// reported a corrupt lump.
std::string Unreadable(const TindleLumpManager &manager, uint32_t index)
{
    return LumpName(manager, index) + " cannot be read: " + LastArchiveFault();
}

std::string CheckOrder(const TindleLumpManager &manager)
{
    for (uint32_t i = 0; i < manager.EntryCount(); i++)
    {
        // Lookups take C strings: a name with a zero byte can never be found.
        if (manager.GetEntry(static_cast<int32_t>(i))->name.find('\0') != std::string::npos)
            return LumpName(manager, i) + " contains a zero byte";
    }
    for (uint32_t i = 1; i < manager.EntryCount(); i++)
    {
        const std::string &before = manager.GetEntry(static_cast<int32_t>(i - 1))->name;
        const std::string &name = manager.GetEntry(static_cast<int32_t>(i))->name;
        // With the directory required to be strictly sorted, comparing neighbours alone finds
        // every duplicate.
        if (before == name)
            return "entries " + std::to_string(i - 1) + " and " + std::to_string(i) + " are both named \"" +
                   Printable(name) + "\"";
        if (before > name)
            return "the directory is not sorted: entry " + std::to_string(i) + " \"" + Printable(name) +
                   "\" comes after \"" + Printable(before) + "\"";
    }
    return {};
}

uint32_t DirectoryEnd(const TindleLumpManager &manager)
{
    // Each entry takes a fixed size plus its name's length: three names of 5, 6 and 7 bytes end at
    // kTlfDirectoryStart + 3 * kTlfMinEntrySize + 18.
    uint32_t end = kTlfDirectoryStart;
    for (uint32_t i = 0; i < manager.EntryCount(); i++)
        end += kTlfMinEntrySize + static_cast<uint32_t>(manager.GetEntry(static_cast<int32_t>(i))->name.size());
    return end;
}

std::string CheckOffsets(const TindleLumpManager &manager)
{
    uint32_t directoryEnd = DirectoryEnd(manager);
    for (uint32_t i = 0; i < manager.EntryCount(); i++)
    {
        uint32_t offset = manager.GetEntry(static_cast<int32_t>(i))->offset;
        if (offset < directoryEnd)
            return LumpName(manager, i) + " starts at " + std::to_string(offset) +
                   ", inside the header and directory, which end at " + std::to_string(directoryEnd);
    }
    return {};
}

// A type name of printable ASCII, then nothing but padding.
std::string CheckTags(const TindleLumpManager &manager)
{
    for (uint32_t i = 0; i < manager.EntryCount(); i++)
    {
        std::string tag = LumpTag(manager, static_cast<int32_t>(i));
        std::string type = TrimmedTag(tag);
        // The type may hold no spaces or control bytes: "IMAGE\0X" padded with zeros trims to a
        // type with an inner zero byte and fails.
        bool clean =
            !type.empty() && std::all_of(type.begin(), type.end(), [](char c) { return c > 0x20 && c < 0x7F; });
        for (size_t k = type.size(); clean && k < tag.size(); k++)
            clean = tag[k] == '\0' || tag[k] == ' ';
        if (!clean)
            return LumpName(manager, i) + " has a malformed type tag \"" + Printable(tag) + "\"";
    }
    return {};
}

// Reads the lump with the engine's reader for its kind; sets end to the byte
// behind what was read, or leaves it 0 for kinds we do not know.
std::string CheckBody(TindleLumpManager &manager, uint32_t index, uint32_t &end)
{
    const std::string &name = manager.GetEntry(static_cast<int32_t>(index))->name;
    std::string type = TrimmedTag(LumpTag(manager, static_cast<int32_t>(index)));
    // Reset first, so a kind with no reader reports nothing read and the caller falls back to the
    // tag alone.
    end = 0;
    if (type == kImageLumpType)
    {
        std::unique_ptr<ImageData> image = manager.ReadImageData(name.c_str());
        if (!image)
            return Unreadable(manager, index);
        // A lump can decode yet be useless: its compression code must also be one a texture
        // accepts.
        if (!IsUploadableCompression(image->compression))
            return LumpName(manager, index) + " has compression code " + std::to_string(image->compression) +
                   ", which no texture can be made from";
    }
    else if (type == kPaletteLumpType)
    {
        // The reader itself, without the always-visible log section of ReadPaletteData.
        if (!manager.SeekToLump(name.c_str(), kPaletteLumpType) ||
            !ReadPaletteLump(manager.GetFile(), manager.OpenPath(), name.c_str()))
            return Unreadable(manager, index);
    }
    else if (IsScriptName(name))
    {
        // Scripts are recognised by name rather than by tag, and read by index.
        if (!manager.ReadTarballScript(static_cast<int32_t>(index)))
            return Unreadable(manager, index);
    }
    else
    {
        return {};
    }
    // The reader leaves the file position behind what it consumed, which is taken as the body's
    // end.
    end = manager.GetFile().GetPosition();
    return {};
}

// Bodies in file order: each must end before the next begins.
std::string CheckBodies(TindleLumpManager &manager)
{
    uint32_t count = manager.EntryCount();
    std::vector<uint32_t> order(count);
    for (uint32_t i = 0; i < count; i++)
        order[i] = i;
    // The stable sort keeps directory order among lumps at the same offset, so the same pair is
    // always named.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) {
                         return manager.GetEntry(static_cast<int32_t>(a))->offset <
                                manager.GetEntry(static_cast<int32_t>(b))->offset;
                     });
    for (uint32_t k = 0; k < count; k++)
    {
        uint32_t index = order[k];
        uint32_t end = 0;
        std::string fault = CheckBody(manager, index, end);
        if (!fault.empty())
            return fault;
        uint32_t offset = manager.GetEntry(static_cast<int32_t>(index))->offset;
        // At least the tag counts as body, so an unknown kind still occupies ten bytes and two
        // lumps at one start always overlap.
        end = std::max(end, offset + kLumpTagSize);
        if (k + 1 < count)
        {
            uint32_t next = order[k + 1];
            if (end > manager.GetEntry(static_cast<int32_t>(next))->offset)
                return LumpName(manager, index) + " at " + std::to_string(offset) + " overlaps " +
                       LumpName(manager, next) + " at " +
                       std::to_string(manager.GetEntry(static_cast<int32_t>(next))->offset);
        }
    }
    return {};
}
} // namespace

std::string VerifyArchive(TindleLumpManager &manager)
{
    if (!manager.IsOpen())
        return "the archive is not open";
    // The order matters: each check assumes the ones before passed, and the body reads look lumps
    // up by name.
    for (auto check : {CheckOrder, CheckOffsets, CheckTags})
    {
        std::string fault = check(manager);
        if (!fault.empty())
            return fault;
    }
    return CheckBodies(manager);
}
