/*
 * Drives the script directory scan through ScriptWorld. FS_Open starts a scan, each FS_Iterate
 * returns one path, and once the list is spent it returns "NULL"; FS_Reset rewinds and FS_Close
 * ends the scan. Scans stack: the newest open scan answers every call, and when it closes the one
 * beneath resumes where it stood. A listing starts with the opened path followed directly by "..".
 * Entries follow in byte order, with a trailing slash on directories, and a recursive scan lists a
 * directory's contents right after it.
 */
#include "ScriptWorld.h"

#include <gmock/gmock.h>

namespace
{
// Makes any missing parent directories, then writes one byte so the file exists.
void Touch(const std::filesystem::path &path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Runs the opening chunk and collects paths, keeping the final "NULL". The cap of 20 calls stops a
// scan that never ends from hanging the test.
std::vector<std::string> Walk(ScriptWorld &world, const std::string &open)
{
    world.Run(open);
    std::vector<std::string> paths;
    for (int i = 0; i < 20; i++)
    {
        std::string path = world.Eval("FS_Iterate()");
        paths.push_back(path);
        if (path == "NULL")
            break;
    }
    return paths;
}
} // namespace

TEST(FileSystemScripts, FlatAndRecursiveListingsAreSortedWithTheParentFirst)
{
    ScriptWorld world;
    const std::string base = (world.Directory() / "maps").string();
    Touch(world.Directory() / "maps/b.tlf");
    Touch(world.Directory() / "maps/a.tlf");
    Touch(world.Directory() / "maps/c/inner.lua");
    Touch(world.Directory() / "maps/.hidden");

    // With false the scan is flat: c/ is listed but inner.lua is not, and .hidden comes before
    // a.tlf because '.' sorts before letters.
    EXPECT_THAT(Walk(world, "FS_Open('" + base + "', false)"),
                testing::ElementsAre(base + "..", base + "/.hidden", base + "/a.tlf", base + "/b.tlf", base + "/c/", "NULL"));
    EXPECT_EQ(world.Eval("FS_Iterate()"), "NULL"); // stays at the end
    world.Run("FS_Reset()");
    EXPECT_EQ(world.Eval("FS_Iterate()"), base + "..");
    world.Run("FS_Close()");

    // With no second argument the scan is recursive.
    EXPECT_THAT(Walk(world, "FS_Open('" + base + "')"),
                testing::ElementsAre(base + "..", base + "/.hidden", base + "/a.tlf", base + "/b.tlf", base + "/c/",
                                     base + "/c/inner.lua", "NULL"));
    world.Run("FS_Close()");
}

TEST(FileSystemScripts, NestedScansServeTheNewestUntilItCloses)
{
    ScriptWorld world;
    const std::string outer = (world.Directory() / "outer").string();
    const std::string inner = (world.Directory() / "inner").string();
    Touch(world.Directory() / "outer/1");
    Touch(world.Directory() / "inner/2");
    // Reading one entry from outer here means outer resumes at /1, past its parent entry, once
    // inner closes.
    world.Run("FS_Open('" + outer + "')\nfirst = FS_Iterate()\nFS_Open('" + inner + "')");
    EXPECT_EQ(world.Eval("FS_Iterate()"), inner + "..");
    EXPECT_EQ(world.Eval("FS_Iterate()"), inner + "/2");
    world.Run("FS_Close()");
    EXPECT_EQ(world.Eval("FS_Iterate()"), outer + "/1");
    // The second close finds no scan open, so the reset and iterate that follow report failures
    // and x is set to "NULL".
    world.Run("FS_Close()\nFS_Close()");
    EXPECT_EQ(world.Run("FS_Reset()\nx = FS_Iterate()"),
              "FS_Reset:  Failed, no open TindleFileSystem.\nFS_Iterate:  Failed, no open TindleFileSystem.\n");
    EXPECT_EQ(world.Eval("x"), "NULL");
    EXPECT_EQ(world.Run("FS_Open()"), "FS_Open: Failed, invalid argument list\n");
}

TEST(FileSystemScripts, AMissingDirectoryListsOnlyItsParentEntry)
{
    ScriptWorld world;
    // The path is kept as written, relative, and ".." is appended without a slash.
    EXPECT_THAT(Walk(world, "FS_Open('no/such/dir')"), testing::ElementsAre("no/such/dir..", "NULL"));
    world.Run("FS_Close()");
}

// A directory link back to a directory being scanned is listed, not entered again.
TEST(FileSystemScripts, ARecursiveScanDoesNotFollowALinkIntoItself)
{
    ScriptWorld world;
    const std::string base = (world.Directory() / "maps").string();
    Touch(world.Directory() / "maps/a/x");
    // maps/a/loop points back at maps, which the scan has already entered.
    std::filesystem::create_directory_symlink(world.Directory() / "maps", world.Directory() / "maps/a/loop");
    EXPECT_THAT(Walk(world, "FS_Open('" + base + "')"),
                testing::ElementsAre(base + "..", base + "/a/", base + "/a/loop/", base + "/a/x", "NULL"));
    world.Run("FS_Close()");
}

// Links that form no loop can still make a listing grow without practical end:
// folder i holds two links to folder i + 1, so the listing doubles at each step.
// The scan stops at its limit with a warning, the parent entry still first.
TEST(FileSystemScripts, AScanThatNeverEndsStopsAtItsLimit)
{
    ScriptWorld world;
    const std::filesystem::path chain = world.Directory() / "chain";
    const int depth = 16;
    for (int i = 0; i <= depth; i++)
        std::filesystem::create_directories(chain / ("d" + std::to_string(i)));
    Touch(chain / ("d" + std::to_string(depth)) / "file.txt");
    // Each folder d0 to d15 holds links a and b to the next folder, so d16 and its file can be
    // reached by 2^16 = 65536 paths.
    for (int i = 0; i < depth; i++)
        for (const char *link : {"a", "b"})
            std::filesystem::create_directory_symlink(chain / ("d" + std::to_string(i + 1)),
                                                      chain / ("d" + std::to_string(i)) / link);
    const std::string start = (chain / "d0").string();
    // The limit warning comes back as Run's error text when the scan opens.
    const std::string err = world.Run("FS_Open('" + start + "', true)");
    EXPECT_EQ(err, "TindleFileSystem: scan of " + start + " stopped at its limit of 16384 entries\n");
    EXPECT_EQ(world.Eval("FS_Iterate()"), start + "..");
    // The count starts at 1 for the parent entry read above, so the total of 16384 includes it.
    int count = 1;
    while (world.Eval("FS_Iterate()") != "NULL")
        count++;
    EXPECT_EQ(count, 16384);
    world.Run("FS_Close()");
}
