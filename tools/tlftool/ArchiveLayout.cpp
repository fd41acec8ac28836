/*
 * Helpers the archive tools share for finding and showing lumps: sizes are inferred from the
 * sorted body starts, bodies and tags are views into the file's bytes, and names and tags are
 * turned into text a terminal can show.
 */
#include "ArchiveLayout.h"

#include "resources/TlfFormat.h"

#include <algorithm>
#include <cstdio>

std::vector<uint32_t> ComputeLumpSizes(const TindleLumpManager &manager)
{
    uint32_t count = manager.EntryCount();
    uint32_t fileSize = manager.GetFile().GetSize();
    std::vector<uint32_t> starts;
    for (uint32_t i = 0; i < count; i++)
        starts.push_back(manager.GetEntry(static_cast<int32_t>(i))->offset);
    std::sort(starts.begin(), starts.end());
    std::vector<uint32_t> sizes;
    for (uint32_t i = 0; i < count; i++)
    {
        uint32_t offset = manager.GetEntry(static_cast<int32_t>(i))->offset;
        // upper_bound skips lumps sharing a start, so starts 100, 100 and 300 in a 500-byte file
        // give sizes 200, 200 and 200.
        auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        sizes.push_back((next == starts.end() ? fileSize : *next) - offset);
    }
    return sizes;
}

std::span<const uint8_t> LumpBody(const TindleLumpManager &manager, int32_t index, uint32_t size)
{
    // A non-owning view into the file's bytes; it points into the file's buffer rather than
    // holding a copy.
    return manager.GetFile().GetBytes().subspan(manager.GetEntry(index)->offset, size);
}

std::string LumpTag(const TindleLumpManager &manager, int32_t index)
{
    // The reader guarantees every tag lies inside the file.
    std::span<const uint8_t> tag = LumpBody(manager, index, kLumpTagSize);
    return std::string(tag.begin(), tag.end());
}

std::string TrimmedTag(const std::string &tag)
{
    // The explicit length is needed because a plain literal would end at its zero byte; a tag of
    // nothing but padding trims to an empty string.
    size_t end = tag.find_last_not_of(std::string("\0 ", 2));
    return end == std::string::npos ? std::string() : tag.substr(0, end + 1);
}

std::string Printable(const std::string &text)
{
    std::string out;
    for (unsigned char c : text)
    {
        // The backslash is escaped too, so "a\b" prints as a\x5Cb and no escape can be confused
        // with a real one.
        if (c >= 0x20 && c < 0x7F && c != '\\')
        {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof(escaped), "\\x%02X", c);
        out += escaped;
    }
    return out;
}

bool IsScriptName(const std::string &name)
{
    // The name must be longer than the suffix, so a lump named just ".lua" is not a script.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0;
}
