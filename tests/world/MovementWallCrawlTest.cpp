// RunWallCrawl traced step by step: around the outside of a solid block (the
// corner turns) and around the inside of a room (the turns into a wall ahead),
// both ways round.
#include "world/AsciiWorld.h"
#include "world/Movement.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Art = std::vector<std::string>;

struct Stop
{
    float left, top;
    int side;
};

// A 2x2 block at columns 4-5, rows 4-5.
const Art kBlock = {
    "............", //
    "............", //
    "............", //
    "............", //
    "....##......", //
    "....##......", //
    "............", //
    "............", //
    "............", //
    "............", //
    "............", //
    "............", //
};

// A room whose free inside is columns 1-6, rows 1-6.
const Art kRoom = {
    "########", //
    "#......#", //
    "#......#", //
    "#......#", //
    "#......#", //
    "#......#", //
    "#......#", //
    "########", //
};

HitboxRect Crawler(float left, float top, float side)
{
    HitboxRect box = AsciiWorld::MakeBox(left, top, 1, 1);
    box.z = side;
    return box;
}

// Takes one step at a time and compares every stop; then the same number of
// steps in one call must end at the last stop.
void ExpectCrawl(const Art &art, const HitboxRect &start, int direction, const std::vector<Stop> &stops)
{
    AsciiWorld world(art);
    HitboxRect box = start;
    for (size_t i = 0; i < stops.size(); i++)
    {
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        RunWallCrawl(direction, box);
        EXPECT_EQ(box.left, stops[i].left);
        EXPECT_EQ(box.top, stops[i].top);
        EXPECT_EQ(box.z, static_cast<float>(stops[i].side));
        EXPECT_EQ(box.right - box.left, 1.0f);
        EXPECT_EQ(box.bottom - box.top, 1.0f);
        EXPECT_EQ(box.x, box.left);
        EXPECT_EQ(box.y, box.top);
    }
    HitboxRect once = start;
    RunWallCrawl(direction * static_cast<int32_t>(stops.size()), once);
    EXPECT_EQ(once.left, box.left);
    EXPECT_EQ(once.top, box.top);
    EXPECT_EQ(once.z, box.z);
}

// Right and below are sensed two pixels out, so the crawler keeps a one-pixel
// gap on those sides of the wall and turns with moves of two.
TEST(RunWallCrawl, PositiveStepsCircleABlockClockwise)
{
    ExpectCrawl(
        kBlock, Crawler(5, 3, 0), +1,
        {{6, 3, 0}, {6, 5, 1}, {6, 6, 1}, {5, 6, 3}, {4, 6, 3}, {3, 6, 3}, {3, 5, 2}, {3, 4, 2}, {3, 3, 2}, {5, 3, 0}});
}

TEST(RunWallCrawl, NegativeStepsCircleABlockCounterclockwise)
{
    ExpectCrawl(
        kBlock, Crawler(4, 3, 0), -1,
        {{3, 3, 0}, {3, 5, 2}, {3, 6, 2}, {5, 6, 3}, {6, 6, 3}, {6, 5, 1}, {6, 4, 1}, {6, 3, 1}, {5, 3, 0}, {4, 3, 0}});
}

// Into a corner a step only turns to the wall ahead, without moving.
TEST(RunWallCrawl, PositiveStepsRoundTheInsideOfARoom)
{
    ExpectCrawl(kRoom, Crawler(1, 5, 0), +1,
                {{2, 5, 0}, {3, 5, 0}, {4, 5, 0}, {5, 5, 0}, {5, 5, 2}, {5, 4, 2}, {5, 3, 2},
                 {5, 2, 2}, {5, 1, 2}, {5, 1, 3}, {4, 1, 3}, {3, 1, 3}, {2, 1, 3}, {1, 1, 3},
                 {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 5, 0}});
}

TEST(RunWallCrawl, NegativeStepsRoundTheInsideOfARoom)
{
    ExpectCrawl(kRoom, Crawler(5, 5, 0), -1,
                {{4, 5, 0}, {3, 5, 0}, {2, 5, 0}, {1, 5, 0}, {1, 5, 1}, {1, 4, 1}, {1, 3, 1},
                 {1, 2, 1}, {1, 1, 1}, {1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {4, 1, 3}, {5, 1, 3},
                 {5, 1, 2}, {5, 2, 2}, {5, 3, 2}, {5, 4, 2}, {5, 5, 2}, {5, 5, 0}});
}

TEST(RunWallCrawl, AnUnknownSideCrawlsAsSideTwo)
{
    // Beside the block's left face; the side only changes at a turn.
    for (const float side : {7.0f, -1.0f, 2.0f})
    {
        SCOPED_TRACE(testing::Message() << "side " << side);
        ExpectCrawl(kBlock, Crawler(3, 5, side), +1,
                    {{3, 4, static_cast<int>(side)}, {3, 3, static_cast<int>(side)}, {5, 3, 0}});
        ExpectCrawl(kBlock, Crawler(3, 5, side), -1, {{3, 6, static_cast<int>(side)}, {5, 6, 3}});
    }
}

TEST(RunWallCrawl, ZeroStepsDoNothingAndSwitchesAreLeftAlone)
{
    AsciiWorld world(kBlock);
    for (const float side : {0.0f, 1.0f, 7.0f})
    {
        const HitboxRect start = Crawler(3, 5, side);
        HitboxRect box = start;
        RunWallCrawl(0, box);
        EXPECT_EQ(box.left, start.left);
        EXPECT_EQ(box.top, start.top);
        EXPECT_EQ(box.z, start.z);
    }

    gMovementSwitches = {true, true, true, true};
    HitboxRect box = Crawler(5, 3, 0);
    RunWallCrawl(10, box);
    EXPECT_EQ(box.left, 5.0f); // a full loop, as without switches
    EXPECT_EQ(box.top, 3.0f);
    EXPECT_TRUE(gMovementSwitches.allowBotSlopes && gMovementSwitches.allowTopSlopes &&
                gMovementSwitches.allowAirWalk && gMovementSwitches.ladderTopsSolid);
}
} // namespace

// A script's step count is cut to 1024 passes, with a warning, wherever it came
// from: the crawl ends where 1024 steps end.
TEST(RunWallCrawl, AHugeStepCountIsCutShortWithAWarning)
{
    AsciiWorld world(kRoom);
    struct Case
    {
        int32_t steps;
        int32_t sameAs;
        const char *warning;
    };
    const Case cases[] = {
        {1024, 1024, ""},
        {1025, 1024, "Wall crawl cut short at 1024 passes\n"},
        {INT32_MAX, 1024, "Wall crawl cut short at 1024 passes\n"},
        {-1024, -1024, ""},
        {INT32_MIN, -1024, "Wall crawl cut short at 1024 passes\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "steps " << c.steps);
        HitboxRect expected = Crawler(1, 5, 0);
        testing::internal::CaptureStderr();
        RunWallCrawl(c.sameAs, expected);
        testing::internal::GetCapturedStderr();
        HitboxRect box = Crawler(1, 5, 0);
        testing::internal::CaptureStderr();
        RunWallCrawl(c.steps, box);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        EXPECT_EQ(box.left, expected.left);
        EXPECT_EQ(box.top, expected.top);
        EXPECT_EQ(box.z, expected.z);
    }
}
