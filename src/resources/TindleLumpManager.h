#pragma once
// TindleLumpManager: the open TLF archive. The file is read whole into memory at
// Open; the directory is kept sorted as stored and searched by binary search; a
// lookup checks the lump's type tag and leaves the file positioned behind it.
// The typed readers return records that own their data, so closing or replacing
// the archive never invalidates what was read from it.
//
// A directory that claims more than the file holds rejects the whole archive;
// a lump that does so is refused on its own. Both are reported with the archive's
// name on standard error.
#include "resources/ImageData.h"
#include "resources/PaletteData.h"
#include "resources/TarballScript.h"
#include "resources/VirtualFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TlfEntry
{
    // Absolute offset of the lump body; the reader guarantees its tag lies inside the file.
    uint32_t offset = 0;
    // Stored and never used.
    uint32_t spare = 0;
    std::string name;
};

class TindleLumpManager
{
  public:
    // Opening the path that is already open does nothing; anything else closes the
    // current archive first. Success shows in IsOpen.
    void Open(const char *path);
    // The same with the file's bytes already in memory; name stands in for the path.
    void OpenFromMemory(const char *name, std::vector<uint8_t> bytes);
    void Close();

    bool IsOpen() const { return mIsOpen; }
    // Null when closed.
    const char *OpenPath() const { return mOpenPath ? mOpenPath->c_str() : nullptr; }
    // The file's first 16 bytes, zero-terminated; never interpreted.
    const char *GetHeader() const { return mHeader.data(); }
    uint32_t EntryCount() const { return static_cast<uint32_t>(mEntries.size()); }
    const TlfEntry *GetEntry(int32_t index) const;

    // Binary search in byte order; -1 when absent. An unsorted directory is
    // searched as it is and may miss lumps that are present.
    int32_t FindLump(const char *name) const;
    // Positions the file just behind the lump's tag when the lump exists and its
    // tag begins with expectedType.
    bool SeekToLump(const char *name, const char *expectedType);
    // The same by index, with no type check.
    bool SeekToLumpIndex(int32_t index);
    // The file the seeks position, for lump readers elsewhere: its reads stop at
    // the end of the file.
    VirtualFile &GetFile() { return mFile; }
    const VirtualFile &GetFile() const { return mFile; }

    // The typed readers: null when the lump is missing, of the wrong type, or corrupt.
    // Each opens its log section and closes it on every path; the palette's section
    // ("Loading Palette Data") is always visible, so a caller that turns the record
    // into a Palette opens none of its own.
    std::unique_ptr<ImageData> ReadImageData(const char *lumpName);
    std::unique_ptr<PaletteData> ReadPaletteData(const char *lumpName);
    std::unique_ptr<TarballScript> ReadTarballScript(int32_t index);

    // While set, the next failed IMAGE lookup is not reported; every failed IMAGE
    // lookup clears it. For images that are allowed to be missing.
    void SetQuietMissingImage(bool quiet) { mQuietMissingImage = quiet; }
    bool IsQuietMissingImage() const { return mQuietMissingImage; }

  private:
    void BeginOpen(const char *path);
    // "Error in TLF file", naming the archive, the lump and what was wrong with it.
    void ReportLookupFailure(const char *lumpName, const char *expectedType) const;
    bool ReadDirectory();

    bool mIsOpen = false;
    std::optional<std::string> mOpenPath;
    std::array<char, 17> mHeader{};
    VirtualFile mFile;
    std::vector<TlfEntry> mEntries;
    bool mQuietMissingImage = false;
};
