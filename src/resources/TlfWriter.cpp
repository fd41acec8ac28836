/*
 * Collects named lump bodies and lays them out as a TLF archive: the header with its signature,
 * the lump count, a directory sorted by name, then the bodies in that same order. The sort matches
 * the reader's binary search. Writing the bodies in directory order puts the first one exactly
 * where the directory ends, which the reader requires.
 */
#include "resources/TlfWriter.h"

#include "resources/LumpEncoding.h"
#include "resources/TlfFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// The signature tells the reader (and a person with a hex viewer) what this is.
static_assert(sizeof(kTlfSignature) <= kTlfHeaderSize);
} // namespace

bool TlfWriter::AddLump(const std::string &name, std::vector<uint8_t> body)
{
    // A longer name would not fit the one-byte length, and a duplicate would make the directory
    // ambiguous, so both are refused.
    if (name.size() > kTlfMaxNameLength)
        return false;
    for (const Lump &lump : mLumps)
    {
        if (lump.name == name)
            return false;
    }
    mLumps.push_back({name, std::move(body)});
    return true;
}

std::vector<uint8_t> TlfWriter::Build() const
{
    std::vector<const Lump *> sorted;
    for (const Lump &lump : mLumps)
        sorted.push_back(&lump);
    std::sort(sorted.begin(), sorted.end(), [](const Lump *a, const Lump *b) { return a->name < b->name; });

    std::vector<uint8_t> out(kTlfHeaderSize, 0);
    // The signature's terminator is copied too; the remaining header bytes are already zero.
    std::memcpy(out.data(), kTlfSignature, sizeof(kTlfSignature));
    AppendU32(out, static_cast<uint32_t>(sorted.size()));
    uint64_t offset = kTlfDirectoryStart;
    // All offsets are known before writing: lumps "a" and "bb" give 20 + (9 + 1) + (9 + 2) = 41
    // for the first body.
    for (const Lump *lump : sorted)
        offset += kTlfMinEntrySize + lump->name.size();
    for (const Lump *lump : sorted)
    {
        out.push_back(static_cast<uint8_t>(lump->name.size()));
        out.insert(out.end(), lump->name.begin(), lump->name.end());
        AppendU32(out, static_cast<uint32_t>(offset));
        AppendU32(out, 0);
        offset += lump->body.size();
    }
    for (const Lump *lump : sorted)
        out.insert(out.end(), lump->body.begin(), lump->body.end());
    return out;
}

bool TlfWriter::WriteFile(const char *path) const
{
    std::vector<uint8_t> bytes = Build();
    std::FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked as well, since buffered bytes can fail to reach the file only when it is
    // closed.
    return std::fclose(file) == 0 && written;
}
