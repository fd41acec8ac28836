/*
 * Reads a TLF archive into memory, checks its header and directory against the file size, and then
 * serves lookups by name or by index. Open and OpenFromMemory both go through BeginOpen, which
 * closes any current archive, and then through ReadDirectory. Any failure ends in Close, so IsOpen
 * stays true only after the whole directory has passed its checks. A lookup goes FindLump, then
 * SeekToLump to check the tag, and leaves the shared VirtualFile positioned for the typed lump
 * readers. Each of those readers opens a log section and closes it on every return.
 */
#include "resources/TindleLumpManager.h"

#include "core/DebugLog.h"
#include "platform/PacketStream.h"
#include "resources/ArchiveFault.h"
#include "resources/ImageLumpReader.h"
#include "resources/PaletteLumpReader.h"
#include "resources/ScriptLumpReader.h"
#include "resources/TlfFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
// Closes a log section without a closing line.
void PopSection()
{
    DebugPopPrint(nullptr);
}
} // namespace

void TindleLumpManager::Open(const char *path)
{
    // Comparing against the stored path keeps a repeated Open from discarding and rereading an
    // archive that is already loaded. A different path, or an Open after a failed one (whose Close
    // reset the path), reads the file again.
    if (!path || (mOpenPath && *mOpenPath == path))
        return;
    // BeginOpen runs before loading so that the path is stored for ReadDirectory's fault reports,
    // and so that the old archive is closed even when this one fails to load.
    BeginOpen(path);
    if (!mFile.Load(path))
    {
        DebugForcePrint("TindleLumpManager:  Error, could not find %s\n", path);
        Close();
        return;
    }
    if (!ReadDirectory())
        Close();
}

void TindleLumpManager::OpenFromMemory(const char *name, std::vector<uint8_t> bytes)
{
    // Unlike Open, the same name is never skipped: the given bytes always replace the current
    // archive.
    if (!name)
        return;
    BeginOpen(name);
    mFile.LoadFromMemory(std::move(bytes));
    if (!ReadDirectory())
        Close();
}

void TindleLumpManager::BeginOpen(const char *path)
{
    // Close comes first so that the entries, header and file of the previous archive cannot mix
    // with the new one.
    Close();
    mIsOpen = true;
    mOpenPath = path;
}

void TindleLumpManager::Close()
{
    mIsOpen = false;
    mOpenPath.reset();
    // Zeroing all 17 bytes keeps GetHeader an empty C string after a close.
    mHeader.fill(0);
    mFile.Unload();
    mEntries.clear();
    // shrink_to_fit gives the directory's memory back rather than only emptying it.
    mEntries.shrink_to_fit();
}

