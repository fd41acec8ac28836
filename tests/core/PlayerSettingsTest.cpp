// The player's settings file: its text form, the files it refuses (with one
// message, the defaults, and the file kept aside at the next save), where it
// lives, and what it does to the options and controls at boot.
#include "core/PlayerSettings.h"

#include "core/SettingsApply.h"
#include "platform/ControlManager.h"
#include "platform/ControlTestSupport.h"
#include "support/TestGlobals.h"

#include <allegro5/keycodes.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps CRLF and other bytes exactly as stored. A file that cannot be opened reads as
// an empty string.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path &path, const std::string &text)
{
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next line reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Sets every field, so the round trip covers each one. Jump has only its first key and first pad
// input (kUnbound marks an empty slot), while Up fills all four slots.
PlayerSettings FullSettings()
{
    PlayerSettings settings;
    settings.musicPercent = 35;
    settings.soundPercent = 0;
    settings.fullscreen = false;
    settings.windowScale = 2;
    settings.dpadStick = 1;
    settings.controlsHelpSeen = true;
    settings.bindings.push_back({"Jump", {ALLEGRO_KEY_K, kUnbound}, {0, kUnbound}});
    settings.bindings.push_back({"Up", {ALLEGRO_KEY_UP, ALLEGRO_KEY_W}, {112, 102}});
    return settings;
}

class PlayerSettingsFileTest : public LogBalancedTest
{
  protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test name, so parallel runs and separate
        // tests never share files. remove_all clears anything left by an earlier run.
        mDirectory = fs::temp_directory_path() / ("zx-settings-" + std::to_string(getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDirectory);
    }
    void TearDown() override
    {
        std::error_code code;
        // Owner permissions are restored before removal. The error_code overloads keep teardown
        // from throwing when the file or folder is absent.
        fs::permissions(mDirectory / PlayerSettingsFile::kFileName, fs::perms::owner_all, code);
        fs::remove_all(mDirectory, code);
    }
    fs::path FilePath() const { return mDirectory / PlayerSettingsFile::kFileName; }

    fs::path mDirectory;
};
} // namespace

// Formatting and then parsing must give back equal settings, both for a fully set value and for a
// default PlayerSettings.
TEST(PlayerSettingsTextTest, WhatIsWrittenReadsBackTheSame)
{
    const PlayerSettings settings = FullSettings();
    PlayerSettings read;
    std::string error;
    ASSERT_TRUE(ParsePlayerSettings(FormatPlayerSettings(settings), read, error)) << error;
    EXPECT_EQ(read, settings);

    ASSERT_TRUE(ParsePlayerSettings(FormatPlayerSettings(PlayerSettings{}), read, error)) << error;
    EXPECT_EQ(read, PlayerSettings{}) << "settings never set stay unset";
}

TEST(PlayerSettingsTextTest, HandWrittenFilesAreRead)
{
    PlayerSettings read;
    std::string error;
    // The parser accepts "#" comment lines, CRLF endings, blank lines and extra spaces, and "-"
    // marks an unbound slot. The second "bind Jump" line replaces the first, so Jump ends up with
    // key 11 and pad 3.
    ASSERT_TRUE(ParsePlayerSettings("# mine\r\n\n  music   80  \r\nfullscreen on\n"
                                    "bind Jump keys 26 - pad - -\nbind Jump keys 11 - pad 3 -\n",
                                    read, error))
        << error;
    EXPECT_EQ(read.musicPercent, 80);
    EXPECT_EQ(read.fullscreen, true);
    ASSERT_EQ(read.bindings.size(), 1u) << "a second line for a control replaces the first";
    EXPECT_EQ(read.bindings[0], (SettingsBinding{"Jump", {11, kUnbound}, {3, kUnbound}}));
}

// reason is the exact error text. Per-line problems are prefixed "line N:", while whole-file
// problems (not text, too large) have no prefix.
struct RefusedText
{
    const char *label;
    std::string text;
    const char *reason;
};

class PlayerSettingsRefusedTest : public testing::TestWithParam<RefusedText>
{
};

TEST_P(PlayerSettingsRefusedTest, RefusesTheWholeFileWithTheLineAndReason)
{
    PlayerSettings read;
    // musicPercent is set first, so comparing with the defaults afterwards proves that a refused
    // parse resets the output instead of leaving partial values.
    read.musicPercent = 10;
    std::string error;
    EXPECT_FALSE(ParsePlayerSettings(GetParam().text, read, error));
    EXPECT_EQ(error, GetParam().reason);
    EXPECT_EQ(read, PlayerSettings{}) << "nothing of a refused file is used";
}

