// OptionsManager: the built-in options, typed reads and their failure values,
// script-defined options, "ForceAllDebug" and the status report.
#include "core/OptionsManager.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// One row per built-in option: its name, the type it must be registered with, and the value a
// fresh manager must report.
struct BuiltinCase
{
    const char *name;
    OptionType type;
    int32_t defaultValue; // booleans as 0/1
};

// Short aliases keep each row of the table below on one line.
constexpr OptionType B = OptionType::Bool;
constexpr OptionType I = OptionType::Int;

// The full set of options a fresh manager defines. DefinesNothingButTheBuiltins compares the
// manager's count with this table's size, so a new built-in needs a row here too.
const BuiltinCase kBuiltins[] = {
    {"Fullscreen", B, 0},
    {"MemoryMode", B, 0},
    {"BlockDepthBuffer", B, 0},
    {"BlockStencilBuffer", B, 0},
    {"OnlyLoadCrucialCharacters", B, 0},
    {"StartWinX", I, 0},
    {"StartWinY", I, 0},
    {"WinSizeX", I, 800},
    {"WinSizeY", I, 600},
    {"UseNoFBOsOnEntities", B, 0},
    {"ForceImmediateUpload", B, 0},
    {"ForcePowerOfTwo", B, 0},
    {"MusicVolume", I, 75},
    {"SoundVolume", I, 100},
    {"UseAntiAliasing", B, 0},
    {"DisableLighting", B, 0},
    {"BlockExtraneousSprites", B, 0},
    {"ForceLinearFilter", B, 0},
    {"LimitNPCDepths", B, 0},
    {"NoAudioSuppression", B, 0},
    {"ForceDirectAspectRatios", B, 0},
    {"ShowLuaStartupDebug", B, 0},
    {"ShowStdStartupDebug", B, 0},
    {"ShowOrbitDebug", B, 0},
    {"ShowManagerDebug", B, 0},
    {"ShowClassDebug", B, 0},
    {"ShowLoadDebug", B, 0},
    {"ShowSaveDebug", B, 0},
    {"ShowLuaFormulaDebug", B, 0},
    {"ForceAllDebug", B, 0},
};

// The options that ApplyConfiguration must turn on when ForceAllDebug is set. ShowLoadDebug is not
// listed, and the test checks that it stays off.
const char *const kForcedByAllDebug[] = {
    "ShowLuaStartupDebug", "ShowStdStartupDebug", "ShowOrbitDebug",      "ShowManagerDebug",
    "ShowClassDebug",      "ShowSaveDebug",       "ShowLuaFormulaDebug",
};

// Each helper starts from a value-initialized cell and sets only the member that matches the type
// passed with it to DefineOwnedOption or DefineOption.
OptionCell BoolCell(bool value)
{
    OptionCell cell{};
    cell.b = value;
    return cell;
}

OptionCell IntCell(int32_t value)
{
    OptionCell cell{};
    cell.i = value;
    return cell;
}

OptionCell FloatCell(float value)
{
    OptionCell cell{};
    cell.f = value;
    return cell;
}
} // namespace

class OptionsBuiltinTest : public testing::TestWithParam<BuiltinCase>
{
};

// Checks that each built-in exists under its type with no error raised, and that reads through the
// other types give the failure values. An Int option read as Bool gives false, and a Bool option
// read as Int gives kOptionFailInt.
TEST_P(OptionsBuiltinTest, HasItsDefaultAndOnlyItsOwnType)
{
    const BuiltinCase &c = GetParam();
    OptionsManager options;
    const OptionEntry *entry = options.Find(c.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->type, c.type);
    EXPECT_FALSE(options.HadError());
    // The float read is expected to fail for every row, so no row of kBuiltins may be of Float
    // type.
    EXPECT_EQ(options.GetOptionFloat(c.name), kOptionFailFloat) << "no built-in is a number";
    if (c.type == OptionType::Bool)
    {
        EXPECT_EQ(options.GetOptionBool(c.name), c.defaultValue != 0);
        EXPECT_EQ(options.GetOptionInt(c.name), kOptionFailInt);
    }
    else
    {
        EXPECT_EQ(options.GetOptionInt(c.name), c.defaultValue);
        EXPECT_FALSE(options.GetOptionBool(c.name));
    }
}

