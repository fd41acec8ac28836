// The binding texts of control rebinding, with the exact log line each one writes.
#include "platform/BindingParser.h"

#include "platform/ControlTestSupport.h"
#include "support/TestGlobals.h"

#include <gtest/gtest.h>
#include <string>

// One row of the table below: the label becomes the generated test's name, the text goes to
// ParseBinding unchanged (it may be null), and log is the whole of what the parse writes to
// stderr, so an empty string means it stayed silent.
struct BindingCase
{
    const char *label;
    const char *text;
    int32_t joystick; // the only part a text can set; -1 for an empty binding
    const char *log;
};

// Each row of the table runs as a separate test named by its label.
class BindingParserTest : public LogBalancedTest, public testing::WithParamInterface<BindingCase>
{
};

TEST_P(BindingParserTest, ParsesTheTextAndLogsWhatItDid)
{
    const BindingCase &c = GetParam();
    // Every part starts at a non-empty value, so the check below proves that ParseBinding returns
    // a whole new binding and that nothing is kept from what was there before.
    ControlBinding binding{1, 2, 3};
    // Only the parse runs inside the capture, so the log holds its lines alone.
    const std::string log = CaptureStderrOf([&] { binding = ParseBinding(c.text); });
    // Only the joystick part can differ between rows. Key and mouse always come back -1, whatever
    // the text.
    EXPECT_EQ(binding, (ControlBinding{-1, -1, c.joystick})) << "key and mouse parts are always dropped";
    EXPECT_EQ(log, c.log);
}

// Stick rows read single characters at fixed places. For JOYSTK_2_0_N that is stick 2, axis 0,
// negative, giving 100 + 20 + 0 + 0 = 120. For JOYSTKa1b2cP it is stick 1, axis 2, P, giving 100 +
// 10 + 4 + 1 = 115, because the separators are never checked. JOYBTN123 gives 12, so at most two
// digits are read. Any letter but an upper-case P counts as N, so JOYSTK_1_1_X gives 112. A text
// one character short of the letter, such as JOYSTK_1_1_, is rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, BindingParserTest,
    testing::Values(
        BindingCase{"Null", "NULL", -1, ""}, BindingCase{"NullPointer", nullptr, -1, ""},
        BindingCase{"KeyText", "KEY_Z", -1, ""}, BindingCase{"MouseText", "MOS1", -1, ""},
        BindingCase{"ButtonZero", "JOYBTN0", 0, "Set joystick button to 0\n"},
        BindingCase{"ButtonOneDigit", "JOYBTN7", 7, "Set joystick button to 7\n"},
        BindingCase{"ButtonTwoDigits", "JOYBTN12", 12, "Set joystick button to 12\n"},
        BindingCase{"ButtonExtraDigitsIgnored", "JOYBTN123", 12, "Set joystick button to 12\n"},
        BindingCase{"ButtonAlone", "JOYBTN", -1, "Warning, type JOYBTN is not a valid Joystick type.\n"},
        BindingCase{"StickPositive", "JOYSTK_0_1_P", 103, "Successfully bound JOYSTK_0_1_P to 103\n"},
        BindingCase{"StickNegative", "JOYSTK_2_0_N", 120, "Successfully bound JOYSTK_2_0_N to 120\n"},
        BindingCase{"StickSeparatorsAreFree", "JOYSTKa1b2cP", 115, "Successfully bound JOYSTKa1b2cP to 115\n"},
        BindingCase{"StickTrailingTextIgnored", "JOYSTK_1_0_Pxyz", 111, "Successfully bound JOYSTK_1_0_Pxyz to 111\n"},
        BindingCase{"StickOtherLetterMeansNegative", "JOYSTK_1_1_X", 112,
                    "Warning, type JOYSTK_1_1_X should be P or N, assuming N for now.\n"},
        BindingCase{"StickLowercaseLetter", "JOYSTK_0_0_p", 100,
                    "Warning, type JOYSTK_0_0_p should be P or N, assuming N for now.\n"},
        BindingCase{"StickTooShort", "JOYSTK_1_1_", -1, "Warning, type JOYSTK_1_1_ is not a valid Joystick type.\n"},
        BindingCase{"OtherJoystickType", "JOYPAD3", -1, "Warning, type JOYPAD3 is not a valid Joystick type.\n"},
        BindingCase{"Unresolvable", "BANANA", -1, "Warning, could not resolve control type BANANA\n"},
        BindingCase{"Empty", "", -1, "Warning, could not resolve control type \n"},
        BindingCase{"LowercaseNull", "null", -1, "Warning, could not resolve control type null\n"},
        // Texts come from scripts: a percent sign is printed, never interpreted.
        BindingCase{"PercentInText", "%s%n", -1, "Warning, could not resolve control type %s%n\n"}),
    [](const testing::TestParamInfo<BindingCase> &info) { return std::string(info.param.label); });

TEST(BindingParserIndentTest, LogLinesFollowTheCurrentIndentation)
{
    // The lines are written whatever the debug categories, inside the caller's block.
    const std::string log = CaptureStderrOf(
        []
        {
            // A disabled push prints nothing and adds no indent level, which is why "[Rebind]
            // Begin" comes out with no leading space.
            DebugPushPrint(false, "[Config] Begin\n");
            DebugPushPrint(true, "[Rebind] Begin\n");
            // Writes at one space of indent, the depth of the one enabled push.
            ParseBinding("JOYBTN4");
            DebugPopPrint("[Rebind] Done\n");
            // The pop of the disabled block prints nothing either.
            DebugPopPrint("[Config] Done\n");
        });
    EXPECT_EQ(log, "[Rebind] Begin\n Set joystick button to 4\n[Rebind] Done\n");
}