// HugeNumber overflows any integer and must still get the range message. TruncatedBind has no
// final newline. BinaryNoise gives an explicit length of 11, so the bytes after the embedded NUL
// are kept. TooLarge is all '#' comment characters, so only its size can cause the refusal. Pad
// values 50 and 107 are refused, while 102, 110 and 112 are used as valid pad inputs elsewhere in
// this file.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerSettingsRefusedTest,
    testing::Values(
        RefusedText{"UnknownSetting", "music 50\nvolume 3\n", "line 2: unknown setting volume"},
        RefusedText{"PercentTooLarge", "sound 101\n", "line 1: sound must be a percentage from 0 to 100"},
        RefusedText{"NotANumber", "music loud\n", "line 1: music must be a percentage from 0 to 100"},
        RefusedText{"HugeNumber", "scale 99999999999999999999\n", "line 1: scale must be a whole number from 1 to 16"},
        RefusedText{"ScaleZero", "scale 0\n", "line 1: scale must be a whole number from 1 to 16"},
        RefusedText{"MissingValue", "fullscreen\n", "line 1: fullscreen takes 1 value(s)"},
        RefusedText{"WrongWord", "fullscreen yes\n", "line 1: fullscreen must be on or off"},
        RefusedText{"TruncatedBind", "bind Jump keys 26", "line 1: bind takes 7 value(s)"},
        RefusedText{"UnknownControl", "bind Fly keys 26 - pad - -\n", "line 1: there is no control named Fly"},
        RefusedText{"KeyOutOfRange", "bind Jump keys 227 - pad - -\n",
                    "line 1: a key must be a keycode from 1 to 226 or -"},
        RefusedText{"PadBetweenButtonsAndSticks", "bind Jump keys - - pad 50 -\n",
                    "line 1: a pad input must be a button or stick direction number, or -"},
        RefusedText{"PadPastTheLastAxis", "bind Jump keys - - pad 107 -\n",
                    "line 1: a pad input must be a button or stick direction number, or -"},
        RefusedText{"BinaryNoise", std::string("music 5\0\x01\xff\xfe", 11), "the file is not text"},
        RefusedText{"TooLarge", std::string(kMaxSettingsFileSize + 1, '#'),
                    "the file is larger than a settings file can be"}),
    [](const testing::TestParamInfo<RefusedText> &info) { return std::string(info.param.label); });

// make builds the unusable file at the given path. needsUnprivileged marks cases that depend on
// permission bits being enforced.
struct HostileFile
{
    const char *label;
    std::function<void(const fs::path &file)> make;
    bool needsUnprivileged;
};

class PlayerSettingsHostileTest : public PlayerSettingsFileTest, public testing::WithParamInterface<HostileFile>
{
};