// A setter of the wrong type is ignored, which leaves the default in place. Only the matching
// setter stores a value. The float write of 2.5 is ignored for every built-in, so the float read
// at the end still fails.
TEST_P(OptionsBuiltinTest, SetterOfTheRightTypeStoresAndOthersDoNothing)
{
    const BuiltinCase &c = GetParam();
    OptionsManager options;
    options.SetOptionFloat(c.name, 2.5f);
    if (c.type == OptionType::Bool)
    {
        options.SetOptionInt(c.name, 1);
        EXPECT_EQ(options.GetOptionBool(c.name), c.defaultValue != 0);
        options.SetOptionBool(c.name, true);
        EXPECT_TRUE(options.GetOptionBool(c.name));
    }
    else
    {
        options.SetOptionBool(c.name, true);
        EXPECT_EQ(options.GetOptionInt(c.name), c.defaultValue);
        options.SetOptionInt(c.name, -3);
        EXPECT_EQ(options.GetOptionInt(c.name), -3);
    }
    EXPECT_EQ(options.GetOptionFloat(c.name), kOptionFailFloat);
}

// Each instance is named after its option, so a failure shows which option broke.
INSTANTIATE_TEST_SUITE_P(Builtins, OptionsBuiltinTest, testing::ValuesIn(kBuiltins),
                         [](const testing::TestParamInfo<BuiltinCase> &info) { return std::string(info.param.name); });

TEST(OptionsManagerTest, DefinesNothingButTheBuiltins)
{
    OptionsManager options;
    // std::size gives an unsigned size, while GetCount returns int32_t, hence the cast.
    EXPECT_EQ(options.GetCount(), static_cast<int32_t>(std::size(kBuiltins)));
    // Options the program reads natively but only scripts define.
    EXPECT_EQ(options.Find("ShowHitboxes"), nullptr);
    EXPECT_EQ(options.Find("GodMode"), nullptr);
}

// Values live in each instance. A second manager built after the first one was changed still sees
// the default 800.
TEST(OptionsManagerTest, EachManagerHasItsOwnValues)
{
    OptionsManager first;
    first.SetOptionInt("WinSizeX", 1024);
    OptionsManager second;
    EXPECT_EQ(second.GetOptionInt("WinSizeX"), 800);
    EXPECT_EQ(first.GetOptionInt("WinSizeX"), 1024);
}

// A missing name gives false, -700 or -700.0f by type and sets HadError. A second, fresh manager
// shows that the flag does not carry over from the first one. The null name and the lowercase
// "winsizex" also fail, because lookup is exact and case-sensitive.
TEST(OptionsManagerTest, MissingOptionsGiveTheFailureValuesAndSetTheErrorFlag)
{
    OptionsManager options;
    EXPECT_FALSE(options.GetOptionBool("GodMode"));
    EXPECT_TRUE(options.HadError());

    OptionsManager fresh;
    EXPECT_EQ(fresh.GetOptionInt("Missing"), -700);
    EXPECT_TRUE(fresh.HadError());
    EXPECT_EQ(fresh.GetOptionFloat("Missing"), -700.0f);
    EXPECT_FALSE(fresh.GetOptionBool(nullptr));
    EXPECT_EQ(fresh.GetOptionInt("winsizex"), -700) << "names are case-sensitive";
    EXPECT_EQ(fresh.Find("Missing"), nullptr);
}

// Reading an existing option through the wrong type fails in the same way as a missing name: the
// value is -700 and the error flag is set.
TEST(OptionsManagerTest, WrongTypedReadSetsTheErrorFlag)
{
    OptionsManager options;
    EXPECT_EQ(options.GetOptionInt("Fullscreen"), -700);
    EXPECT_TRUE(options.HadError());
}

