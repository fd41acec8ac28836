// Saved progress: what a clear leaves in the file, what comes back at the next
// boot, and how a file that cannot be trusted is met: one message naming it, a
// fresh start, and the file itself kept until a save moves it aside.
#include "core/SavedProgress.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Each test gets its own folder under the system temporary directory, and the progress file sits
// one level below it in a "zarvoxel-x" subfolder that SetUp does not create, so a save has to make
// that subfolder itself.
class ProgressFolder : public ::testing::Test
{
  public:
    void SetUp() override
    {
        // The process id and the test name together keep concurrent runs of the suite, and the
        // tests within one run, from sharing a folder.
        mFolder = fs::temp_directory_path() / ("zx-progress-" + std::to_string(getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything an earlier run left behind when it stopped before
        // TearDown.
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        mPath = (mFolder / "zarvoxel-x" / SavedProgress::kFileName).string();
    }
    void TearDown() override
    {
        std::error_code ignored;
        // One test leaves the subfolder without write permission, and remove_all cannot delete its
        // entries until write permission is given back; the error_code overloads keep teardown
        // from throwing when the subfolder was never made.
        fs::permissions(mFolder / "zarvoxel-x", fs::perms::owner_all, ignored);
        fs::remove_all(mFolder, ignored);
    }

    std::string ReadAll(const fs::path &path)
    {
        // Binary mode keeps the bytes exact for comparisons, and a missing or unreadable file
        // gives an empty string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Write(const std::string &bytes)
    {
        // The subfolder is made first because SetUp leaves it absent; the unnamed ofstream closes
        // at the end of the statement, so the bytes are on disk before the next line runs.
        fs::create_directories(fs::path(mPath).parent_path());
        std::ofstream(mPath, std::ios::binary) << bytes;
    }

    // Loads with standard error captured.
    std::string Load(SavedProgress &progress)
    {
        // Load reports through standard error, so capturing it lets a test require an exact
        // message or, with "", silence.
        testing::internal::CaptureStderr();
        progress.Load();
        return testing::internal::GetCapturedStderr();
    }

    fs::path mFolder;
    std::string mPath;
};
} // namespace

TEST_F(ProgressFolder, AClearSurvivesARestartWithItsBestTime)
{
    {
        // The inner scope destroys this instance before the second one is built, so the second
        // sees only what reached the file.
        SavedProgress progress(mPath);
        EXPECT_EQ(Load(progress), "") << "no file yet is a fresh start, without a word";
        // Lower ticks is better: 1900 then 2400 keeps 1900, while Skyline's 3000 then 2500
        // replaces it with 2500.
        progress.MarkCleared("Meadow", 1900);
        progress.MarkCleared("Meadow", 2400); // a slower run keeps the best
        progress.MarkCleared("Skyline", 3000);
        progress.MarkCleared("Skyline", 2500);
    }
    // A second instance on the same path stands in for the next boot.
    SavedProgress again(mPath);
    EXPECT_EQ(Load(again), "");
    EXPECT_TRUE(again.IsCleared("Meadow"));
    EXPECT_EQ(again.BestTicks("Meadow"), 1900);
    EXPECT_EQ(again.BestTicks("Skyline"), 2500);
    EXPECT_FALSE(again.IsCleared("Foundry"));
    // A level that was never cleared has no best time at all, not a time of zero.
    EXPECT_EQ(again.BestTicks("Foundry"), std::nullopt);
    // Written whole, then renamed: nothing else is left in the folder.
    int32_t files = 0;
    // Any entry other than the progress file counts, so a temporary copy left over from the
    // write-then-rename fails the test.
    for (const auto &entry : fs::directory_iterator(fs::path(mPath).parent_path()))
        files += entry.path().filename() == SavedProgress::kFileName ? 0 : 1;
    EXPECT_EQ(files, 0) << "no temporary file left behind";
    // Checks the stored text format on disk and prints the whole file when the check fails.
    EXPECT_NE(ReadAll(mPath).find("\"level\": \"Meadow\""), std::string::npos) << ReadAll(mPath);
}

TEST_F(ProgressFolder, HostileFilesGiveOneMessageAFreshStartAndAreKeptUntilTheNextSave)
{
    struct Case
    {
        const char *name;
        std::function<void(ProgressFolder &)> make;
    };
    // This is a file that would load Meadow if it were accepted; the "truncated" case keeps only
    // its first half.
    const std::string valid = R"({"format": 1, "cleared": [{"level": "Meadow", "bestTicks": 1800}]})";
    // Each case puts a different unusable thing at the progress path: bytes that do not parse, a
    // directory, the wrong shape, another format number, a bad time, a name with a control byte,
    // or one byte over kMaxFileBytes.
    const Case cases[] = {
        {"empty", [](ProgressFolder &t) { t.Write(""); }},
        {"truncated", [&valid](ProgressFolder &t) { t.Write(valid.substr(0, valid.size() / 2)); }},
        {"binary noise",
         [](ProgressFolder &t)
         {
             std::string noise;
             // A fixed formula, so every run writes the same 512 bytes.
             for (int i = 0; i < 512; i++)
                 noise.push_back(static_cast<char>((i * 7919 + 13) % 256));
             t.Write(noise);
         }},
        {"a directory", [](ProgressFolder &t) { fs::create_directories(t.mPath + "/inside"); }},
        {"not an object", [](ProgressFolder &t) { t.Write("[1, 2, 3]"); }},
        {"another format", [](ProgressFolder &t) { t.Write(R"({"format": 2, "cleared": []})"); }},
        {"levels not a list", [](ProgressFolder &t) { t.Write(R"({"format": 1, "cleared": {"Meadow": 1}})"); }},
        {"a time as text",
         [](ProgressFolder &t) { t.Write(R"({"format": 1, "cleared": [{"level": "Meadow", "bestTicks": "1"}]})"); }},
        {"a negative time",
         [](ProgressFolder &t) { t.Write(R"({"format": 1, "cleared": [{"level": "Meadow", "bestTicks": -5}]})"); }},
        {"a time past any game", [](ProgressFolder &t)
         { t.Write(R"({"format": 1, "cleared": [{"level": "Meadow", "bestTicks": 18446744073709551615}]})"); }},
        {"a name with a control byte", [](ProgressFolder &t)
         { t.Write("{\"format\": 1, \"cleared\": [{\"level\": \"Mea\\u0007dow\", \"bestTicks\": 1}]}"); }},
        {"far too large", [](ProgressFolder &t) { t.Write(std::string(SavedProgress::kMaxFileBytes + 1, ' ')); }},
    };
    for (const Case &c : cases)
    {
        // Removing the subfolder also removes the previous case's saved file and its set-aside
        // copy, so every case expects the suffix "-1".
        fs::remove_all(mFolder / "zarvoxel-x");
        c.make(*this);
        const bool wasDirectory = fs::is_directory(mPath);
        // A directory has no bytes to compare, so only files are captured for the before-and-after
        // checks.
        const std::string before = wasDirectory ? std::string() : ReadAll(mPath);

        SavedProgress progress(mPath);
        const std::string err = Load(progress);
        EXPECT_NE(err.find(mPath), std::string::npos) << c.name << ": the message names the file:\n" << err;
        // Counting newlines requires exactly one line of message, however many checks the loading
        // hit.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": one message:\n" << err;
        EXPECT_FALSE(progress.IsCleared("Meadow")) << c.name << ": a fresh start";
        // The instance remembers that the rejected file is still in place, so its next save must
        // move that file aside first.
        EXPECT_TRUE(progress.HoldsRejectedFile()) << c.name;
        if (!wasDirectory)
            EXPECT_EQ(ReadAll(mPath), before) << c.name << ": loading leaves the file as it was";

        testing::internal::CaptureStderr();
        progress.MarkCleared("Skyline", 100);
        const std::string saved = testing::internal::GetCapturedStderr();
        // The first set-aside name is the path plus ".unusable-1", and the save reports that name
        // on standard error.
        const std::string aside = mPath + ".unusable-1";
        EXPECT_NE(saved.find(aside), std::string::npos) << c.name << ": says where the old file went:\n" << saved;
        // A directory is moved aside as a directory, and a file as a file.
        EXPECT_EQ(fs::is_directory(aside), wasDirectory) << c.name;
        if (!wasDirectory)
            EXPECT_EQ(ReadAll(aside), before) << c.name << ": the old file kept byte for byte";

        SavedProgress again(mPath);
        // A new instance must load the freshly saved file silently, which shows the save wrote a
        // whole, valid file after moving the old one.
        EXPECT_EQ(Load(again), "") << c.name << ": the new file reads back";
        EXPECT_TRUE(again.IsCleared("Skyline")) << c.name;
    }
}

TEST_F(ProgressFolder, AFileWithoutReadPermissionIsRefusedNotLost)
{
    // Root passes permission checks, so the open would succeed and the refusal could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file: no permission cannot be tried as root";
    Write(R"({"format": 1, "cleared": []})");
    // Only the file loses its permissions; the folder stays writable, so renaming the file aside
    // still works.
    fs::permissions(mPath, fs::perms::none);
    SavedProgress progress(mPath);
    const std::string err = Load(progress);
    EXPECT_NE(err.find(mPath), std::string::npos) << err;
    EXPECT_TRUE(progress.HoldsRejectedFile());
    testing::internal::CaptureStderr();
    progress.MarkCleared("Meadow", 10);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(mPath + ".unusable-1"));
}

TEST_F(ProgressFolder, ASetAsideFileIsNeverOverwrittenByALaterOne)
{
    // "first" and "second" are not JSON, so each round's load rejects the file and its save sets
    // it aside.
    for (const char *bad : {"first", "second"})
    {
        // This overwrites the file the previous round saved, so the progress path holds rejected
        // bytes again; the second round finds "-1" taken and must use "-2".
        Write(bad);
        SavedProgress progress(mPath);
        Load(progress);
        testing::internal::CaptureStderr();
        progress.MarkCleared("Meadow", 10);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(ReadAll(mPath + ".unusable-1"), "first");
    EXPECT_EQ(ReadAll(mPath + ".unusable-2"), "second");
}

TEST_F(ProgressFolder, AFolderThatCannotBeWrittenLosesNothingAndSaysSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    fs::create_directories(fs::path(mPath).parent_path());
    // Read and execute without write lets the folder be listed and entered, but no file can be
    // created or renamed in it, so the save must fail.
    fs::permissions(fs::path(mPath).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    SavedProgress progress(mPath);
    Load(progress);
    testing::internal::CaptureStderr();
    progress.MarkCleared("Meadow", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    // The failure is reported with the text "could not save progress to " followed by the path.
    EXPECT_NE(err.find("could not save progress to " + mPath), std::string::npos) << err;
    EXPECT_TRUE(progress.IsCleared("Meadow")) << "the clear still counts for this session";
}

// The expected results show that XDG_DATA_HOME is used only when it is set, non-empty and
// absolute; otherwise HOME plus ".local/share" is used, and with neither set the path is empty.
TEST(SavedProgressPlace, TheDataFolderFromTheEnvironment)
{
    struct Case
    {
        const char *xdg, *home, *expected;
    } cases[] = {
        {"/x/data", "/home/p", "/x/data/zarvoxel-x/progress.json"},
        {"", "/home/p", "/home/p/.local/share/zarvoxel-x/progress.json"},
        {"relative/data", "/home/p", "/home/p/.local/share/zarvoxel-x/progress.json"},
        {nullptr, "/home/p", "/home/p/.local/share/zarvoxel-x/progress.json"},
        {nullptr, nullptr, ""},
    };
    const char *savedXdg = std::getenv("XDG_DATA_HOME");
    const char *savedHome = std::getenv("HOME");
    // Copies are taken because later setenv calls may invalidate the pointers getenv returned, and
    // the values must be restored for the tests that follow.
    const std::string xdgBefore = savedXdg ? savedXdg : "", homeBefore = savedHome ? savedHome : "";
    for (const Case &c : cases)
    {
        // A null entry means unset, which is tried apart from the empty-string case.
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(SavedProgress::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    savedXdg ? setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", homeBefore.c_str(), 1) : unsetenv("HOME");
}

TEST(SavedProgressClock, TheLevelClockRunsPerLevelAndStopsOnLeaving)
{
    // An empty path means there is no file to read or write.
    SavedProgress progress("");
    for (int i = 0; i < 5; i++)
        progress.CountLevelTick("Meadow");
    // Five ticks counted on the same level give 5.
    EXPECT_EQ(progress.GetLevelTicks(), 5);
    progress.CountLevelTick("Skyline");
    EXPECT_EQ(progress.GetLevelTicks(), 1) << "another level starts its own clock";
    progress.StopLevelClock();
    progress.CountLevelTick("Skyline");
    EXPECT_EQ(progress.GetLevelTicks(), 1) << "coming back from the menus starts afresh";
    progress.MarkCleared("Skyline", 1);
    EXPECT_TRUE(progress.IsCleared("Skyline")) << "without a folder, progress lives for the session";
}
