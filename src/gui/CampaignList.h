#pragma once
// The order and names of the levels the level select offers. The levels
// themselves are whatever archives lie directly in Data/Maps; the campaign table
// ("Data/Maps/Campaign.txt") puts them in the order of play under the names the
// menu shows. Levels it does not name follow, by file name; archives in folders
// below Data/Maps (the test arenas) are not offered at all.
#include <iosfwd>
#include <string>
#include <vector>

struct CampaignEntry
{
    std::string level; // the map name LoadMapFile takes
    std::string title; // what the menu shows
};

constexpr const char *kCampaignTable = "Data/Maps/Campaign.txt";

// One level a line: its map name, then its title (the rest of the line); blank
// lines and lines starting with "#" are skipped. A line that names no title,
// uses an unprintable character or repeats a level is reported with its number
// and skipped.
std::vector<CampaignEntry> ParseCampaignTable(std::istream &in, const char *fileName);
// A missing table is no error: the levels are then listed by file name.
std::vector<CampaignEntry> ReadCampaignTable(const char *path = kCampaignTable);

// The level a scanned path stands for, if it is one: a file ending in ".tlf"
// directly inside the scanned folder. Empty otherwise.
std::string LevelOfScannedPath(const std::string &path, const std::string &folder);

// The levels of a scan (the parent entry first, then sorted paths) in the order
// the menu shows them.
std::vector<CampaignEntry> OrderLevels(const std::vector<std::string> &listing, const std::string &folder,
                                       const std::vector<CampaignEntry> &table);