// Setters never create options. The count stays the same and later reads still give the failure
// values.
TEST(OptionsManagerTest, SettersOfMissingOptionsDefineNothing)
{
    OptionsManager options;
    const int32_t count = options.GetCount();
    options.SetOptionBool("GodMode", true);
    options.SetOptionInt("Lives", 3);
    options.SetOptionFloat("Gravity", 0.5f);
    EXPECT_EQ(options.GetCount(), count);
    EXPECT_FALSE(options.GetOptionBool("GodMode"));
    EXPECT_EQ(options.GetOptionInt("Lives"), -700);
    EXPECT_EQ(options.GetOptionFloat("Gravity"), -700.0f);
}

// DefineOwnedOption registers an option whose starting value comes from the given cell, for each
// of the three types. Typed reads and writes then behave as they do for built-ins, e.g. reading
// Gravity as Int gives -700.
TEST(OptionsManagerTest, ScriptDefinedOptionsOfEachType)
{
    OptionsManager options;
    options.DefineOwnedOption("ShowHitboxes", OptionType::Bool, BoolCell(true));
    options.DefineOwnedOption("Gravity", OptionType::Float, FloatCell(0.25f));
    options.DefineOwnedOption("Lives", OptionType::Int, IntCell(3));
    EXPECT_TRUE(options.GetOptionBool("ShowHitboxes"));
    EXPECT_EQ(options.GetOptionFloat("Gravity"), 0.25f);
    EXPECT_EQ(options.GetOptionInt("Gravity"), -700);
    EXPECT_EQ(options.GetOptionInt("Lives"), 3);

    options.SetOptionFloat("Gravity", -1.5f);
    options.SetOptionBool("ShowHitboxes", false);
    EXPECT_EQ(options.GetOptionFloat("Gravity"), -1.5f);
    EXPECT_FALSE(options.GetOptionBool("ShowHitboxes"));
}

TEST(OptionsManagerTest, ManyScriptOptionsKeepTheirOwnCells)
{
    // Cells are allocated one by one; growing the registry must not move them.
    OptionsManager options;
    // Each name is a temporary string that is destroyed after the call. The lookups in the second
    // loop work only because the manager keeps its own copy of each name, and value i shows that
    // each option kept its own cell.
    for (int32_t i = 0; i < 200; i++)
        options.DefineOwnedOption(("Opt" + std::to_string(i)).c_str(), OptionType::Int, IntCell(i));
    for (int32_t i = 0; i < 200; i++)
        EXPECT_EQ(options.GetOptionInt(("Opt" + std::to_string(i)).c_str()), i);
}

// A duplicate name is appended, but lookup always stops at the first entry. WinSizeX stays Int
// 800, so a Float read or write of it fails. Of the two GodMode entries, the first (true) is the
// one read and then set.
TEST(OptionsManagerTest, ASecondDefinitionNeverWins)
{
    OptionsManager options;
    const int32_t count = options.GetCount();
    options.DefineOwnedOption("WinSizeX", OptionType::Float, FloatCell(3.5f));
    EXPECT_EQ(options.GetCount(), count + 1) << "the second entry is added, just never reached";
    EXPECT_EQ(options.GetOptionInt("WinSizeX"), 800);
    EXPECT_EQ(options.GetOptionFloat("WinSizeX"), -700.0f);
    options.SetOptionFloat("WinSizeX", 9.0f);
    EXPECT_EQ(options.GetOptionInt("WinSizeX"), 800);

    options.DefineOwnedOption("GodMode", OptionType::Bool, BoolCell(true));
    options.DefineOwnedOption("GodMode", OptionType::Bool, BoolCell(false));
    EXPECT_TRUE(options.GetOptionBool("GodMode"));
    options.SetOptionBool("GodMode", false);
    EXPECT_FALSE(options.GetOptionBool("GodMode"));
}