TEST_P(PlayerSettingsHostileTest, OneMessageDefaultsAndTheFileKeptAsideAtTheNextSave)
{
    // A process with effective uid 0 bypasses permission bits, so the NoPermission file would load
    // and the test would not apply.
    if (GetParam().needsUnprivileged && geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    fs::create_directories(mDirectory);
    GetParam().make(FilePath());
    // For the directory case, before stays empty, and the content check after Save is skipped.
    const std::string before = fs::is_regular_file(FilePath()) ? ReadAll(FilePath()) : "";

    PlayerSettingsFile settings(mDirectory.string());
    // loaded starts true, so a false result shows that Load ran and failed.
    bool loaded = true;
    const std::string log = CaptureStderrOf([&] { loaded = settings.Load(); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(settings.Values(), PlayerSettings{});
    // The log must begin with this message naming the file, and the newline count of 1 keeps it to
    // a single line.
    EXPECT_EQ(log.find("Settings file " + FilePath().string() + " could not be used ("), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

    settings.Values().musicPercent = 40;
    std::error_code code;
    // Permissions are given back before saving. The error_code form does not throw if this cannot
    // be done.
    fs::permissions(FilePath(), fs::perms::owner_all, code);
    ASSERT_TRUE(settings.Save());
    // Save leaves the unusable file at the same path plus ".bad", and when it had readable bytes
    // they must be unchanged there.
    EXPECT_TRUE(fs::exists(FilePath().string() + ".bad")) << "the unusable file is kept for the player";
    if (!before.empty())
    {
        EXPECT_EQ(ReadAll(FilePath().string() + ".bad"), before);
    }
    // A new PlayerSettingsFile must now load what was saved, which shows that the fresh file
    // replaced the bad one.
    PlayerSettingsFile again(mDirectory.string());
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.Values().musicPercent, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerSettingsHostileTest,
    testing::Values(HostileFile{"BinaryNoise",
                                [](const fs::path &file)
                                {
                                    std::string noise;
                                    // 3000 bytes spread over the whole byte range, starting with a
                                    // zero byte at i = 0.
                                    for (int i = 0; i < 3000; i++)
                                        noise += static_cast<char>((i * 7919) % 256);
                                    WriteAll(file, noise);
                                },
                                false},
                    HostileFile{"Truncated", [](const fs::path &file) { WriteAll(file, "music 50\nbind Jump keys 2"); },
                                false},
                    HostileFile{"ADirectoryInItsPlace",
                                [](const fs::path &file) { fs::create_directories(file / "inner"); }, false},
                    HostileFile{"NoPermission",
                                [](const fs::path &file)
                                {
                                    WriteAll(file, "music 50\n");
                                    // The contents are valid text, so only the missing permission
                                    // bits make the file unusable.
                                    fs::permissions(file, fs::perms::none);
                                },
                                true}),
    [](const testing::TestParamInfo<HostileFile> &info) { return std::string(info.param.label); });

// The folder is never created here, so Load finds no file. That must count as success, print
// nothing and keep the defaults.
TEST_F(PlayerSettingsFileTest, AMissingFileIsAFreshStartWithoutAWord)
{
    PlayerSettingsFile settings(mDirectory.string());
    bool loaded = false;
    EXPECT_EQ(CaptureStderrOf([&] { loaded = settings.Load(); }), "");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(settings.Values(), PlayerSettings{});
}

TEST_F(PlayerSettingsFileTest, SavingMakesTheFolderAndLeavesNoTemporaryFile)
{
    // "deeper" does not exist yet, so Save must create the folder. The written bytes must equal
    // FormatPlayerSettings exactly, and no ".tmp" or ".bad" file may remain.
    PlayerSettingsFile settings((mDirectory / "deeper").string());
    settings.Values() = FullSettings();
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadAll(mDirectory / "deeper" / PlayerSettingsFile::kFileName), FormatPlayerSettings(FullSettings()));
    EXPECT_FALSE(fs::exists(mDirectory / "deeper" / (std::string(PlayerSettingsFile::kFileName) + ".tmp")));
    EXPECT_FALSE(fs::exists(mDirectory / "deeper" / (std::string(PlayerSettingsFile::kFileName) + ".bad")));
}

TEST_F(PlayerSettingsFileTest, AFolderThatCannotBeMadeIsReportedNotFatal)
{
    fs::create_directories(mDirectory);
    // A regular file named "file" stands where a folder is needed, so no folder can be made below
    // it. Save must return false and log a message instead of throwing.
    WriteAll(mDirectory / "file", "x");
    PlayerSettingsFile settings((mDirectory / "file" / "zarvoxel-x").string());
    bool saved = true;
    const std::string log = CaptureStderrOf([&] { saved = settings.Save(); });
    EXPECT_FALSE(saved);
    EXPECT_NE(log.find("Settings could not be saved to "), std::string::npos) << log;
}

TEST(PlayerSettingsPlaceTest, ConfigHomeThenHome)
{
    // Each case sets XDG_CONFIG_HOME and HOME, with null meaning unset. An absolute config home
    // gets "zarvoxel-x" appended. Otherwise HOME plus "/.config/zarvoxel-x" is used, and with
    // neither set the result is empty.
    struct Case
    {
        const char *config;
        const char *home;
        const char *expected;
    };
    const Case cases[] = {
        {"/xdg/config", "/home/p", "/xdg/config/zarvoxel-x"},
        {nullptr, "/home/p", "/home/p/.config/zarvoxel-x"},
        {"relative/path", "/home/p", "/home/p/.config/zarvoxel-x"}, // relative config homes are ignored
        {"", "/home/p", "/home/p/.config/zarvoxel-x"},
        {nullptr, nullptr, ""},
    };
    const char *savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char *savedHome = std::getenv("HOME");
    // The strings returned by getenv may be overwritten by the setenv calls below, so they are
    // copied before the loop.
    const std::string keepConfig = savedConfig ? savedConfig : "", keepHome = savedHome ? savedHome : "";
    for (const Case &c : cases)
    {
        // The conditional expression picks setenv or unsetenv; both return int, so both branches
        // have the same type.
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(PlayerSettingsFile::DefaultDirectory(), c.expected);
    }
    // The original environment is restored, so later tests see the values they started with.
    savedConfig ? setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

TEST(PlayerSettingsApplyTest, BootTakesTheWindowFullScreenAndControlsFromTheSettings)
{
    ScopedOptions options;
    ControlManager controls;
    // The last argument limits the window scale; here it is 3 and the settings ask for 2.
    ApplySettingsToOptionsAndControls(FullSettings(), options.Get(), controls, 3);
    // Scale 2 gives 960 by 720, which is 480 by 360 per step of scale.
    EXPECT_EQ(options->GetOptionInt("WinSizeX"), 960);
    EXPECT_EQ(options->GetOptionInt("WinSizeY"), 720);
    EXPECT_FALSE(options->GetOptionBool("Fullscreen"));
    EXPECT_EQ(controls.GetDpadStick(), 1);
    EXPECT_EQ(controls.GetControlState("Jump").primary, (ControlBinding{ALLEGRO_KEY_K, -1, 0}));
    EXPECT_EQ(controls.GetControlState("Up").primary, (ControlBinding{ALLEGRO_KEY_UP, -1, 112}));
    // Left has no stored binding, so its pad input follows the chosen d-pad stick (1) and becomes
    // 110.
    EXPECT_EQ(controls.GetControlState("Left").primary.joystick, 110) << "untouched controls follow the d-pad";

    PlayerSettings large;
    large.windowScale = 9;
    // Scale 9 with a limit of 2 gives the same 960 as scale 2.
    ApplySettingsToOptionsAndControls(large, options.Get(), controls, 2);
    EXPECT_EQ(options->GetOptionInt("WinSizeX"), 960) << "held to what the screen shows";

    PlayerSettings none;
    options->SetOptionInt("WinSizeX", 1280);
    // A PlayerSettings with no window scale leaves WinSizeX at the 1280 set just before.
    ApplySettingsToOptionsAndControls(none, options.Get(), controls, 2);
    EXPECT_EQ(options->GetOptionInt("WinSizeX"), 1280) << "unset settings leave Configuration.lua's word";
}

TEST(PlayerSettingsApplyTest, OnlyControlsThatDifferFromTheDefaultsAreWrittenAndTheyComeBack)
{
    ControlManager controls;
    controls.BindKey("Jump", ALLEGRO_KEY_K);
    controls.BindPad("Shoot", kPadNorth);
    PlayerSettings settings;
    // Only Jump and Shoot differ from their defaults, so only they are captured. Each captured
    // binding holds all four slots, so Jump keeps its default pad kPadSouth and Shoot keeps its
    // default keys X and LCTRL.
    CaptureSettings(settings, controls, nullptr, false, 2);
    EXPECT_EQ(settings.windowScale, 2);
    EXPECT_EQ(settings.fullscreen, false);
    ASSERT_EQ(settings.bindings.size(), 2u);
    EXPECT_EQ(settings.bindings[0], (SettingsBinding{"Jump", {ALLEGRO_KEY_K, kUnbound}, {kPadSouth, kUnbound}}));
    EXPECT_EQ(settings.bindings[1],
              (SettingsBinding{"Shoot", {ALLEGRO_KEY_X, ALLEGRO_KEY_LCTRL}, {kPadNorth, kUnbound}}));

    // When full screen is on and 0 is passed as the scale, the stored scale of 2 is kept.
    CaptureSettings(settings, controls, nullptr, true, 0);
    EXPECT_EQ(settings.windowScale, 2) << "no whole scale (full screen) keeps the stored one";

    // A restart: a fresh manager with the file's text applied ends where this one was.
    PlayerSettings read;
    std::string error;
    // The text goes through format and parse, the same path as a save followed by a load at boot.
    ASSERT_TRUE(ParsePlayerSettings(FormatPlayerSettings(settings), read, error)) << error;
    ScopedOptions options;
    ControlManager restarted;
    ApplySettingsToOptionsAndControls(read, options.Get(), restarted, 2);
    // Every control is compared, both changed and untouched, on both primary and secondary
    // bindings.
    for (int32_t i = 0; i < controls.GetControlCount(); i++)
    {
        const char *name = controls.GetControlName(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(restarted.FindControl(name)->primary, controls.FindControl(name)->primary);
        EXPECT_EQ(restarted.FindControl(name)->secondary, controls.FindControl(name)->secondary);
    }
}
