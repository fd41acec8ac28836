// The span tests and the side tests movers sense the world with: which exact
// pixels each one reads, including the walls at the level's edges.
#include "world/AsciiWorld.h"
#include "world/Movement.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Two solid pixels, a door pixel and the floor; columns and rows are counted
// from 0 at the top left.
const std::vector<std::string> kSpanArt = {
    "........", // 0
    "...#....", // 1
    "........", // 2
    "......+.", // 3
    "........", // 4
    "########", // 5
};

struct SpanCase
{
    const char *what;
    bool (*test)(int32_t, int32_t, int32_t);
    int32_t line, from, to;
    bool expected;
};

TEST(MovementSpans, ReadHalfOpenSpansOfTheMaskEntitiesAndLevelEdge)
{
    AsciiWorld world(kSpanArt);
    const SpanCase cases[] = {
        {"column above the pixel", IsColumnClear, 3, 0, 1, true},
        {"column reaching the pixel", IsColumnClear, 3, 0, 2, false},
        {"column starting below it", IsColumnClear, 3, 2, 5, true},
        {"column ending on the floor", IsColumnClear, 3, 2, 6, false},
        {"empty column", IsColumnClear, 3, 1, 1, true},
        {"reversed column", IsColumnClear, 3, 2, 1, true},
        {"column through a door", IsColumnClear, 6, 0, 4, false},
        {"column beyond the left edge", IsColumnClear, -1, 0, 1, false},
        {"column beyond the right edge", IsColumnClear, 8, 0, 1, false},
        {"row left of the pixel", IsRowClear, 1, 0, 3, true},
        {"row reaching the pixel", IsRowClear, 1, 0, 4, false},
        {"row right of the pixel", IsRowClear, 1, 4, 8, true},
        {"row running off the edge", IsRowClear, 0, 4, 9, false},
        {"row above the level", IsRowClear, -1, 0, 1, false},
        {"empty row", IsRowClear, 1, 3, 3, true},
        {"row touched at the pixel", IsRowTouched, 1, 3, 4, true},
        {"row touched by a door", IsRowTouched, 3, 0, 7, true},
        {"row not touched", IsRowTouched, 2, 0, 8, false},
        {"empty row not touched", IsRowTouched, 1, 4, 4, false},
    };
    for (const SpanCase &c : cases)
        EXPECT_EQ(c.test(c.line, c.from, c.to), c.expected) << c.what;
}

TEST(MovementSpans, WithoutALevelEverythingIsBlocked)
{
    AsciiWorld world({"...."});
    world.Map().SetLevel(nullptr);
    EXPECT_FALSE(IsColumnClear(1, 0, 1));
    EXPECT_TRUE(IsColumnClear(1, 0, 0)); // an empty span asks nothing
    EXPECT_TRUE(IsRowTouched(0, 0, 1));
}

// The five side tests of a box covering columns 2-3 and rows 2-3 in an open
// field, against one solid pixel at a time.
struct SidePixelCase
{
    const char *where;
    int32_t x, y;
    bool left, right, above, below, grounded;
};

TEST(MovementSides, EachTestReadsItsOwnColumnOrRow)
{
    const SidePixelCase cases[] = {
        {"first column left", 1, 2, true, false, false, false, false},
        {"second column left", 0, 3, false, false, false, false, false},
        {"first column right", 4, 2, false, false, false, false, false},
        {"second column right", 5, 3, false, true, false, false, false},
        {"first row above", 3, 1, false, false, true, false, false},
        {"second row above", 2, 0, false, false, false, false, false},
        {"first row below", 3, 4, false, false, false, false, true},
        {"second row below", 2, 5, false, false, false, true, false},
        {"corner below right", 4, 4, false, false, false, false, false},
        {"corner above left", 1, 1, false, false, false, false, false},
    };
    for (const SidePixelCase &c : cases)
    {
        std::vector<std::string> art(8, std::string(8, '.'));
        art[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = '#';
        AsciiWorld world(art);
        const HitboxRect box = AsciiWorld::MakeBox(2, 2, 2, 2);
        EXPECT_EQ(IsBlockedLeft(box), c.left) << c.where;
        EXPECT_EQ(IsBlockedRight(box), c.right) << c.where;
        EXPECT_EQ(IsBlockedAbove(box), c.above) << c.where;
        EXPECT_EQ(IsBlockedBelow(box), c.below) << c.where;
        EXPECT_EQ(IsGrounded(box), c.grounded) << c.where;
    }
}

TEST(MovementSides, FractionalEdgesTruncateTowardZero)
{
    // Open field; the level's edges are walls at column -1 and row -1.
    AsciiWorld world(std::vector<std::string>(8, std::string(8, '.')));

    // trunc(0.5 - 1) is column 0, inside the level, not the wall at -1.
    const HitboxRect nearEdge = AsciiWorld::MakeBox(0.5f, 0.5f, 2, 2);
    EXPECT_FALSE(IsBlockedLeft(nearEdge));
    EXPECT_FALSE(IsBlockedAbove(nearEdge));
    const HitboxRect onEdge = AsciiWorld::MakeBox(0.0f, 0.0f, 2, 2);
    EXPECT_TRUE(IsBlockedLeft(onEdge));
    EXPECT_TRUE(IsBlockedAbove(onEdge));

    // right = 5.9: the second column out is trunc(6.9) = 6, the wall at 8 is
    // reached only from right = 7.
    EXPECT_FALSE(IsBlockedRight(AsciiWorld::MakeBox(3.9f, 0, 2, 2)));
    EXPECT_TRUE(IsBlockedRight(AsciiWorld::MakeBox(5.0f, 0, 2, 2)));
    EXPECT_FALSE(IsBlockedBelow(AsciiWorld::MakeBox(0, 4.9f, 2, 2)));
    EXPECT_TRUE(IsBlockedBelow(AsciiWorld::MakeBox(0, 5.0f, 2, 2)));
    // Standing on the bottom edge of the level: the row below is the wall.
    EXPECT_TRUE(IsGrounded(AsciiWorld::MakeBox(0, 6.0f, 2, 2)));
    EXPECT_FALSE(IsGrounded(AsciiWorld::MakeBox(0, 5.9f, 2, 2)));
}

TEST(MovementSides, PixelTruncationIsTowardZeroAndSaturates)
{
    EXPECT_EQ(TruncToPixel(2.9), 2);
    EXPECT_EQ(TruncToPixel(-2.9), -2);
    EXPECT_EQ(TruncToPixel(-0.5), 0);
    // Far outside any level the value is clamped instead of overflowing.
    EXPECT_EQ(TruncToPixel(1e12), 1 << 30);
    EXPECT_EQ(TruncToPixel(-1e12), -(1 << 30));
    EXPECT_EQ(TruncToPixel(std::numeric_limits<double>::quiet_NaN()), 0);
}
} // namespace