bool TindleLumpManager::ReadDirectory()
{
    const char *path = mOpenPath->c_str();
    uint32_t size = mFile.GetSize();
    uint32_t count = 0;
    // Twenty bytes (16 of header and 4 of count) is the least an archive can have, and an archive
    // with zero lumps is exactly that size and passes every later check.
    if (size < kTlfDirectoryStart)
    {
        ReportArchiveFault(path, "%u bytes cannot hold the header and the lump count", size);
        return false;
    }
    mFile.Read(mHeader.data(), 1, kTlfHeaderSize);
    // The terminator in the 17th byte lets GetHeader and the log treat the header as a C string,
    // though the file stores none.
    mHeader[kTlfHeaderSize] = '\0';
    if (std::memcmp(mHeader.data(), kTlfSignature, kTlfSignatureSize) != 0)
    {
        ReportArchiveFault(
            path, "its header \"%s\" does not begin with the signature \"%s\"",
            NetPacket::Printable(std::string(reinterpret_cast<const char *>(mHeader.data()), kTlfSignatureSize))
                .c_str(),
            kTlfSignature);
        return false;
    }
    mFile.ReadU32(count);
    // Checked before allocating, so a flipped count cannot ask for gigabytes.
    uint32_t mostEntries = (size - kTlfDirectoryStart) / kTlfMinEntrySize;
    if (count > mostEntries)
    {
        ReportArchiveFault(path, "the directory claims %u lumps, the file can hold at most %u", count, mostEntries);
        return false;
    }
    mEntries.resize(count);
    for (uint32_t i = 0; i < count; i++)
    {
        TlfEntry &entry = mEntries[i];
        uint8_t nameLength = 0;
        char name[kTlfMaxNameLength];
        // Each read reports failure at the end of the file, so a truncated entry stops here. The
        // name buffer holds 255 bytes, the largest length the byte can give.
        if (!mFile.ReadU8(nameLength) || !mFile.Read(name, 1, nameLength) || !mFile.ReadU32(entry.offset) ||
            !mFile.ReadU32(entry.spare))
        {
            ReportArchiveFault(path, "directory entry %u runs past the end of the file", i);
            return false;
        }
        entry.name.assign(name, nameLength);
    }
    const uint32_t directoryEnd = mFile.GetPosition();
    // Checking every tag here means a seek can never land outside the file.
    for (const TlfEntry &entry : mEntries)
    {
        // The first test comes before the subtraction so that it cannot wrap. With 100 bytes, an
        // offset of 95 leaves 5, fewer than the 10-byte tag, and is refused.
        if (entry.offset > size || size - entry.offset < kLumpTagSize)
        {
            ReportArchiveFault(path, "lump %s starts at %u, its tag does not fit in the file of %u bytes",
                               NetPacket::Printable(entry.name).c_str(), entry.offset, size);
            return false;
        }
    }
    // The writer puts the first lump right behind the directory: a directory that
    // ends elsewhere claims more (or fewer) lumps than it holds.
    const TlfEntry *first = nullptr;
    // The lowest offset is found by a scan rather than taken from entry 0, since entries are
    // sorted by name, not by position.
    for (const TlfEntry &entry : mEntries)
        if (!first || entry.offset < first->offset)
            first = &entry;
    // Together these two checks require the smallest offset to equal directoryEnd exactly. One
    // lump named "a" ends the directory at 20 + 9 + 1 = 30, so its body must start at byte 30.
    if (first && first->offset < directoryEnd)
    {
        ReportArchiveFault(path, "lump %s starts at byte %u, inside the header and directory, which end at byte %u",
                           NetPacket::Printable(first->name).c_str(), first->offset, directoryEnd);
        return false;
    }
    if (first && first->offset > directoryEnd)
    {
        ReportArchiveFault(path, "the directory of %u lumps ends at byte %u, but the first lump starts at byte %u",
                           count, directoryEnd, first->offset);
        return false;
    }
    return true;
}

const TlfEntry *TindleLumpManager::GetEntry(int32_t index) const
{
    // The sign check runs before the cast, so a negative index cannot wrap into a large unsigned
    // one.
    if (index < 0 || static_cast<uint32_t>(index) >= mEntries.size())
        return nullptr;
    return &mEntries[index];
}

