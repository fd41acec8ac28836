// Live reload without a display: what each edited file asks for, a burst of
// edits handled once after the tree is quiet, and a broken script edit reported
// with its line while the good one is announced.
#include "core/LiveReload.h"

#include "core/ScreenNotices.h"
#include "scripting/ScriptWorld.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace fs = std::filesystem;
using testing::HasSubstr;

// Each row pairs a changed path and the loaded map (null for no level) with the kind
// ClassifyDataChange must return. Paths with "//" or "./" are treated like their plain form, and a
// script in a folder named after the map counts as the level. A name that only begins with the map
// name ("MeadowLong", "Meadow Clean") counts as a plain script. ".PNG" counts as a picture like
// ".png", and a ".tlf" under Graphics is an image archive rather than a level.
TEST(LiveReload, EachEditedFileAsksForItsOwnReload)
{
    struct Case
    {
        const char *path;
        const char *map;
        ReloadKind kind;
    } cases[] = {
        {"Data/Scripts/Maps/Meadow.lua", "Meadow", ReloadKind::Level},
        {"Data/Scripts/Maps/Meadow/Zones.lua", "Meadow", ReloadKind::Level},
        {"Data//Scripts/./Maps/Meadow.lua", "Meadow", ReloadKind::Level},
        {"Data/Maps/Meadow.tlf", "Meadow", ReloadKind::Level},
        {"Data/Maps/Meadow.tlf", nullptr, ReloadKind::OtherLevel},
        {"Data/Maps/Reef.tlf", "Meadow", ReloadKind::OtherLevel},
        {"Data/Scripts/Maps/Meadow.lua", "Reef", ReloadKind::Script},
        {"Data/Scripts/Maps/MeadowLong.lua", "Meadow", ReloadKind::Script},
        {"Data/Scripts/Maps/Meadow Clean.lua", "Meadow", ReloadKind::Script},
        {"Data/Scripts/Enemies/Tick/Logic.lua", "Meadow", ReloadKind::Script},
        {"Data/Graphics/GUI/HealthBar/Frame.png", "Meadow", ReloadKind::Picture},
        {"Data/Graphics/Title.PNG", nullptr, ReloadKind::Picture},
        {"Data/Graphics/Enemies.tlf", "Meadow", ReloadKind::ImageArchive},
        {"Data/Audio/Meadow.ogg", "Meadow", ReloadKind::BootOnly},
        {"Data/TransRobot.ttf", nullptr, ReloadKind::BootOnly},
    };
    // The message names both the path and the map, so a failing row can be told apart from the
    // others that share a path.
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyDataChange(c.path, c.map), c.kind) << c.path << " in " << (c.map ? c.map : "no level");
}

