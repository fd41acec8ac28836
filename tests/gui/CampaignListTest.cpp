// The campaign's order on the level select: the table gives order and titles,
// only archives directly in Data/Maps are levels, and the list opens on the
// first level not yet cleared.
#include "gui/CampaignList.h"

#include "core/SavedProgress.h"
#include "gui/GUISLevelSelectScreen.h"
#include "gui/GUITestSupport.h"
#include "gui/GUITextLine.h"

#include <gtest/gtest.h>
#include <sstream>

namespace
{
// Runs ParseCampaignTable on the text under the name "Campaign.txt" and captures everything it
// writes to stderr. It hands back the captured log when err is given. The capture has to be read
// back before another one can start.
std::vector<CampaignEntry> Parse(const std::string &text, std::string *err = nullptr)
{
    std::istringstream in(text);
    testing::internal::CaptureStderr();
    std::vector<CampaignEntry> table = ParseCampaignTable(in, "Campaign.txt");
    const std::string log = testing::internal::GetCapturedStderr();
    if (err)
        *err = log;
    return table;
}

// Joins each entry as "level=title", so one vector comparison checks both fields and order.
std::vector<std::string> Levels(const std::vector<CampaignEntry> &entries)
{
    std::vector<std::string> names;
    for (const CampaignEntry &entry : entries)
        names.push_back(entry.level + "=" + entry.title);
    return names;
}

// A folder listing with one of each kind: the parent entry, a subfolder, the table file, four
// archives, a .bak copy and a name that ends in a slash. Only Fortress, Meadow, Modded and Skyline
// are expected to come out as levels.
const std::vector<std::string> kScan = {
    "Data/Maps/..",           "Data/Maps/Arenas/",     "Data/Maps/Campaign.txt",
    "Data/Maps/Fortress.tlf", "Data/Maps/Meadow.tlf",  "Data/Maps/Meadow.tlf.bak",
    "Data/Maps/Modded.tlf",   "Data/Maps/Skyline.tlf", "Data/Maps/Odd.tlf/",
};
} // namespace

TEST(CampaignTable, LinesAndTheirFaults)
{
    std::string err;
    const auto table = Parse("# the campaign\n\nMeadow   MEADOW\n  Skyline\tTHE SKYLINE  \r\n"
                             "Lonely\nMeadow AGAIN\nBell SO\x07UND\nLong " +
                                 std::string(40, 'X') + "\nReef REEF\n",
                             &err);
    EXPECT_EQ(Levels(table), (std::vector<std::string>{"Meadow=MEADOW", "Skyline=THE SKYLINE", "Reef=REEF"}));
    for (const char *line : {"line 5 skipped", "line 6 skipped", "line 7 skipped", "line 8 skipped"})
        EXPECT_NE(err.find(std::string("Campaign.txt ") + line), std::string::npos) << line << "\n" << err;
    // Four newlines: one log line for each skipped line and nothing else.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
}

TEST(CampaignTable, OnlyArchivesDirectlyInTheFolderInTheTablesOrderThenTheRest)
{
    // "Gone" has no archive in kScan.
    const std::vector<CampaignEntry> table = {
        {"Meadow", "MEADOW"}, {"Gone", "GONE"}, {"Skyline", "SKYLINE"}, {"Fortress", "FORTRESS"}};
    // Modded is not in the table, so it comes after the table's levels and takes its file name as
    // its title.
    EXPECT_EQ(Levels(OrderLevels(kScan, "Data/Maps/", table)),
              (std::vector<std::string>{"Meadow=MEADOW", "Skyline=SKYLINE", "Fortress=FORTRESS", "Modded=Modded"}))
        << "a table entry without an archive is skipped; arenas, copies and folders are no levels";
    EXPECT_EQ(Levels(OrderLevels(kScan, "Data/Maps/", {})),
              (std::vector<std::string>{"Fortress=Fortress", "Meadow=Meadow", "Modded=Modded", "Skyline=Skyline"}))
        << "without a table, by file name";
}

TEST(CampaignTable, TheLevelSelectMarksClearedLevelsAndOpensOnTheFirstUncleared)
{
    // The levels already cleared, and the index the selection is expected to open on. With the
    // order Meadow, Skyline, Fortress, Modded, clearing Meadow opens on Skyline (1). Clearing only
    // Skyline opens on Meadow (0). Clearing all four gives 0.
    struct Case
    {
        std::vector<std::string> cleared;
        int32_t selected;
    } cases[] = {{{}, 0},
                 {{"Meadow"}, 1},
                 {{"Meadow", "Fortress"}, 1},
                 {{"Skyline"}, 0},
                 {{"Meadow", "Skyline", "Fortress", "Modded"}, 0}};
    for (const Case &c : cases)
    {
        GUIWorld world;
        SavedProgress progress("");
        for (const std::string &level : c.cleared)
            progress.MarkCleared(level, 600);
        // The progress is made visible only while the screen is built and filled. It is reset
        // before the checks and again at the end of each case, because the local progress dies
        // with the loop body.
        Global().rProgress = &progress;
        GUISLevelSelectScreen screen;
        screen.Build();
        screen.SetCampaign({{"Meadow", "MEADOW"}, {"Skyline", "SKYLINE"}, {"Fortress", "FORTRESS"}});
        screen.FillEntries(kScan);
        Global().rProgress = nullptr;
        // Three table entries plus Modded.
        EXPECT_EQ(screen.GetMapCount(), 4);
        EXPECT_STREQ(screen.GetEntryText(0)->GetText(), "MEADOW");
        EXPECT_STREQ(screen.GetEntryMap(0)->GetMapPath(), "Meadow") << "the title shows, the map name loads";
        EXPECT_EQ(screen.GetNavSelected(), c.selected) << c.cleared.size() << " cleared";
        // IsEntryCleared reads the progress again, so it is set for this loop only.
        Global().rProgress = &progress;
        for (int32_t i = 0; i < screen.GetMapCount(); i++)
        {
            const bool cleared =
                std::find(c.cleared.begin(), c.cleared.end(), screen.GetEntryLevel(i)) != c.cleared.end();
            EXPECT_EQ(screen.IsEntryCleared(i), cleared) << screen.GetEntryLevel(i);
        }
        Global().rProgress = nullptr;
    }
}

TEST(CampaignTable, BestTimesInMinutesSecondsAndHundredths)
{
    // Times are in ticks at 60 a second, as these cases show. 59 ticks is 0.983 s, cut to 98
    // hundredths; 3630 ticks is 60.5 s, giving "1:00.50". 432000 ticks is 7200 s, shown as 120
    // minutes with no hour field.
    const std::pair<int64_t, const char *> cases[] = {
        {0, "0:00.00"}, {59, "0:00.98"}, {60, "0:01.00"}, {3630, "1:00.50"}, {216000 * 2, "120:00.00"}};
    for (const auto &[ticks, text] : cases)
    {
        char out[24];
        // The buffer size goes in, so the function knows how much it may write.
        FormatLevelTime(ticks, out, sizeof out);
        EXPECT_STREQ(out, text) << ticks;
    }
}
