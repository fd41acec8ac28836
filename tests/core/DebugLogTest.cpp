// The diagnostic log: exact output and indentation of nested blocks, disabled
// entries, debug categories, and what happens before the options exist.
#include "core/DebugLog.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{
class DebugLogTest : public LogBalancedTest
{
  protected:
    void SetUp() override
    {
        // The base fixture's setup runs first; an ASSERT failing here skips the test body, so no
        // test starts with a stack or indentation left over from an earlier one.
        LogBalancedTest::SetUp();
        // Every test here reasons from an empty stack.
        ASSERT_EQ(DebugGetStackDepth(), 0);
        ASSERT_EQ(DebugGetIndentDepth(), 0);
    }
};
} // namespace

// With nothing pushed, no entry is enabled, so plain DebugPrint stays hidden while DebugForcePrint
// always reaches stderr. A pop on the empty stack prints nothing and leaves both depths at 0.
TEST_F(DebugLogTest, BeforeAnyPushOnlyForcedLinesPrintAndWithoutIndentation)
{
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPrint("hidden %i\n", 1);
            DebugForcePrint("forced %i\n", 2);
            // The pop message is not printed, because there is no enabled entry for it to close.
            DebugPopPrint("pop of an empty stack\n");
            DebugPrint("still hidden\n");
        });
    // Only the forced line appears, and it has no leading space because the indentation depth is
    // 0.
    EXPECT_EQ(out, "forced 2\n");
    EXPECT_EQ(DebugGetStackDepth(), 0) << "popping an empty stack does nothing";
    EXPECT_EQ(DebugGetIndentDepth(), 0);
}

// Each enabled push prints its heading at the current indentation and then adds one space for
// later lines. A pop removes that level before printing, so each closing line lines up with its
// heading.
TEST_F(DebugLogTest, NestedEnabledBlocksIndentTheirInnerLines)
{
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPushPrint(true, "[Outer] Begin\n");
            DebugPushPrint(true, "[Inner] Begin\n");
            DebugPrint("line\n");
            // Forced lines get the same indentation as ordinary ones.
            DebugForcePrint("forced\n");
            DebugPopPrint("[Inner] Done\n");
            // After the inner pop only the outer block is open, so this line gets one space.
            DebugPrint("between\n");
            DebugPopPrint("[Outer] Done\n");
        });
    EXPECT_EQ(out, "[Outer] Begin\n"
                   " [Inner] Begin\n"
                   "  line\n"
                   "  forced\n"
                   " [Inner] Done\n"
                   " between\n"
                   "[Outer] Done\n");
}

// A disabled push adds a stack entry but no indentation, and it hides its heading, its lines and
// its closing message. Forced lines still print. An enabled block nested inside it prints with no
// indentation, because the disabled entry added none.
TEST_F(DebugLogTest, DisabledEntryAddsNoIndentationAndHidesItsLines)
{
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPushPrint(false, "hidden heading\n");
            EXPECT_EQ(DebugGetIndentDepth(), 0);
            DebugPrint("hidden line\n");
            DebugForcePrint("forced\n");
            // An enabled entry inside a disabled one prints, so visibility is decided by the
            // innermost entry alone.
            DebugPushPrint(true, "inner\n");
            DebugPrint("inner line\n");
            DebugPopPrint("inner done\n");
            // Once the inner block is popped, the disabled entry is innermost again and this line
            // is hidden.
            DebugPrint("hidden again\n");
            DebugPopPrint("hidden closing\n");
            // The stack is empty again, and as in the first test plain prints stay hidden.
            DebugPrint("nothing after both pops\n");
        });
    EXPECT_EQ(out, "forced\n"
                   "inner\n"
                   " inner line\n"
                   "inner done\n");
}

// This is the reverse nesting. A adds one space and the disabled entry adds none, so the forced
// line and B print at one space and x at two. Once the disabled entry is popped, y prints again
// under A.
TEST_F(DebugLogTest, DisabledBlockNestedInAnEnabledOne)
{
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPushPrint(true, "A\n");
            DebugPushPrint(false, "no\n");
            DebugPrint("no\n");
            DebugForcePrint("forced\n");
            DebugPushPrint(true, "B\n");
            DebugPrint("x\n");
            DebugPopPrint("b\n");
            DebugPopPrint("no\n");
            DebugPrint("y\n");
            DebugPopPrint("a\n");
        });
    EXPECT_EQ(out, "A\n"
                   " forced\n"
                   " B\n"
                   "  x\n"
                   " b\n"
                   " y\n"
                   "a\n");
}

// Arguments are formatted printf-style, and no call adds a line end. Three calls therefore make a
// single line, ended only by the '\n' in the last format.
TEST_F(DebugLogTest, FormatsArgumentsAndAddsNoLineEnds)
{
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPushPrint(true, "[%s] %i %.1f", "Load", 3, 1.5);
            // The percent sign arrives as an argument, not in the format, so it prints as is.
            DebugPrint("%s|", "100%");
            DebugPopPrint("%c\n", '!');
        });
    EXPECT_EQ(out, "[Load] 3 1.5 100%|!\n");
}

// A null format prints nothing, yet the push still counts as an enabled entry with one level of
// indentation, and the pop still removes it.
TEST_F(DebugLogTest, NullFormatsPrintNothingButStillPushAndPop)
{
    const char *none = nullptr;
    const std::string out = CaptureStderrOf(
        [none]
        {
            DebugPushPrint(true, none);
            EXPECT_EQ(DebugGetStackDepth(), 1);
            EXPECT_EQ(DebugGetIndentDepth(), 1);
            DebugPrint(none);
            DebugForcePrint(none);
            DebugPopPrint(none);
        });
    EXPECT_EQ(out, "");
    EXPECT_EQ(DebugGetStackDepth(), 0);
}

