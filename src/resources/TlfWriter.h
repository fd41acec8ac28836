#pragma once
// TlfWriter: builds a TLF archive in memory. Lumps may be added in any order; the
// directory is written sorted in byte order (the order lookups need) and the
// bodies follow it back to back in the same order, so equal inputs always give
// identical files.
#include <cstdint>
#include <string>
#include <vector>

class TlfWriter
{
  public:
    // The body must start with its type tag (see the lump encoders). Refuses names
    // longer than a directory entry can hold and names already added.
    bool AddLump(const std::string &name, std::vector<uint8_t> body);
    size_t GetLumpCount() const { return mLumps.size(); }
    std::vector<uint8_t> Build() const;
    bool WriteFile(const char *path) const;

  private:
    struct Lump
    {
        std::string name;
        std::vector<uint8_t> body;
    };
    std::vector<Lump> mLumps;
};
