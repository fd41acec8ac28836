// Frame animations: which frame a caller's tick shows, under both timings and
// every order of configuration.
#include "resources/TindleAnimation.h"

#include "resources/Bitmap.h"
#include "support/TestGlobals.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Bitmaps without textures: only their identity matters here.
struct Frames
{
    Bitmap bitmaps[4];
    Bitmap *operator[](int32_t i) { return &bitmaps[i]; }
};

constexpr int32_t kNone = -1;

struct Expect
{
    int32_t tick;
    int32_t index; // GetFrameIndexAt
    int32_t frame; // which of the four bitmaps GetFrameAt gives, or kNone
};

struct TimingCase
{
    const char *name;
    std::function<void(TindleAnimation &, Frames &)> configure;
    int32_t loopLength;
    std::vector<Expect> expected;
};

// Four frames, each showing its own bitmap.
void FourFramesEach(TindleAnimation &a, Frames &f)
{
    a.SetFrameCount(4);
    for (int32_t i = 0; i < 4; i++)
        a.SetFrame(i, f[i]);
}

const TimingCase kTimingCases[] = {
    {"FiveTicksPerFrame",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(5);
     },
     20,
     {{0, 0, 0}, {4, 0, 0}, {5, 1, 1}, {9, 1, 1}, {10, 2, 2}, {19, 3, 3}, {20, 0, 0}, {45, 1, 1}}},
    {"TicksPerFrameSetBeforeTheCount",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetTicksPerFrame(5);
         FourFramesEach(a, f);
     },
     20,
     {{4, 0, 0}, {5, 1, 1}, {19, 3, 3}, {20, 0, 0}}},
    {"ZeroTicksPerFrameActsAsOne",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(0);
     },
     4,
     {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {4, 0, 0}}},
    // The division is done in floating point and truncated: 7.5 ticks make a loop of 7.
    {"FractionalTicksPerFrame",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(3);
         for (int32_t i = 0; i < 3; i++)
             a.SetFrame(i, f[i]);
         a.SetTicksPerFrame(2.5f);
     },
     7,
     {{2, 0, 0}, {3, 1, 1}, {4, 1, 1}, {5, 2, 2}, {6, 2, 2}, {7, 0, 0}}},
    {"ManualDurationsTwoThreeFive",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(3);
         a.SetManualTiming(true);
         a.SetTimedFrame(0, f[0], 2);
         a.SetTimedFrame(1, f[1], 3);
         a.SetTimedFrame(2, f[2], 5);
     },
     10,
     {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {4, 1, 1}, {5, 2, 2}, {9, 2, 2}, {10, 0, 0}, {17, 2, 2}}},
    // Switching manual timing on makes every duration 1 but keeps the loop of 20:
    // past the four frames no frame is shown.
    {"ManualTimingSwitchedOnAfterTicksPerFrame",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(5);
         a.SetManualTiming(true);
     },
     20,
     {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, kNone}, {19, 4, kNone}, {20, 0, 0}}},
    {"TimedFramesAreIgnoredWithoutManualTiming",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(2);
         a.SetTicksPerFrame(5);
         a.SetTimedFrame(0, f[0], 3);
     },
     10,
     {{0, 0, kNone}, {5, 1, kNone}}},
    {"NegativeTicksShowNothing",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(5);
     },
     20,
     {{-1, 0, kNone}, {-20, 0, kNone}, {INT_MIN, 0, kNone}}},
    {"OutOfRangeFrameIndexesAreIgnored",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(2);
         a.SetFrame(2, f[2]);
         a.SetFrame(-1, f[3]);
         a.SetFrame(1, f[1]);
     },
     2,
     {{0, 0, kNone}, {1, 1, 1}}},
    // No frames left: the loop length stays as it was and every lookup finds none.
    {"FrameCountDroppedToZero",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(5);
         a.SetFrameCount(0);
     },
     20,
     {{0, 0, kNone}, {7, 1, kNone}}},
    {"ANewFrameCountEmptiesTheFrames",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetFrameCount(4);
     },
     4,
     {{0, 0, kNone}, {3, 3, kNone}}},
    // The durations keep their old size when the count grows under manual timing:
    // frames past them can be neither timed nor reached.
    {"FrameCountGrownUnderManualTiming",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(2);
         a.SetManualTiming(true);
         a.SetTimedFrame(0, f[0], 2);
         a.SetTimedFrame(1, f[1], 3);
         a.SetFrameCount(4);
         for (int32_t i = 0; i < 4; i++)
             a.SetFrame(i, f[i]);
         a.SetTimedFrame(3, f[0], 1);
     },
     4,
     {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 1, 1}}},
    // A loop shorter than a tick (no frames, or a tiny or negative ticks-per-frame)
    // holds frame 0 rather than dividing by zero.
    {"TinyTicksPerFrameHoldsTheFirstFrame",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(0.1f);
     },
     0,
     {{0, 0, 0}, {7, 0, 0}}},
    {"NegativeTicksPerFrameHoldsTheFirstFrame",
     [](TindleAnimation &a, Frames &f)
     {
         FourFramesEach(a, f);
         a.SetTicksPerFrame(-5);
     },
     -20,
     {{0, 0, 0}, {7, 0, 0}}},
    {"ZeroDurationsHoldTheFirstFrame",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(2);
         a.SetManualTiming(true);
         a.SetTimedFrame(0, f[0], 0);
         a.SetTimedFrame(1, f[1], 0);
     },
     0,
     {{0, 0, 0}, {5, 0, 0}}},
    // Durations whose sum passes what 32 bits hold: the loop stops at the largest length.
    {"HugeDurationsSaturateTheLoop",
     [](TindleAnimation &a, Frames &f)
     {
         a.SetFrameCount(2);
         a.SetManualTiming(true);
         a.SetTimedFrame(0, f[0], INT_MAX);
         a.SetTimedFrame(1, f[1], INT_MAX);
     },
     INT_MAX,
     {{0, 0, 0}, {INT_MAX - 1, 0, 0}, {INT_MAX, 0, 0}}},
};

