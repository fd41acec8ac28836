/*
 * Reads a one-page text atlas into a PuppetAtlas one line at a time. A name that comes first or
 * follows a blank line is the page, later names open regions, and "key: value" lines set the open
 * region's rectangle through ParseInts. A malformed line stops the read, leaves a "FILE: line N:
 * what" message in error and returns no atlas. Regions are kept in file order in mRegions, and
 * mIndex maps each name to its position for FindRegion. ReadFile only loads the bytes through
 * ReadPuppetFile and hands them to ReadText.
 */
#include "resources/PuppetAtlas.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

std::optional<std::string> ReadPuppetFile(const char *path)
{
    // A null path gives nothing rather than reaching the stream constructor.
    if (!path)
        return std::nullopt;
    // Binary mode keeps the bytes as stored; carriage returns left at line ends are stripped later
    // by Trim.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching end of file sets eof and fail but not bad, so only a real read error is refused
    // here; an empty file still yields an empty string.
    if (in.bad())
        return std::nullopt;
    return text;
}

namespace
{
std::string Trim(const std::string &s)
{
    // Only spaces, tabs and carriage returns count as blank, and a line made only of them trims to
    // empty.
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Comma-separated integers; false unless there are exactly `count` in range.
bool ParseInts(const std::string &text, int32_t *out, int count)
{
    // getline on ',' splits "10, 20" into "10" and " 20", and each item is trimmed before it is
    // converted.
    std::stringstream in(text);
    std::string item;
    int n = 0;
    while (std::getline(in, item, ','))
    {
        item = Trim(item);
        // An item beyond the count wanted, or an empty item as in "1,,2", fails at once rather
        // than being skipped.
        if (n >= count || item.empty())
            return false;
        errno = 0;
        char *end = nullptr;
        const long value = std::strtol(item.c_str(), &end, 10);
        // The whole item must convert, so "12px" fails, and values beyond ±16777216 are refused
        // before the cast to int32_t.
        if (*end != '\0' || errno == ERANGE || value < -(1L << 24) || value > (1L << 24))
            return false;
        out[n++] = static_cast<int32_t>(value);
    }
    // Fewer items than asked for fail here, and so does empty text, which yields none.
    return n == count;
}
} // namespace

std::optional<PuppetAtlas> PuppetAtlas::ReadFile(const char *path, std::string &error)
{
    // The path, or "(null)", names the file in the error message.
    const std::string name = path ? path : "(null)";
    const std::optional<std::string> text = ReadPuppetFile(path);
    if (!text)
    {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    return ReadText(*text, name, error);
}

std::optional<PuppetAtlas> PuppetAtlas::ReadText(const std::string &text, const std::string &fileName,
                                                 std::string &error)
{
    PuppetAtlas atlas;
    std::stringstream in(text);
    std::string raw;
    int line = 0;
    bool afterBlank = true; // a name after a blank line (or at the start) opens a page
    bool pageSeen = false;
    PuppetAtlasRegion *region = nullptr;
    bool regionHasRect = false;
    const auto fail = [&](const std::string &what)
    {
        error = fileName + ": line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    // A region counts as complete once "size" or "bounds" has been given; "xy" alone does not
    // complete it. This is checked when the next name line arrives and again at the end of the
    // text.
    const auto closeRegion = [&]() { return !region || regionHasRect; };

    while (std::getline(in, raw))
    {
        line++;
        // An embedded NUL byte marks the text as not text.
        if (raw.find('\0') != std::string::npos)
            return fail("not text");
        const std::string entry = Trim(raw);
        if (entry.empty())
        {
            // A blank line only marks the next name line as a page name.
            afterBlank = true;
            continue;
        }
        const size_t colon = entry.find(':');
        if (colon == std::string::npos)
        {
            // The open region must have its rectangle before any new name starts, whether that
            // name is a region or a page.
            if (!closeRegion())
                return fail("region \"" + region->name + "\" has no position and size");
            if (afterBlank)
            {
                // Any name after a blank line is taken as a page, so a blank line between regions
                // is refused as a second page.
                if (pageSeen)
                    return fail("a second page \"" + entry + "\"; only one page is supported");
                pageSeen = true;
                atlas.mPageName = entry;
                // No region is open until the first region name after the page, so the page's own
                // properties fall to the skip below.
                region = nullptr;
            }
            else
            {
                if (atlas.FindRegion(entry))
                    return fail("region \"" + entry + "\" appears twice");
                if (atlas.mRegions.size() >= kMaxRegions)
                    return fail("more than " + std::to_string(kMaxRegions) + " regions");
                // The index is the vector size taken before push_back, which is the position the
                // new region gets; region then points at that element.
                atlas.mIndex.emplace(entry, atlas.mRegions.size());
                atlas.mRegions.push_back({entry});
                region = &atlas.mRegions.back();
                regionHasRect = false;
            }
            afterBlank = false;
            continue;
        }
        afterBlank = false;
        // A property needs a page before it, and it clears afterBlank so that the next name opens
        // a region.
        if (!pageSeen)
            return fail("a property before the page name");
        const std::string key = Trim(entry.substr(0, colon));
        const std::string value = Trim(entry.substr(colon + 1));
        // Page header properties arrive while region is null and are skipped.
        if (!region)
            continue; // page properties: size, format, filter, repeat, pma, scale
        int32_t v[4];
        if (key == "xy")
        {
            if (!ParseInts(value, v, 2))
                return fail("\"xy\" of \"" + region->name + "\" is not two integers");
            region->x = v[0];
            region->y = v[1];
        }
        else if (key == "size")
        {
            if (!ParseInts(value, v, 2) || v[0] < 0 || v[1] < 0)
                return fail("\"size\" of \"" + region->name + "\" is not two sizes");
            region->width = v[0];
            region->height = v[1];
            regionHasRect = true;
        }
        else if (key == "bounds")
        {
            if (!ParseInts(value, v, 4) || v[2] < 0 || v[3] < 0)
                return fail("\"bounds\" of \"" + region->name + "\" is not four integers");
            *region = {region->name, v[0], v[1], v[2], v[3]};
            regionHasRect = true;
        }
    }
    // The last region in the text gets the same completeness check as a region followed by a name.
    if (!closeRegion())
        return fail("region \"" + region->name + "\" has no position and size");
    if (!pageSeen)
        return fail("no page");
    return atlas;
}

const PuppetAtlasRegion *PuppetAtlas::FindRegion(const std::string &name) const
{
    const auto found = mIndex.find(name);
    // The pointer refers into mRegions and is null for an unknown name.
    return found == mIndex.end() ? nullptr : &mRegions[found->second];
}