int32_t TindleLumpManager::FindLump(const char *name) const
{
    if (!name)
        return -1;
    int64_t lo = 0;
    // Signed 64-bit bounds let hi start at -1 for an empty directory and let mid - 1 drop below
    // zero to end the loop, with no wrap.
    int64_t hi = static_cast<int64_t>(mEntries.size()) - 1;
    while (lo <= hi)
    {
        int64_t mid = (lo + hi) / 2;
        // Byte order, as strcmp gives: std::string compares as unsigned bytes.
        int order = mEntries[mid].name.compare(name);
        if (order == 0)
            return static_cast<int32_t>(mid);
        if (order > 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

bool TindleLumpManager::SeekToLump(const char *name, const char *expectedType)
{
    if (!mIsOpen || !name || !expectedType)
        return false;
    DebugPushPrint(false, "Seeking to %s\n", name);
    int32_t slot = FindLump(name);
    if (slot == -1)
    {
        DebugPopPrint("Lump wasn't found\n");
        return false;
    }
    const TlfEntry &entry = mEntries[slot];
    DebugPrint("Slot %i\n", slot);
    DebugPrint("Position %i\n", static_cast<int32_t>(entry.offset));
    char tag[kLumpTagSize + 1] = {};
    // ReadDirectory checked that every tag lies inside the file, so for an open archive this seek
    // lands inside it. The tag buffer has one extra zeroed byte so that it prints as a string.
    mFile.SetPosition(entry.offset);
    mFile.Read(tag, 1, kLumpTagSize);
    DebugPrint("Check %s vs %s\n", tag, expectedType);
    // Only the expected name's length is compared: the padding is free.
    if (std::strncmp(tag, expectedType, std::strlen(expectedType)) != 0)
    {
        DebugPopPrint("Lump was of the wrong type\n");
        return false;
    }
    DebugPopPrint("Finished, Header was %s\n", tag);
    return true;
}

bool TindleLumpManager::SeekToLumpIndex(int32_t index)
{
    const TlfEntry *entry = GetEntry(index);
    if (!mIsOpen || !entry)
        return false;
    mFile.SetPosition(entry->offset);
    // The result is whether the 10-byte tag could be skipped. The tag itself is not compared, so a
    // lump of any type passes.
    return mFile.Skip(kLumpTagSize);
}

void TindleLumpManager::ReportLookupFailure(const char *lumpName, const char *expectedType) const
{
    const char *path = mOpenPath ? mOpenPath->c_str() : "(none)";
    // A second search tells a missing lump apart from one whose tag was wrong, so the message
    // names the actual cause.
    if (FindLump(lumpName) < 0)
        DebugForcePrint("Error in TLF file %s: there is no lump %s\n", path, lumpName);
    else
        DebugForcePrint("Error in TLF file %s: lump %s is not of type %s\n", path, lumpName, expectedType);
}

std::unique_ptr<ImageData> TindleLumpManager::ReadImageData(const char *lumpName)
{
    if (!mIsOpen || !lumpName)
        return nullptr;
    DebugPushPrint(false, "Loading Image Data %s\n", lumpName);
    if (!SeekToLump(lumpName, kImageLumpType))
    {
        // The flag covers one failed lookup. It is cleared whether or not it silenced this report,
        // and a successful load leaves it set for the next failure.
        if (!mQuietMissingImage)
            ReportLookupFailure(lumpName, kImageLumpType);
        mQuietMissingImage = false;
        PopSection();
        return nullptr;
    }
    std::unique_ptr<ImageData> image = ReadImageLump(mFile, mOpenPath->c_str(), lumpName);
    // An image that came back marked Invalid closes the section silently, as a null one does, but
    // it is still returned to the caller.
    if (!image || image->compression == static_cast<uint8_t>(ImageCompression::Invalid))
        PopSection();
    else
        DebugPopPrint("Image data loaded\n");
    return image;
}

std::unique_ptr<PaletteData> TindleLumpManager::ReadPaletteData(const char *lumpName)
{
    if (!mIsOpen || !lumpName)
        return nullptr;
    DebugPushPrint(true, "Loading Palette Data %s\n", lumpName);
    if (!SeekToLump(lumpName, kPaletteLumpType))
    {
        ReportLookupFailure(lumpName, kPaletteLumpType);
        PopSection();
        return nullptr;
    }
    std::unique_ptr<PaletteData> palette = ReadPaletteLump(mFile, mOpenPath->c_str(), lumpName);
    // The section closes without a line whether or not the palette was read, since its opening
    // line was pushed as always visible.
    PopSection();
    return palette;
}

std::unique_ptr<TarballScript> TindleLumpManager::ReadTarballScript(int32_t index)
{
    const TlfEntry *entry = GetEntry(index);
    if (!mIsOpen || !entry)
        return nullptr;
    DebugPushPrint(false, "Loading Tarball Data %i\n", index);
    // GetEntry above already accepted the index. The entry's name is passed so that the script
    // reader can name the lump in its reports.
    SeekToLumpIndex(index);
    std::unique_ptr<TarballScript> script = ReadScriptLump(mFile, mOpenPath->c_str(), entry->name.c_str());
    if (script)
        DebugPopPrint("Tarball data loaded\n");
    else
        PopSection();
    return script;
}
