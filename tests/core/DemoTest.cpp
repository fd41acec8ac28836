// Demo files: writing and parsing every record, rejecting malformed files with the
// line at fault, and replaying a recorded run into the controls tick for tick.
#include "core/Demo.h"

#include "platform/ControlManager.h"
#include "platform/ControlTestSupport.h"
#include "support/TestGlobals.h"

#include <allegro5/keycodes.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A file in the temporary directory, unique to this process (test runs may share
// the directory), removed afterwards.
class TempFile
{
  public:
    // The process id keeps names apart between test processes. Any leftover file of the same name
    // is removed first, so each test starts without one.
    explicit TempFile(const std::string &name)
        : mPath(testing::TempDir() + "zx_demo_" + std::to_string(getpid()) + "_" + name)
    {
        std::remove(mPath.c_str());
    }
    ~TempFile() { std::remove(mPath.c_str()); }
    const char *Path() const { return mPath.c_str(); }
    std::string Contents() const
    {
        std::ifstream in(mPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // This replaces any existing file. The temporary stream is closed at the end of the statement,
    // so the text is on disk before the next line runs.
    void Write(const std::string &text) const { std::ofstream(mPath) << text; }

  private:
    std::string mPath;
};

bool Parse(const std::string &text, DemoData &demo, std::string &error)
{
    std::istringstream in(text);
    return ParseDemo(in, demo, error);
}

// This compares every field a parse fills: the tick number, the optional inputs, the optional
// mouse position and the screenshot name.
void ExpectSameTick(const DemoTick &actual, const DemoTick &expected)
{
    EXPECT_EQ(actual.tick, expected.tick);
    EXPECT_TRUE(actual.inputs == expected.inputs) << "inputs of tick " << expected.tick;
    EXPECT_EQ(actual.mousePosition, expected.mousePosition) << "mouse position of tick " << expected.tick;
    EXPECT_EQ(actual.screenshot, expected.screenshot);
}
} // namespace

// ---- Writing and parsing ---------------------------------------------------------------

TEST(DemoFormatTest, EveryRecordKindSurvivesARoundTrip)
{
    // These five ticks cover each record kind at its edges: key codes 1 and 226, a keyboard with
    // every key up, a mask with the top bit set, a negative mouse x, axes that need full float
    // precision, and tick numbers in the millions.
    std::vector<DemoTick> ticks(5);
    ticks[0].tick = 0;
    ticks[0].inputs.keyboard = KeysDown({1, ALLEGRO_KEY_Z, ALLEGRO_KEY_SPACE, 226});
    ticks[0].mousePosition = std::make_pair(0, 0);

    ticks[1].tick = 3;
    ticks[1].inputs.keyboard = KeysDown({}); // every key up is a record of its own
    // 0x80000005 sets bit 31, so the mask has to be written and read as an unsigned 32-bit value.
    ticks[1].inputs.mouse = MouseButtons(0x80000005u);
    ticks[1].mousePosition = std::make_pair(-12, 359);

    ticks[2].tick = 4;
    JoystickSnapshot pad = IdlePad();
    pad.buttons[0] = 32767;
    pad.buttons[11] = 1;
    pad.axes[0][0] = 0.1f; // no short decimal is exactly this float
    pad.axes[0][2] = -1.0f;
    // One float step above 0.3 must come back as itself and not be rounded to 0.3, so axes are
    // written with enough digits to round-trip exactly.
    pad.axes[1][1] = std::nextafter(0.3f, 1.0f);
    pad.axes[1][2] = 1.0f / 3.0f;
    ticks[2].inputs.joystick = pad;
    ticks[2].screenshot = "boss-door_2.png";

    ticks[3].tick = 4000000;
    JoystickSnapshot bare;
    // A default snapshot has zero buttons and zero sticks, so its record carries only the two
    // counts.
    ticks[3].inputs.joystick = bare; // no buttons, no sticks
    ticks[3].inputs.mouse = MouseButtons(0);

    ticks[4].tick = 4000001;
    ticks[4].screenshot = "last";

    std::ostringstream out;
    // 4294967295 is the largest unsigned 32-bit seed; the SeedTooLarge case shows that one more is
    // refused.
    WriteDemoHeader(out, 4294967295u);
    for (const DemoTick &tick : ticks)
        WriteDemoTick(out, tick);
    // The end record is appended by hand. The parser also gives it a tick entry, which is why the
    // demo has one more tick than was written.
    out << "4000002 E\n";

    DemoData demo;
    std::string error;
    ASSERT_TRUE(Parse(out.str(), demo, error)) << error << "\n" << out.str();
    EXPECT_EQ(demo.seed, 4294967295u);
    ASSERT_EQ(demo.ticks.size(), ticks.size() + 1) << out.str();
    for (size_t i = 0; i < ticks.size(); i++)
        ExpectSameTick(demo.ticks[i], ticks[i]);
    EXPECT_EQ(demo.endTick, 4000002u);
    // When there is an end record, LastTick is that record's tick.
    EXPECT_EQ(demo.LastTick(), 4000002u);
}

// Each record kind goes on its own line, starting with the tick number, in the order K, M, P, J,
// S. Keys come out as codes in ascending order: X is 24 and Z is 26. The J line has the button
// count 2, the stick count 1, both buttons, then the stick's three axes.
TEST(DemoFormatTest, WrittenLinesAreOnePerRecord)
{
    DemoTick tick;
    tick.tick = 7;
    tick.inputs.keyboard = KeysDown({ALLEGRO_KEY_Z, ALLEGRO_KEY_X});
    tick.inputs.mouse = MouseButtons(3);
    tick.mousePosition = std::make_pair(10, 20);
    JoystickSnapshot pad;
    pad.buttonCount = 2;
    pad.stickCount = 1;
    pad.buttons[1] = 1;
    pad.axes[0][1] = -0.5f;
    tick.inputs.joystick = pad;
    tick.screenshot = "shot";
    std::ostringstream out;
    WriteDemoHeader(out, 42);
    WriteDemoTick(out, tick);
    EXPECT_EQ(out.str(), "ZXDEMO 1\nseed 42\n"
                         "7 K 24 26\n"
                         "7 M 3\n"
                         "7 P 10 20\n"
                         "7 J 2 1 0 1 0 -0.5 0\n"
                         "7 S shot\n");
}

// Writing axes exactly must not change the caller's precision. With precision 3, 1.23456 written
// afterwards must still print as 1.23 and not with more digits.
TEST(DemoFormatTest, WritingLeavesTheStreamPrecisionAlone)
{
    DemoTick tick;
    tick.inputs.joystick = PadWithAxis(0, 0, 0.1f);
    std::ostringstream out;
    out.precision(3);
    WriteDemoTick(out, tick);
    out << 1.23456;
    // "\n1.23" is searched for because the number follows the tick's last line.
    EXPECT_NE(out.str().find("\n1.23"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("\n1.234"), std::string::npos) << out.str();
}

// Lines starting with # and blank lines are skipped, and the seed line may come after records.
// Records sharing a tick merge into one DemoTick, so tick 2's K, M and S lines become a single
// entry.
TEST(DemoFormatTest, CommentsBlankLinesAndSharedTicks)
{
    DemoData demo;
    std::string error;
    ASSERT_TRUE(Parse("ZXDEMO 1\n"
                      "# recorded by hand\n"
                      "\n"
                      "2 K 26\n"
                      "2 M 1\n"
                      "seed 9\n"
                      "2 S two\n"
                      "5 P 1 2\n",
                      demo, error))
        << error;
    EXPECT_EQ(demo.seed, 9u);
    ASSERT_EQ(demo.ticks.size(), 2u);
    EXPECT_EQ(demo.ticks[0].tick, 2u);
    EXPECT_TRUE(demo.ticks[0].inputs.keyboard.has_value());
    EXPECT_TRUE(demo.ticks[0].inputs.mouse.has_value());
    EXPECT_FALSE(demo.ticks[0].inputs.joystick.has_value());
    EXPECT_EQ(demo.ticks[0].screenshot, "two");
    EXPECT_EQ(demo.ticks[1].mousePosition, std::make_pair(1, 2));
    EXPECT_FALSE(demo.endTick.has_value());
    // With no E record, LastTick is the last record's tick plus one, so tick 5 gives 6.
    EXPECT_EQ(demo.LastTick(), 6u) << "without an end record the demo ends after its last record";
}

TEST(DemoFormatTest, CrLfLineEndsReadLikeLf)
{
    // This text covers every line kind, so converting each line end to CRLF exercises all of them.
    const std::string lf = "ZXDEMO 1\n# note\n\nseed 9\n2 K 26 83\n2 J 1 1 1 0.5 -1 0\n5 P 1 2\n6 S two\n7 E\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    DemoData expected, demo;
    std::string error;
    ASSERT_TRUE(Parse(lf, expected, error)) << error;
    ASSERT_TRUE(Parse(crlf, demo, error)) << error;
    EXPECT_EQ(demo.seed, expected.seed);
    ASSERT_EQ(demo.ticks.size(), expected.ticks.size());
    for (size_t i = 0; i < demo.ticks.size(); i++)
        ExpectSameTick(demo.ticks[i], expected.ticks[i]);
    EXPECT_EQ(demo.ticks[2].screenshot, "two") << "the CR is not part of the name";
    EXPECT_EQ(demo.endTick, expected.endTick);
}

// Parsing again into the same DemoData drops the earlier ticks and end record. An empty demo with
// no end has LastTick 0.
TEST(DemoFormatTest, ParseResetsTheDemoItFills)
{
    DemoData demo;
    std::string error;
    ASSERT_TRUE(Parse("ZXDEMO 1\nseed 1\n3 K 1\n9 E\n", demo, error)) << error;
    ASSERT_TRUE(Parse("ZXDEMO 1\nseed 2\n", demo, error)) << error;
    EXPECT_EQ(demo.seed, 2u);
    EXPECT_TRUE(demo.ticks.empty());
    EXPECT_FALSE(demo.endTick.has_value());
    EXPECT_EQ(demo.LastTick(), 0u);
}

// ---- Malformed files ----------------------------------------------------------------------

struct MalformedCase
{
    const char *label;
    const char *text;
    // The 1-based line the error must begin with, in the form "line N: ".
    int line;
    const char *what; // a fragment of the message
};

class DemoMalformedTest : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(DemoMalformedTest, IsRejectedNamingTheLine)
{
    const MalformedCase &c = GetParam();
    DemoData demo;
    std::string error;
    EXPECT_FALSE(Parse(c.text, demo, error));
    // rfind starting at position 0 can only match at the very start, so this checks that the error
    // begins with "line N: ".
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
}

// The header must be exactly "ZXDEMO 1". The seed must appear once and fit in an unsigned 32-bit
// value, with nothing after it. Ticks are non-negative whole numbers that never decrease. Keys
// must lie in 1..226. Joystick lists must be complete, and axes may not go past magnitude 1. Every
// extra field is reported as unexpected, and no record may follow the end.
INSTANTIATE_TEST_SUITE_P(
    Files, DemoMalformedTest,
    testing::Values(MalformedCase{"Empty", "", 1, "not a demo file"},
                    MalformedCase{"WrongMagic", "ZXDEMO 2\nseed 1\n", 1, "not a demo file"},
                    MalformedCase{"HeaderWithTrailingText", "ZXDEMO 1 x\nseed 1\n", 1, "not a demo file"},
                    MalformedCase{"NotADemo", "\x89PNG\r\n", 1, "not a demo file"},
                    MalformedCase{"NoSeed", "ZXDEMO 1\n0 K 26\n1 K\n", 3, "no seed"},
                    MalformedCase{"SeedTwice", "ZXDEMO 1\nseed 1\nseed 2\n", 3, "seed"},
                    MalformedCase{"SeedNegative", "ZXDEMO 1\nseed -1\n", 2, "seed"},
                    MalformedCase{"SeedTooLarge", "ZXDEMO 1\nseed 4294967296\n", 2, "seed"},
                    MalformedCase{"SeedTrailingGarbage", "ZXDEMO 1\nseed 12 junk\n", 2, "seed"},
                    MalformedCase{"SeedGluedGarbage", "ZXDEMO 1\nseed 12x\n", 2, "seed"},
                    MalformedCase{"TicksBackwards", "ZXDEMO 1\nseed 1\n5 K 26\n4 K 26\n", 4, "backwards"},
                    MalformedCase{"NegativeTick", "ZXDEMO 1\nseed 1\n-1 K 26\n", 3, "tick"},
                    MalformedCase{"MissingTick", "ZXDEMO 1\nseed 1\nK 26\n", 3, "tick"},
                    MalformedCase{"UnknownRecord", "ZXDEMO 1\nseed 1\n0 K 26\n3 Q 1\n", 4, "unknown record 'Q'"},
                    MalformedCase{"TickWithoutRecord", "ZXDEMO 1\nseed 1\n3\n", 3, "unknown record"},
                    MalformedCase{"KeyZero", "ZXDEMO 1\nseed 1\n3 K 0\n", 3, "out of range"},
                    MalformedCase{"KeyTooLarge", "ZXDEMO 1\nseed 1\n3 K 26 227\n", 3, "out of range"},
                    MalformedCase{"KeyNegative", "ZXDEMO 1\nseed 1\n3 K -26\n", 3, "out of range"},
                    MalformedCase{"KeyNotANumber", "ZXDEMO 1\nseed 1\n3 K 26 Z\n", 3, "key"},
                    MalformedCase{"MouseMaskNegative", "ZXDEMO 1\nseed 1\n3 M -1\n", 3, "mouse"},
                    MalformedCase{"MouseMaskMissing", "ZXDEMO 1\nseed 1\n3 M\n", 3, "mouse"},
                    MalformedCase{"MousePositionHalf", "ZXDEMO 1\nseed 1\n3 P 10\n", 3, "mouse position"},
                    MalformedCase{"JoystickTooManyButtons", "ZXDEMO 1\nseed 1\n3 J 33 0\n", 3, "joystick"},
                    MalformedCase{"JoystickTooManySticks", "ZXDEMO 1\nseed 1\n3 J 0 17\n", 3, "joystick"},
                    MalformedCase{"JoystickShort", "ZXDEMO 1\nseed 1\n3 J 2 1 0 1 0.5 0\n", 3, "joystick"},
                    MalformedCase{"JoystickAxisOutOfRange", "ZXDEMO 1\nseed 1\n3 J 0 1 0 1.5 0\n", 3, "joystick"},
                    MalformedCase{"ScreenshotWithSlash", "ZXDEMO 1\nseed 1\n3 S shots/a\n", 3, "screenshot"},
                    MalformedCase{"ScreenshotDotDot", "ZXDEMO 1\nseed 1\n3 S ..\n", 3, "screenshot"},
                    MalformedCase{"ScreenshotParent", "ZXDEMO 1\nseed 1\n3 S ../../etc/passwd\n", 3, "screenshot"},
                    MalformedCase{"ScreenshotHidden", "ZXDEMO 1\nseed 1\n3 S .hidden\n", 3, "screenshot"},
                    MalformedCase{"ScreenshotBackslash", "ZXDEMO 1\nseed 1\n3 S a\\b\n", 3, "screenshot"},
                    MalformedCase{"ScreenshotMissing", "ZXDEMO 1\nseed 1\n3 S\n", 3, "screenshot"},
                    MalformedCase{"ScreenshotWithSpace", "ZXDEMO 1\nseed 1\n3 S my shot\n", 3, "unexpected 'shot'"},
                    MalformedCase{"TrailingAfterMask", "ZXDEMO 1\nseed 1\n3 M 1 junk\n", 3, "unexpected 'junk'"},
                    MalformedCase{"TrailingAfterPosition", "ZXDEMO 1\nseed 1\n3 P 1 2 3\n", 3, "unexpected '3'"},
                    MalformedCase{"TrailingAfterJoystick", "ZXDEMO 1\nseed 1\n3 J 1 0 0 9\n", 3, "unexpected '9'"},
                    MalformedCase{"TrailingAfterEnd", "ZXDEMO 1\nseed 1\n3 E now\n", 3, "unexpected 'now'"},
                    MalformedCase{"RecordAfterEnd", "ZXDEMO 1\nseed 1\n3 E\n4 K 26\n", 4, "after the end"},
                    // A fraction in an integer field is one malformed number, not two fields.
                    MalformedCase{"FractionalButtonBeforeAxes", "ZXDEMO 1\nseed 1\n3 J 1 1 0.5 0 0\n", 3,
                                  "malformed number '0.5'"},
                    MalformedCase{"FractionalTick", "ZXDEMO 1\nseed 1\n0.5 K 26\n", 3, "malformed number '0.5'"},
                    MalformedCase{"FractionalSeed", "ZXDEMO 1\nseed 1.5\n", 2, "malformed number '1.5'"},
                    MalformedCase{"FractionalKey", "ZXDEMO 1\nseed 1\n3 K 26.0\n", 3, "malformed number '26.0'"},
                    MalformedCase{"FractionalMask", "ZXDEMO 1\nseed 1\n3 M 1.5\n", 3, "malformed number '1.5'"},
                    MalformedCase{"FractionalPosition", "ZXDEMO 1\nseed 1\n3 P 1 2.5\n", 3, "malformed number '2.5'"},
                    MalformedCase{"GarbledAxis", "ZXDEMO 1\nseed 1\n3 J 0 1 0 0.5x 0\n", 3, "malformed number '0.5x'"}),
    [](const testing::TestParamInfo<MalformedCase> &info) { return std::string(info.param.label); });

struct ScreenshotNameCase
{
    const char *name;
    // This says whether IsSafeScreenshotName must accept the name.
    bool safe;
};

class ScreenshotNameTest : public testing::TestWithParam<ScreenshotNameCase>
{
};

TEST_P(ScreenshotNameTest, OnlyPlainFileNames)
{
    EXPECT_EQ(IsSafeScreenshotName(GetParam().name), GetParam().safe) << GetParam().name;
}

// Accepted names use letters, digits, '-', '_' and '.', and ".." is allowed inside a name.
// Refused: the empty name, "." and "..", names containing a separator, absolute paths, spaces,
// bytes outside ASCII and ':'.
INSTANTIATE_TEST_SUITE_P(Names, ScreenshotNameTest,
                         testing::Values(ScreenshotNameCase{"title", true}, ScreenshotNameCase{"level-1_boss.v2", true},
                                         ScreenshotNameCase{"a..b", true}, ScreenshotNameCase{"", false},
                                         ScreenshotNameCase{".", false}, ScreenshotNameCase{"..", false},
                                         ScreenshotNameCase{"../x", false}, ScreenshotNameCase{"a/b", false},
                                         ScreenshotNameCase{"/abs", false}, ScreenshotNameCase{"a b", false},
                                         ScreenshotNameCase{"caf\xc3\xa9", false}, ScreenshotNameCase{"a:b", false}));

TEST(ScreenshotNameLengthTest, LongNamesAreRefused)
{
    // 100 characters is the longest name accepted; one more is refused.
    EXPECT_TRUE(IsSafeScreenshotName(std::string(100, 'a')));
    EXPECT_FALSE(IsSafeScreenshotName(std::string(101, 'a')));
}

// ---- Sessions --------------------------------------------------------------------------------

TEST(DemoSessionTest, PlaybackOfAMissingOrMalformedFileFails)
{
    std::string error;
    TempFile missing("missing.zxdemo");
    EXPECT_EQ(DemoSession::OpenPlayback(missing.Path(), DemoMode::Play, error), nullptr);
    EXPECT_EQ(error, "cannot be read");

    TempFile bad("bad.zxdemo");
    bad.Write("ZXDEMO 1\nseed 1\n2 K 26\n1 K 26\n");
    EXPECT_EQ(DemoSession::OpenPlayback(bad.Path(), DemoMode::Time, error), nullptr);
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
}

TEST(DemoSessionTest, RecordingToAnUnwritablePathFails)
{
    std::string error;
    // The directory does not exist, so the file cannot be created and opening fails with "cannot
    // be written".
    EXPECT_EQ(DemoSession::OpenRecording("/nonexistent-dir/x/demo.zxdemo", 1, error), nullptr);
    EXPECT_EQ(error, "cannot be written");
}

TEST(DemoSessionTest, ScreenshotsAndTheEnd)
{
    // In Time playback, HasEnded turns true at the E record's tick 8, so ticks 0 to 7 run.
    // ScreenshotAfter(t) returns the name recorded at tick t and an empty string on every other
    // tick.
    TempFile file("shots.zxdemo");
    file.Write("ZXDEMO 1\nseed 77\n2 S early\n5 K 26\n5 S boss\n8 E\n");
    std::string error;
    auto session = DemoSession::OpenPlayback(file.Path(), DemoMode::Time, error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(session->Mode(), DemoMode::Time);
    EXPECT_TRUE(session->IsPlayback());
    EXPECT_EQ(session->Seed(), 77u);
    ControlManager controls;
    std::vector<std::string> shots;
    uint32_t tick = 0;
    for (; !session->HasEnded(tick); tick++)
    {
        // The recorded inputs reach the controls before their update, the same point at which a
        // live run feeds its events in.
        session->BeforeControlUpdate(tick, controls);
        controls.Update();
        shots.push_back(session->ScreenshotAfter(tick));
    }
    EXPECT_EQ(tick, 8u);
    EXPECT_EQ(shots, (std::vector<std::string>{"", "", "early", "", "", "boss", "", ""}));
}

TEST(DemoSessionTest, RecordingWritesTheHeaderPendingInputsAndTheEnd)
{
    // A recording writes the header when it opens. Each BeforeControlUpdate then writes only what
    // changed since the tick before, and Finish writes the end.
    TempFile file("record.zxdemo");
    std::string error;
    {
        ControlManager controls;
        auto session = DemoSession::OpenRecording(file.Path(), 31337, error);
        ASSERT_NE(session, nullptr) << error;
        EXPECT_EQ(session->Mode(), DemoMode::Record);
        EXPECT_FALSE(session->IsPlayback());
        // A recording never ends by itself, even at tick 1000000.
        EXPECT_FALSE(session->HasEnded(1000000)) << "a recording ends when the player stops";
        EXPECT_EQ(session->ScreenshotAfter(0), "");

        controls.SetMousePosition(4, 5);
        controls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
        session->BeforeControlUpdate(0, controls);
        controls.Update();
        session->BeforeControlUpdate(1, controls); // nothing pending, mouse unchanged
        controls.Update();
        // Only x changes from 4 to 6, but the P record below still carries both coordinates.
        controls.OnMouseButtons(MouseButtons(1));
        controls.SetMousePosition(6, 5);
        session->BeforeControlUpdate(2, controls);
        controls.Update();
        session->Finish(3);
        // Only the first Finish writes an E record, so the file holds a single "3 E".
        session->Finish(4); // a second finish writes nothing more
    }
    // Tick 0 writes key 26 (Z) and position 4,5. Tick 1 writes nothing. Tick 2 writes mouse mask 1
    // and the new position.
    EXPECT_EQ(file.Contents(), "ZXDEMO 1\nseed 31337\n"
                               "0 K 26\n"
                               "0 P 4 5\n"
                               "2 M 1\n"
                               "2 P 6 5\n"
                               "3 E\n");
}

// ---- Replay -----------------------------------------------------------------------------------

namespace
{
// One tick of a live session: the events that reach the controls before the update.
struct LiveTick
{
    std::vector<KeyboardSnapshot> keyboard; // several events: only the last counts
    // The mouse buttons reported during this tick, if any event arrived.
    std::optional<MouseSnapshot> mouse;
    std::optional<JoystickSnapshot> joystick;
    std::optional<std::pair<int32_t, int32_t>> mouseMove; // display pixels
};

struct TickObservation
{
    // Control states in the manager's index order, so the live and replayed lists can be compared
    // index by index.
    std::vector<ControlState> controls;
    int32_t mouseX = 0, mouseY = 0;
};

TickObservation Observe(ControlManager &controls)
{
    TickObservation seen;
    // Each state is read by name, taken in index order, which keeps the live and replayed
    // observations aligned.
    for (int32_t i = 0; i < controls.GetControlCount(); i++)
        seen.controls.push_back(controls.GetControlState(controls.GetControlName(i)));
    int32_t z = 0;
    // The z value is read only because the call needs it, and it is then dropped.
    controls.GetMousePosition(seen.mouseX, seen.mouseY, z);
    return seen;
}

// Bindings beyond the defaults, so every device drives some control.
void BindPads(ControlManager &controls)
{
    // Each binding gives, in order, a key, a mouse button and a pad input, with -1 meaning none,
    // as the trailing notes show.
    controls.SetBinding("Jump", true, ALLEGRO_KEY_SPACE, -1, 0);  // key or pad button 0
    controls.SetBinding("Right", true, ALLEGRO_KEY_D, -1, 101);   // key or stick 0 right
    controls.SetBinding("Left", true, ALLEGRO_KEY_A, -1, 100);    // key or stick 0 left
    controls.SetBinding("Shoot", true, ALLEGRO_KEY_LCTRL, 1, -1); // key or left mouse button
    controls.SetBinding("Dash", true, -1, 2, 13);                 // right mouse button or stick 0 axis 1 down
    controls.SetBinding("ShoulderL", false, -1, -1, 11);          // pad button 11 only
}

std::vector<LiveTick> LiveSession()
{
    // Forty ticks cover: several keyboard events in one tick, stick values just over, at and under
    // 0.3, mouse buttons, moves near the window corners, an idle pad, and quiet ticks that must
    // record nothing and still replay the same.
    const float justOver = std::nextafter(0.3f, 1.0f); // above the threshold by one float step
    std::vector<LiveTick> ticks(40);
    ticks[1].keyboard = {KeysDown({ALLEGRO_KEY_Z})};
    // The window is 960 by 720, so this is its centre, and the later moves to 959,0 and 1,719 sit
    // at its corners.
    ticks[1].mouseMove = std::make_pair(480, 360);
    ticks[3].keyboard = {KeysDown({ALLEGRO_KEY_Z, ALLEGRO_KEY_RIGHT})};
    ticks[4].keyboard = {KeysDown({ALLEGRO_KEY_X}), KeysDown({ALLEGRO_KEY_Z})}; // tap X between updates
    ticks[6].joystick = PadWithAxis(0, 0, justOver);
    // Exactly 0.3 is not past the threshold, so Right is released here, as the assert after the
    // live run checks.
    ticks[7].joystick = PadWithAxis(0, 0, 0.3f);
    ticks[8].joystick = PadWithAxis(0, 0, -0.9f);
    ticks[8].mouse = MouseButtons(1);
    ticks[9].mouse = MouseButtons(3);
    ticks[9].mouseMove = std::make_pair(959, 0);
    ticks[11].keyboard = {KeysDown({})};
    JoystickSnapshot pad = PadWithButton(0);
    pad.buttons[11] = 1;
    pad.axes[0][1] = 0.1f;
    ticks[12].joystick = pad;
    ticks[14].keyboard = {KeysDown({ALLEGRO_KEY_ENTER, ALLEGRO_KEY_F11})};
    ticks[15].mouse = MouseButtons(0);
    ticks[15].joystick = PadWithAxis(0, 1, 1.0f);
    ticks[20].keyboard = {KeysDown({})};
    ticks[20].joystick = IdlePad();
    ticks[21].mouseMove = std::make_pair(1, 719);
    ticks[25].keyboard = {KeysDown({ALLEGRO_KEY_UP, ALLEGRO_KEY_W, ALLEGRO_KEY_Q})};
    // The same keys on a second tick in a row give an unchanged snapshot.
    ticks[26].keyboard = {KeysDown({ALLEGRO_KEY_UP, ALLEGRO_KEY_W, ALLEGRO_KEY_Q})};
    ticks[38].keyboard = {KeysDown({})};
    return ticks;
}
} // namespace

// The same input drives a recorded live run and then a replay into fresh controls. On every tick
// each control state and the mouse position must match, while stray live input during the replay
// has no effect.
TEST(DemoReplayTest, ReplayReproducesTheLiveControlStatesOnEveryTick)
{
    // Mouse moves are in display pixels, so both runs need the same window size to map them to the
    // same positions.
    ScopedWindowSize window(960, 720);
    TempFile file("replay.zxdemo");
    const std::vector<LiveTick> live = LiveSession();
    std::vector<TickObservation> recorded;

    // The live run, recorded.
    {
        std::string error;
        auto session = DemoSession::OpenRecording(file.Path(), 2024, error);
        ASSERT_NE(session, nullptr) << error;
        ControlManager controls;
        BindPads(controls);
        for (uint32_t tick = 0; tick < live.size(); tick++)
        {
            const LiveTick &events = live[tick];
            for (const KeyboardSnapshot &keys : events.keyboard)
                controls.OnKeyboard(keys);
            if (events.mouse)
                controls.OnMouseButtons(*events.mouse);
            if (events.joystick)
                controls.OnJoystick(*events.joystick);
            if (events.mouseMove)
                controls.OnMouseMove(events.mouseMove->first, events.mouseMove->second);
            session->BeforeControlUpdate(tick, controls);
            controls.Update();
            recorded.push_back(Observe(controls));
        }
        // The end record goes at tick 40, one past the last live tick, so the replay runs exactly
        // ticks 0 to 39.
        session->Finish(static_cast<uint32_t>(live.size()));
    }
    // The scenario must exercise what it claims to.
    ASSERT_TRUE(recorded[6].controls[3].bPressed) << "stick just past the threshold presses Right";
    ASSERT_TRUE(recorded[7].controls[3].bReleased) << "stick at exactly the threshold releases Right";

    // The replay, into fresh controls with live input that must not count.
    std::string error;
    auto session = DemoSession::OpenPlayback(file.Path(), DemoMode::Play, error);
    ASSERT_NE(session, nullptr) << error << "\n" << file.Contents();
    EXPECT_EQ(session->Seed(), 2024u);
    ControlManager controls;
    BindPads(controls);
    uint32_t tick = 0;
    for (; !session->HasEnded(tick); tick++)
    {
        // This stops the test before recorded is indexed past its end.
        ASSERT_LT(tick, recorded.size()) << "the replay runs longer than the recording";
        // Live keyboard and pad events arrive every tick, and playback must override them in the
        // update.
        controls.OnKeyboard(KeysDown({ALLEGRO_KEY_LEFT, ALLEGRO_KEY_C})); // stray live input
        controls.OnJoystick(PadWithButton(11));
        session->BeforeControlUpdate(tick, controls);
        controls.Update();
        const TickObservation seen = Observe(controls);
        for (size_t i = 0; i < seen.controls.size(); i++)
            EXPECT_TRUE(SameControl(seen.controls[i], recorded[tick].controls[i]))
                << "tick " << tick << " control " << controls.GetControlName(static_cast<int32_t>(i)) << ": replay "
                << seen.controls[i] << ", live " << recorded[tick].controls[i];
        EXPECT_EQ(seen.mouseX, recorded[tick].mouseX) << "tick " << tick;
        EXPECT_EQ(seen.mouseY, recorded[tick].mouseY) << "tick " << tick;
    }
    // The replay ran exactly as many ticks as the live run.
    EXPECT_EQ(tick, live.size());
}
