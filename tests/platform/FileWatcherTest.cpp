// The inotify watcher behind -watch: each written file once per batch, folders
// made later, links to folders, and editors' scratch files left out. Events are
// queued by the time a write returns, so no test waits on a clock.
#include "platform/FileWatcher.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class WatchedTree : public testing::Test
{
  protected:
    WatchedTree()
    {
        mBase = fs::temp_directory_path() / ("zx-watch-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mBase);
        fs::create_directories(mBase / "Data" / "Scripts");
        previous = fs::current_path();
        fs::current_path(mBase);
    }
    ~WatchedTree() override
    {
        fs::current_path(previous);
        fs::remove_all(mBase);
    }
    static void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

    fs::path mBase, previous;
};
} // namespace

TEST_F(WatchedTree, WrittenFilesComeOnceInOrderAndThenNothing)
{
    FileWatcher watcher("Data");
    ASSERT_TRUE(watcher.IsWatching()) << watcher.Problem();
    EXPECT_TRUE(watcher.TakeChanges().empty());
    Write("Data/Scripts/Logic.lua", "a = 1\n");
    Write("Data/Picture.png", "not yet");
    Write("Data/Scripts/Logic.lua", "a = 2\n");
    EXPECT_EQ(watcher.TakeChanges(), (std::vector<std::string>{"Data/Scripts/Logic.lua", "Data/Picture.png"}));
    EXPECT_TRUE(watcher.TakeChanges().empty());
}

TEST_F(WatchedTree, SavesByRenameAndNewFoldersAreSeenButScratchFilesAreNot)
{
    FileWatcher watcher("Data/");
    ASSERT_TRUE(watcher.IsWatching());
    // An editor's save: a scratch file written, then renamed over the real one.
    Write("Data/Scripts/.Logic.lua.swp", "x");
    Write("Data/Scripts/Logic.lua~", "x");
    Write("Data/Scripts/.tmp-save", "b = 1\n");
    fs::rename("Data/Scripts/.tmp-save", "Data/Scripts/Logic.lua");
    // A folder copied in whole: its files were written before it could be watched.
    fs::create_directories("Elsewhere/Slime/Art");
    Write("Elsewhere/Slime/Art/Hop.png", "x");
    Write("Elsewhere/Slime/CConstructor.lua", "x");
    fs::rename("Elsewhere/Slime", "Data/Scripts/Slime");
    std::vector<std::string> changes = watcher.TakeChanges();
    std::sort(changes.begin() + 1, changes.end());
    EXPECT_EQ(changes, (std::vector<std::string>{"Data/Scripts/Logic.lua", "Data/Scripts/Slime/Art/Hop.png",
                                                 "Data/Scripts/Slime/CConstructor.lua"}));
    // ... and is watched from then on.
    Write("Data/Scripts/Slime/Art/Hop.png", "y");
    EXPECT_EQ(watcher.TakeChanges(), (std::vector<std::string>{"Data/Scripts/Slime/Art/Hop.png"}));
}

TEST_F(WatchedTree, LinkedFoldersAreFollowedOnceEvenInACycle)
{
    fs::create_directories("Real/Graphics");
    fs::create_directory_symlink(mBase / "Real" / "Graphics", "Data/Graphics");
    fs::create_directory_symlink(mBase / "Data", "Data/Scripts/Loop");
    FileWatcher watcher("Data");
    ASSERT_TRUE(watcher.IsWatching());
    EXPECT_EQ(watcher.WatchedFolderCount(), 3); // Data, Data/Scripts, Data/Graphics
    Write("Real/Graphics/Sheet.tlf", "x");
    EXPECT_EQ(watcher.TakeChanges(), (std::vector<std::string>{"Data/Graphics/Sheet.tlf"}));
}

TEST(FileWatcher, AMissingRootIsReportedNotWatched)
{
    FileWatcher watcher("/nonexistent/zx-watch/Data");
    EXPECT_FALSE(watcher.IsWatching());
    EXPECT_NE(watcher.Problem().find("/nonexistent/zx-watch/Data"), std::string::npos);
    EXPECT_TRUE(watcher.TakeChanges().empty());
}

TEST(FileWatcher, ScratchNamesAreEditorsLeftovers)
{
    for (const char *name : {".Logic.lua.swp", "Logic.lua~", "#Logic.lua#", "4913", "Logic.swx", ".hidden"})
        EXPECT_TRUE(IsScratchFileName(name)) << name;
    for (const char *name : {"Logic.lua", "Hop.png", "Meadow.tlf", "0Init.lua"})
        EXPECT_FALSE(IsScratchFileName(name)) << name;
}
