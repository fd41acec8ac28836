/*
 * Turns the campaign table text into a list of levels and titles, then merges it with a folder
 * scan into the level select's order. ParseCampaignTable checks each line and reports rejects
 * through Refuse. ReadCampaignTable opens the file and hands it to the parser. OrderLevels keeps
 * only scanned levels: it puts the table's levels in table order, then appends the rest under
 * their map names.
 */
#include "gui/CampaignList.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <istream>
#include <set>

namespace
{
// Map names become paths of at most 256 bytes; titles must fit the list's width.
constexpr size_t kMaxLevelName = 227;
constexpr size_t kMaxTitle = 12;
constexpr size_t kMaxEntries = 256;

bool IsPrintable(const std::string &text)
{
    // Only bytes from space to tilde pass, so a tab or any non-ASCII byte fails; the empty string
    // passes.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c <= 0x7e; });
}

std::string Trim(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    // For "  Forest\r" first is 2 and the last kept index is 7, giving the 6 bytes "Forest".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void Refuse(const char *fileName, int32_t line, const char *why)
{
    std::fprintf(stderr, "Warning, %s line %i skipped: %s.\n", fileName, line, why);
}
} // namespace

std::vector<CampaignEntry> ParseCampaignTable(std::istream &in, const char *fileName)
{
    std::vector<CampaignEntry> table;
    std::set<std::string> seen;
    std::string line;
    int32_t number = 0;
    while (std::getline(in, line))
    {
        number++;
        const std::string text = Trim(line);
        if (text.empty() || text[0] == '#')
            continue;
        // Checked before the line is parsed, so after 256 accepted levels only the next non-blank,
        // non-comment line is reported, and the rest of the file is not read.
        if (table.size() >= kMaxEntries)
        {
            Refuse(fileName, number, "the table holds no more levels");
            break;
        }
        const size_t gap = text.find_first_of(" \t");
        CampaignEntry entry;
        entry.level = text.substr(0, gap);
        // For "Forest  Deep Woods" the gap is at 6, the level is "Forest" and the trimmed title is
        // "Deep Woods" (10 bytes, within 12).
        entry.title = gap == std::string::npos ? std::string() : Trim(text.substr(gap));
        if (entry.title.empty())
            Refuse(fileName, number, "a level needs its name and its title");
        else if (!IsPrintable(entry.level) || !IsPrintable(entry.title))
            Refuse(fileName, number, "only printable characters are allowed");
        else if (entry.level.size() > kMaxLevelName || entry.title.size() > kMaxTitle)
            Refuse(fileName, number, "the name or the title is too long");
        else if (!seen.insert(entry.level).second)
            Refuse(fileName, number, "the level is already listed");
        else
            table.push_back(std::move(entry));
    }
    return table;
}

std::vector<CampaignEntry> ReadCampaignTable(const char *path)
{
    // Binary mode keeps any \r at line ends, which Trim then strips.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return ParseCampaignTable(in, path);
}

std::string LevelOfScannedPath(const std::string &path, const std::string &folder)
{
    static const std::string kExtension = ".tlf";
    // The file part needs at least one byte before the extension, so "Data/Maps/.tlf" scanned in
    // "Data/Maps/" is refused.
    if (path.size() <= folder.size() + kExtension.size() || path.compare(0, folder.size(), folder) != 0)
        return {};
    const std::string file = path.substr(folder.size());
    // "Data/Maps/Arena/A.tlf" leaves "Arena/A.tlf", whose slash marks a sub-folder, so it is
    // refused.
    if (file.find('/') != std::string::npos ||
        file.compare(file.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
        return {};
    return file.substr(0, file.size() - kExtension.size());
}

std::vector<CampaignEntry> OrderLevels(const std::vector<std::string> &listing, const std::string &folder,
                                       const std::vector<CampaignEntry> &table)
{
    std::vector<std::string> found;
    // Index 0 is the listing's parent entry and is skipped.
    for (size_t i = 1; i < listing.size(); i++)
    {
        std::string level = LevelOfScannedPath(listing[i], folder);
        if (!level.empty())
            found.push_back(std::move(level));
    }
    std::vector<CampaignEntry> ordered;
    for (const CampaignEntry &entry : table)
        if (std::find(found.begin(), found.end(), entry.level) != found.end())
            ordered.push_back(entry);
    // Levels missing from the table keep their listing order and use their map name as their
    // title.
    for (const std::string &level : found)
    {
        const bool inTable = std::any_of(table.begin(), table.end(),
                                         [&level](const CampaignEntry &entry) { return entry.level == level; });
        if (!inTable)
            ordered.push_back({level, level});
    }
    return ordered;
}