namespace
{
// Each test gets its own temporary tree and runs with it as the working directory, so the relative
// "Data/..." paths written and watched land inside it. The notice board is cleared on entry and
// exit so lines from one test never reach the next.
class ReloadTree : public testing::Test
{
  protected:
    ReloadTree()
    {
        // The process id and the test name together keep parallel runs and different tests from
        // sharing one directory.
        mBase = fs::temp_directory_path() / ("zx-reload-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first throws away whatever an earlier run with the same id and name left
        // behind.
        fs::remove_all(mBase);
        fs::create_directories(mBase / "Data" / "Scripts" / "Enemies");
        mPrevious = fs::current_path();
        // The previous directory is saved just before, because the destructor must return to it.
        fs::current_path(mBase);
        ScreenNotices().Clear();
    }
    // The working directory is restored before the tree is removed, so the process is never left
    // inside a deleted directory.
    ~ReloadTree() override
    {
        ScreenNotices().Clear();
        fs::current_path(mPrevious);
        fs::remove_all(mBase);
    }
    // The stream is a temporary, so the file is truncated, written and closed within this one
    // statement and is complete before the next poll looks at it.
    static void Write(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

    // Polls tick by tick; returns the tick (from 1) on which the board first got a
    // line, or 0 when none came within the ticks given.
    static int TicksUntilNotice(LiveReload &reload, int ticks)
    {
        for (int tick = 1; tick <= ticks; tick++)
        {
            reload.Poll();
            if (!ScreenNotices().Lines().empty())
                return tick;
        }
        return 0;
    }

    // The script world the broken-script test runs the edited file in, and reads a global back
    // from.
    ScriptWorld world;
    fs::path mBase, mPrevious;
};
} // namespace

TEST_F(ReloadTree, ABurstOfEditsIsHandledOnceAfterTheTreeIsQuiet)
{
    LiveReload reload("Data");
    ASSERT_TRUE(reload.IsWatching()) << reload.Problem();
    // Standard error is captured because each announced change is also logged there, prefixed with
    // "Live reload: ".
    testing::internal::CaptureStderr();
    Write("Data/Scripts/Enemies/Logic.lua", "a = 1\n");
    // This poll sees the first write, and the second write follows before the tree has been quiet
    // long enough. Both writes are therefore expected to produce a single notice, on the tick
    // after the last one plus the quiet ticks.
    reload.Poll();
    Write("Data/Scripts/Enemies/Logic.lua", "a = 2\n");
    // The tick that saw the second write, then the quiet ones.
    EXPECT_EQ(TicksUntilNotice(reload, 20), 1 + LiveReload::kQuietTicks);
    const std::string log = testing::internal::GetCapturedStderr();
    // Exactly one line shows that the two writes to the same file were merged into one change.
    ASSERT_EQ(ScreenNotices().Lines().size(), 1u);
    EXPECT_EQ(ScreenNotices().Lines()[0].kind, NoticeKind::Reload);
    EXPECT_EQ(ScreenNotices().Lines()[0].text, "Data/Scripts/Enemies/Logic.lua changed: used at its next run");
    EXPECT_EQ(log, "Live reload: Data/Scripts/Enemies/Logic.lua changed: used at its next run\n");
    // Nothing more without another edit.
    for (int tick = 0; tick < 20; tick++)
        reload.Poll();
    // After twenty more polls with no edit, the board still holds one line with a repeat count of
    // 1, so the handled change is not announced again.
    ASSERT_EQ(ScreenNotices().Lines().size(), 1u);
    EXPECT_EQ(ScreenNotices().Lines()[0].repeats, 1);
}

// Apply is called directly, skipping the watcher and its quiet wait. A missing file, then a syntax
// error, then a valid script each leave their own line on the board, in that order.
TEST_F(ReloadTree, ABrokenScriptEditIsShownWithItsLineAndTheGoodOneRunsNext)
{
    LiveReload reload("Data");
    testing::internal::CaptureStderr();
    // At this point the file does not exist, which is expected to be reported as an error that
    // names the path it cannot open.
    reload.Apply({"Data/Scripts/Enemies/Logic.lua"}); // not there yet
    // "if then" breaks the second line, so the expected message carries the file name followed by
    // ":2:".
    Write("Data/Scripts/Enemies/Logic.lua", "x = 1\nif then\n");
    reload.Apply({"Data/Scripts/Enemies/Logic.lua"});
    Write("Data/Scripts/Enemies/Logic.lua", "edited = 3\n");
    reload.Apply({"Data/Scripts/Enemies/Logic.lua"});
    // Running the file after the last Apply and reading "edited" back as "3" shows that the good
    // edit is the one used.
    world.Lua().ExecuteFile("Data/Scripts/Enemies/Logic.lua");
    const std::string log = testing::internal::GetCapturedStderr();
    const auto &lines = ScreenNotices().Lines();
    // The captured log is printed on failure to show everything that was reported.
    ASSERT_EQ(lines.size(), 3u) << log;
    EXPECT_EQ(lines[0].kind, NoticeKind::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("cannot open Data/Scripts/Enemies/Logic.lua"));
    EXPECT_EQ(lines[1].kind, NoticeKind::Error);
    EXPECT_THAT(lines[1].text, HasSubstr("Data/Scripts/Enemies/Logic.lua not used: Data/Scripts/Enemies/Logic.lua:2:"));
    EXPECT_EQ(lines[2].kind, NoticeKind::Reload);
    EXPECT_EQ(world.Eval("edited"), "3");
}

// One Apply with two paths leaves one line per path, in the order the paths were given. A picture
// that nothing was ever made from gets its own message rather than a reload.
TEST_F(ReloadTree, FilesReadOnlyAtBootAndUnusedPicturesSaySo)
{
    LiveReload reload("Data");
    testing::internal::CaptureStderr();
    reload.Apply({"Data/Audio/Meadow.ogg", "Data/Graphics/Unused.png"});
    // The captured text is discarded; capturing only keeps the log out of the test output, and the
    // board lines are what is checked.
    testing::internal::GetCapturedStderr();
    const auto &lines = ScreenNotices().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Data/Audio/Meadow.ogg changed: read only at boot, restart the game to use it");
    EXPECT_EQ(lines[1].text, "Data/Graphics/Unused.png changed: no picture was made from it yet");
}