// ---- Debug categories ------------------------------------------------------------

struct CategoryCase
{
    // This becomes the generated test's name through the name generator in
    // INSTANTIATE_TEST_SUITE_P.
    const char *label;
    const char *category;
    std::optional<bool> defined; // a boolean option defined by a script, if any
    // This says whether the heading, body and closing line of the block are expected on stderr.
    bool prints;
};

class DebugCategoryTest : public DebugLogTest, public testing::WithParamInterface<CategoryCase>
{
};

// DebugPushPrintS looks the category up as a boolean option and pushes an entry enabled by that
// value. The entry is pushed even when it is off, so the pop below always has an entry to remove.
TEST_P(DebugCategoryTest, PushesTheCategoryFlag)
{
    const CategoryCase &c = GetParam();
    ScopedOptions options;
    // Only cases with a value define the option; the others test names the script never defined.
    if (c.defined)
        options.DefineBool(c.category, *c.defined);
    const std::string out = CaptureStderrOf(
        [&]
        {
            DebugPushPrintS(c.category, "[Block %i] Begin\n", 7);
            EXPECT_EQ(DebugGetStackDepth(), 1) << "the category is pushed even when it is off";
            DebugPrint("inside\n");
            DebugPopPrint("[Block] Done\n");
        });
    EXPECT_EQ(out, c.prints ? "[Block 7] Begin\n inside\n[Block] Done\n" : "");
}

// "TRUE" prints even when an option of that name is defined false, while lowercase "true" is
// looked up like any other name. An undefined name, an integer option and a built-in boolean that
// is off all hide the block.
INSTANTIATE_TEST_SUITE_P(Categories, DebugCategoryTest,
                         testing::Values(CategoryCase{"TrueAlwaysPrints", "TRUE", std::nullopt, true},
                                         CategoryCase{"TrueEvenWhenDefinedFalse", "TRUE", false, true},
                                         CategoryCase{"LowercaseTrueIsAName", "true", std::nullopt, false},
                                         CategoryCase{"UndefinedNeverPrints", "Debug_NobodyDefinedThis", std::nullopt,
                                                      false},
                                         CategoryCase{"DefinedTrue", "Debug_MainLoop", true, true},
                                         CategoryCase{"DefinedFalse", "Debug_MainLoop", false, false},
                                         CategoryCase{"IntegerOptionReadsFalse", "WinSizeX", std::nullopt, false},
                                         CategoryCase{"BuiltinBooleanOff", "ShowLoadDebug", std::nullopt, false}),
                         [](const testing::TestParamInfo<CategoryCase> &info)
                         { return std::string(info.param.label); });

// The option is read at each push, not remembered. The first block, pushed while the option is
// false, stays hidden; the second, pushed after it is set true, prints.
TEST_F(DebugLogTest, CategoryIsReadAtEachPush)
{
    ScopedOptions options;
    options.DefineBool("Debug_GameGear", false);
    const std::string out = CaptureStderrOf(
        [&]
        {
            DebugPushPrintS("Debug_GameGear", "first\n");
            DebugPopPrint("first done\n");
            // Changing the option between the blocks affects only pushes that come later.
            options->SetOptionBool("Debug_GameGear", true);
            DebugPushPrintS("Debug_GameGear", "second\n");
            DebugPopPrint("second done\n");
        });
    EXPECT_EQ(out, "second\nsecond done\n");
}

// A category that is on nests exactly like DebugPushPrint(true, ...): the outer heading has no
// indent, the category heading one space and its line two.
TEST_F(DebugLogTest, CategoryNestsLikeAFixedFlag)
{
    ScopedOptions options;
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPushPrint(true, "outer\n");
            DebugPushPrintS("TRUE", "category\n");
            DebugPrint("line\n");
            DebugPopPrint("category done\n");
            DebugPopPrint("outer done\n");
        });
    EXPECT_EQ(out, "outer\n category\n  line\n category done\nouter done\n");
}

// Unlike DebugPushPrint with a null format, which still pushes, a null category name or a null
// format here pushes nothing. That is why no pops follow.
TEST_F(DebugLogTest, CategoryPushWithNullNameOrFormatDoesNothing)
{
    ScopedOptions options;
    const char *none = nullptr;
    const std::string out = CaptureStderrOf(
        [none]
        {
            DebugPushPrintS(none, "heading\n");
            DebugPushPrintS("TRUE", none);
        });
    EXPECT_EQ(out, "");
    EXPECT_EQ(DebugGetStackDepth(), 0);
}

// With no options at all, a category push is skipped entirely: it prints no heading and adds no
// entry or indentation. The enabled outer block is unaffected, and its line gets one space.
TEST_F(DebugLogTest, CategoryPushBeforeTheOptionsExistDoesNothingAtAll)
{
    ScopedNoOptions noOptions;
    const std::string out = CaptureStderrOf(
        []
        {
            DebugPushPrint(true, "outer\n");
            DebugPushPrintS("TRUE", "category\n");
            EXPECT_EQ(DebugGetStackDepth(), 1) << "nothing was pushed";
            EXPECT_EQ(DebugGetIndentDepth(), 1);
            DebugPrint("line\n");
            DebugPopPrint("outer done\n");
        });
    EXPECT_EQ(out, "outer\n line\nouter done\n");
}