// Each call lacks one piece (a null name, a null cell, or the None type), and each is dropped
// without adding an entry.
TEST(OptionsManagerTest, DefineOptionIgnoresMissingPieces)
{
    OptionsManager options;
    const int32_t count = options.GetCount();
    OptionCell cell = IntCell(5);
    options.DefineOption(nullptr, &cell, OptionType::Int);
    options.DefineOption("NoCell", nullptr, OptionType::Int);
    options.DefineOption("NoType", &cell, OptionType::None);
    options.DefineOwnedOption(nullptr, OptionType::Bool, BoolCell(true));
    options.DefineOwnedOption("NoType", OptionType::None, BoolCell(true));
    EXPECT_EQ(options.GetCount(), count);
    EXPECT_EQ(options.Find("NoCell"), nullptr);
    EXPECT_EQ(options.Find("NoType"), nullptr);
}

// DefineOption keeps using the caller's cell rather than a copy, so SetOptionInt writes 6 straight
// into cell.i.
TEST(OptionsManagerTest, DefineOptionUsesTheCallersCell)
{
    OptionsManager options;
    OptionCell cell = IntCell(5);
    options.DefineOption("External", &cell, OptionType::Int);
    EXPECT_EQ(options.GetOptionInt("External"), 5);
    options.SetOptionInt("External", 6);
    EXPECT_EQ(cell.i, 6);
}

// A name that starts with "X|" is registered as just "X". Looking up the full name finds nothing,
// and reading "X" gives 11.
TEST(OptionsManagerTest, AnonymousNamesAreStoredAsX)
{
    OptionsManager options;
    options.DefineOwnedOption("X|scratch", OptionType::Int, IntCell(11));
    EXPECT_EQ(options.Find("X|scratch"), nullptr);
    EXPECT_EQ(options.GetOptionInt("X"), 11);
}

// With ForceAllDebug set, ApplyConfiguration turns on each option listed in kForcedByAllDebug.
// ShowLoadDebug and every other built-in keep their defaults.
TEST(OptionsManagerTest, ForceAllDebugSwitchesOnTheDebugOptionsExceptLoadDebug)
{
    OptionsManager options;
    options.SetOptionBool("ForceAllDebug", true);
    options.ApplyConfiguration();
    for (const char *name : kForcedByAllDebug)
        EXPECT_TRUE(options.GetOptionBool(name)) << name;
    EXPECT_FALSE(options.GetOptionBool("ShowLoadDebug"));
    // Everything else keeps its default.
    for (const BuiltinCase &c : kBuiltins)
    {
        // ForceAllDebug itself was set by this test and the forced options were already checked,
        // so both are skipped when comparing defaults.
        bool forced = std::string(c.name) == "ForceAllDebug";
        for (const char *name : kForcedByAllDebug)
            forced = forced || std::string(c.name) == name;
        if (forced)
            continue;
        if (c.type == OptionType::Bool)
            EXPECT_EQ(options.GetOptionBool(c.name), c.defaultValue != 0) << c.name;
        else
            EXPECT_EQ(options.GetOptionInt(c.name), c.defaultValue) << c.name;
    }
}

// Without ForceAllDebug, ApplyConfiguration resets nothing. A value set earlier (ShowOrbitDebug
// on) survives, and the other debug options stay off.
TEST(OptionsManagerTest, ApplyConfigurationWithoutForceAllDebugChangesNothing)
{
    OptionsManager options;
    options.SetOptionBool("ShowOrbitDebug", true);
    options.ApplyConfiguration();
    EXPECT_TRUE(options.GetOptionBool("ShowOrbitDebug"));
    for (const char *name : kForcedByAllDebug)
    {
        if (std::string(name) != "ShowOrbitDebug")
        {
            EXPECT_FALSE(options.GetOptionBool(name)) << name;
        }
    }
}

// The report goes to stderr as exact text: a blank line, a header, the texture size passed in, a
// footer and a final blank line.
TEST(OptionsManagerTest, StatusReportText)
{
    OptionsManager options;
    const std::string out = CaptureStderrOf([&] { options.PrintStatusReport(16384); });
    EXPECT_EQ(out, "\n== Program Status Report: ==\n"
                   " Max texture size: 16384\n"
                   "==     End of Report      ==\n\n");
}