void PrintTo(const TimingCase &c, std::ostream *out)
{
    *out << c.name;
}

class AnimationTiming : public LogBalancedTest, public testing::WithParamInterface<TimingCase>
{
};
} // namespace

TEST_P(AnimationTiming, TicksPickTheirFrames)
{
    const TimingCase &c = GetParam();
    TindleAnimation animation;
    Frames frames;
    c.configure(animation, frames);
    EXPECT_EQ(animation.GetLoopLength(), c.loopLength);
    for (const Expect &e : c.expected)
    {
        EXPECT_EQ(animation.GetFrameIndexAt(e.tick), e.index) << "tick " << e.tick;
        Bitmap *expected = e.frame == kNone ? nullptr : frames[e.frame];
        EXPECT_EQ(animation.GetFrameAt(e.tick), expected) << "tick " << e.tick;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationTiming, testing::ValuesIn(kTimingCases),
                         [](const testing::TestParamInfo<TimingCase> &info) { return std::string(info.param.name); });

using AnimationFrames = LogBalancedTest;

TEST_F(AnimationFrames, FramesByIndexAndTheTypeCode)
{
    TindleAnimation animation;
    EXPECT_EQ(animation.GetType(), 101);
    EXPECT_EQ(animation.GetFrameCount(), 0);
    EXPECT_EQ(animation.GetLoopLength(), 1);
    EXPECT_EQ(animation.GetFrame(0), nullptr);
    Frames frames;
    FourFramesEach(animation, frames);
    EXPECT_EQ(animation.GetFrameCount(), 4);
    EXPECT_EQ(animation.GetFrame(3), frames[3]);
    EXPECT_EQ(animation.GetFrame(4), nullptr);
    EXPECT_EQ(animation.GetFrame(-1), nullptr);
    animation.SetFrameCount(-3);
    EXPECT_EQ(animation.GetFrameCount(), 0);
    EXPECT_EQ(animation.GetFrame(0), nullptr);
}

// Storing a frame logs the bitmap it got; an index past the frames logs nothing.
TEST_F(AnimationFrames, SettingAFrameLogsTheBitmapAndAnIgnoredIndexLogsNothing)
{
    TindleAnimation animation;
    animation.SetFrameCount(2);
    Frames frames;
    char text[64];
    std::snprintf(text, sizeof text, "  Was %p\n", static_cast<void *>(frames[1]));
    DebugPushPrint(true, "%s", "");
    // Inside one enabled block a line is indented by one space per enabled entry.
    const std::string expected = std::string(static_cast<size_t>(DebugGetIndentDepth()), ' ') + text;
    const std::string logged = CaptureStderrOf([&] { animation.SetFrame(1, frames[1]); });
    const std::string ignored = CaptureStderrOf(
        [&]
        {
            animation.SetFrame(2, frames[2]);
            animation.SetFrame(-1, frames[2]);
        });
    DebugPopPrint("%s", "");
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(ignored, "");
    EXPECT_EQ(animation.GetFrame(1), frames[1]);

    // With the log off nothing shows.
    DebugPushPrint(false, "%s", "");
    EXPECT_EQ(CaptureStderrOf([&] { animation.SetFrame(0, frames[0]); }), "");
    DebugPopPrint("%s", "");
}
