// RunMove against small drawn levels: walls, steps, ledges, slopes, ceilings,
// ladder tops, the fraction carry and the pass limit, with exact positions.
#include "world/MovementTestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Art = std::vector<std::string>;

struct MoveCase
{
    const char *what;
    Art art;
    MovementSwitches switches;
    double dx, dy;
    float left, top; // where the box marked 'B' ends
};

void RunMoveCases(const std::vector<MoveCase> &cases, uint32_t chunkSize = 0)
{
    for (const MoveCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        AsciiWorld world(c.art, chunkSize);
        const HitboxRect start = world.BoxOf('B');
        HitboxRect box = start;
        EXPECT_EQ(MoveWith(box, c.dx, c.dy, c.switches), "");
        ExpectBoxAt(start, box, c.left, c.top);
    }
}

TEST(RunMove, WallFaceAtTruncatedRightStopsTheBoxButNotTheCount)
{
    // A wall at column 6 and the level's edge left of column 0, on a floor; a
    // box 2 wide and 2 high.
    const Art art = {
        "......#...",
        "......#...",
        "##########",
    };
    struct WallCase
    {
        float left;
        double dx;
        float expectedLeft;
    };
    const WallCase cases[] = {
        {1.0f, 10, 4.0f}, // stops once trunc(right) reaches the wall's column
        {1.5f, 10, 4.5f}, // right = 6.5 already has the wall at trunc(right)
        {4.0f, 10, 4.0f},  {4.5f, 10, 4.5f},
        {4.0f, 49, 4.0f},                     // pressed into the wall, the count still runs out: no warning
        {3.0f, -10, 0.0f}, {2.5f, -10, 0.5f}, // leftward the probe is trunc(left) - 1: column -1 from 0.5
        {0.5f, -10, 0.5f},
    };
    for (const WallCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " dx " << c.dx);
        AsciiWorld world(art);
        const HitboxRect start = AsciiWorld::MakeBox(c.left, 0.0f, 2.0f, 2.0f);
        HitboxRect box = start;
        EXPECT_EQ(MoveWith(box, c.dx, 0), "");
        ExpectBoxAt(start, box, c.expectedLeft, 0.0f);
    }
}

// Flat ground, then stairs of one pixel per column from column 7.
const Art kStairs = {
    "............", //
    "............", //
    "............", //
    "............", //
    "............", //
    ".BB.......##", // 5
    ".BB......###", //
    ".BB.....####", //
    ".BB....#####", // 8
    "############", //
};

TEST(RunMove, BotSlopesClimbOnePixelStepsOnly)
{
    const Art twoPixelStep = {
        "............", //
        "............", //
        "............", //
        "............", //
        "............", //
        ".BB.........", //
        ".BB.........", //
        ".BB....#####", //
        ".BB....#####", //
        "############", //
    };
    Art ceiling = kStairs;
    ceiling[3] = "############";

    const std::vector<MoveCase> cases = {
        {"one-pixel stairs: one pixel up per pixel across", kStairs, kBotSlopes, 8, 0, 9, 1},
        {"no slope switch: the first stair is a wall", kStairs, kNoSwitches, 8, 0, 5, 5},
        {"a two-pixel step is a wall", twoPixelStep, kBotSlopes, 8, 0, 5, 5},
        {"a ceiling over the box's head ends the climb", ceiling, kBotSlopes, 8, 0, 6, 4},
    };
    RunMoveCases(cases);
    // The same across chunk edges.
    RunMoveCases(cases, 4);
}

TEST(RunMove, ClimbingCostsNoVerticalBudget)
{
    Art art = kStairs;
    for (std::string &row : art)
        for (char &cell : row)
            if (cell == 'B')
                cell = '.';
    AsciiWorld world(art);
    const HitboxRect start = AsciiWorld::MakeBox(5, 5, 2, 4); // touching the first stair
    // Jumping up three pixels while walking up the stairs: the first pass also
    // climbs the stair, so the box rises four.
    HitboxRect box = start;
    EXPECT_EQ(MoveWith(box, 3, -3, kBotSlopes), "");
    ExpectBoxAt(start, box, 8, 1);

    HitboxRect jumpOnly = start;
    EXPECT_EQ(MoveWith(jumpOnly, 0, -3, kBotSlopes), "");
    ExpectBoxAt(start, jumpOnly, 5, 2);
}

// A box 3 wide at the end of a ledge; the floor beyond lies drop pixels below
// the ledge's top, either solid to the bottom or one pixel thin.
Art Ledge(int drop, bool thick)
{
    Art art = {
        "..........", //
        ".BBB......", //
        ".BBB......", //
        "####......", // 3: the ledge
        "..........", //
        "..........", //
        "..........", //
        "..........", //
    };
    for (size_t y = 3 + static_cast<size_t>(drop); y < art.size(); y++)
    {
        for (size_t x = 4; x < art[y].size(); x++)
            art[y][x] = '#';
        if (!thick)
            break;
    }
    return art;
}

TEST(RunMove, LedgesNeedAirWalkOrGroundWithinWidthMinusOne)
{
    // One pixel of travel: off the ledge or not.
    RunMoveCases({
        {"flat floor ahead", Ledge(0, true), kNoSwitches, 1, 0, 2, 1},
        {"no switch: a one-pixel drop stops it", Ledge(1, true), kNoSwitches, 1, 0, 1, 1},
        {"slopes: one pixel down", Ledge(1, true), kBotSlopes, 1, 0, 2, 1},
        {"slopes: width minus one down", Ledge(2, true), kBotSlopes, 1, 0, 2, 1},
        {"slopes: width down is too far", Ledge(3, true), kBotSlopes, 1, 0, 1, 1},
        // Only the pixel width minus one below is probed, not the rows between.
        {"slopes: a thin floor one down is missed", Ledge(1, false), kBotSlopes, 1, 0, 1, 1},
        {"air walk: any drop", Ledge(3, true), kAirWalk, 1, 0, 2, 1},
    });
}

TEST(RunMove, BotSlopesFollowTheGroundDown)
{
    // A slope falling one pixel per column from column 2.
    const Art slope = {
        "..........", //
        ".BB.......", //
        ".BB.......", //
        "##........", //
        "###.......", //
        "####......", //
        "#####.....", //
        "######....", //
        "#######...", //
        "##########", //
    };
    RunMoveCases({
        {"air walk and slopes: stays on the slope", slope, kAirWalkBotSlopes, 4, 0, 5, 5},
        {"air walk alone: walks out into the air", slope, kAirWalk, 4, 0, 5, 1},
        // Seen from the box's supporting column the ground ahead falls by the
        // box's full width: too steep to count as ground.
        {"slopes alone: a 45 degree slope is a drop", slope, kBotSlopes, 4, 0, 1, 1},
    });
}

TEST(RunMove, TopSlopesDipUnderSlopedCeilingsWhileAirborne)
{
    const Art ceiling = {
        "##########", //
        ".....#####", //
        ".BB...####", //
        ".BB....###", //
        ".BB.......", //
        "..........", //
        "..........", //
        "..........", //
        "..........", //
        "##########", //
    };
    Art standing = ceiling;
    for (size_t y = 5; y < standing.size(); y++)
        standing[y] = "##########";
    // The standing test looks two rows down: ground there counts, the row right
    // under the box does not.
    Art groundBelowGap = ceiling;
    groundBelowGap[6] = "##########";
    Art steep = ceiling;
    steep[3] = ".BB...####";

    RunMoveCases({
        {"dips one pixel per blocked column", ceiling, kAirWalkTopSlopes, 6, 0, 7, 4},
        {"no switch: the ceiling is a wall", ceiling, kAirWalk, 6, 0, 4, 2},
        {"standing on ground: no dip", standing, kAirWalkTopSlopes, 6, 0, 4, 2},
        {"ground two rows down: no dip", groundBelowGap, kAirWalkTopSlopes, 6, 0, 4, 2},
        {"two rows in the way: no dip", steep, kAirWalkTopSlopes, 6, 0, 4, 2},
    });
}

TEST(RunMove, LadderTopsAreFloorForTheVerticalStepOnly)
{
    const Art ladder = {
        "..........", //
        ".BB.......", //
        "..........", //
        "....====..", // 3: a ladder's top row
        "..........", //
        "..........", //
        "##########", //
    };
    const Art acrossLadder = {
        "..........", //
        "..........", //
        "..........", //
        ".B.====...", //
        "##########", //
    };
    const Art door = {
        "..........", //
        "..........", //
        "..........", //
        ".B.+......", //
        "##########", //
    };
    RunMoveCases({
        // Walking and falling at once: each pass's vertical step sees the switch.
        {"lands on the ladder top", ladder, kAirWalkLadderTops, 4, 4, 5, 2},
        {"falls through without the switch", ladder, kAirWalk, 4, 4, 5, 5},
        {"walks through ladder tops", acrossLadder, kAirWalkLadderTops, 6, 0, 7, 3},
        {"a door is solid sideways too", door, kAirWalkLadderTops, 6, 0, 2, 3},
    });
}

TEST(RunMove, HorizontalPixelComesBeforeTheVerticalOne)
{
    // Moving down-right past a corner pixel: sideways first, then the pixel is
    // underneath. Vertical first would have gone down and then met it sideways.
    const Art corner = {
        "....", //
        ".B..", //
        "..#.", //
        "....", //
    };
    RunMoveCases({
        {"down-right", corner, kAirWalk, 1, 1, 2, 1},
    });
}

TEST(RunMove, FractionsCarryAsFloatRemainders)
{
    struct CarryCase
    {
        const char *what;
        std::vector<double> moves;
        std::vector<float> offsets;    // whole pixels moved so far, after each move
        std::vector<float> remainders; // after each move
    };
    const CarryCase cases[] = {
        // 1.2f - 1 rather than 0.2: the remainder is a float between calls.
        {"0.4 three times", {0.4, 0.4, 0.4}, {0, 0, 1}, {0.4f, 0.8f, 0.20000004768371582f}},
        {"-0.6 twice", {-0.6, -0.6}, {0, -1}, {-0.6f, -0.20000004768371582f}},
        {"whole and half pixels", {2.5, 2.5}, {2, 5}, {0.5f, 0.0f}},
        {"exactly -1 is carried", {-0.5, -0.5}, {0, -1}, {-0.5f, 0.0f}},
        {"back and forth", {-2.5, 0.75}, {-2, -2}, {-0.5f, 0.25f}},
    };
    const Art field(40, std::string(40, '.'));
    for (const bool vertical : {false, true})
        for (const CarryCase &c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << (vertical ? " (vertical)" : " (horizontal)"));
            AsciiWorld world(field);
            const HitboxRect start = AsciiWorld::MakeBox(20, 20, 2, 2);
            HitboxRect box = start;
            for (size_t i = 0; i < c.moves.size(); i++)
            {
                EXPECT_EQ(MoveWith(box, vertical ? 0 : c.moves[i], vertical ? c.moves[i] : 0, kAirWalk), "");
                const float offset = c.offsets[i];
                ExpectBoxAt(start, box, vertical ? 20 : 20 + offset, vertical ? 20 + offset : 20);
                EXPECT_EQ(vertical ? box.remainderY : box.remainderX, c.remainders[i]) << "after move " << i;
                EXPECT_EQ(vertical ? box.remainderX : box.remainderY, 0.0f);
            }
        }
}

TEST(RunMove, FiftyPassesAtMostThenAWarning)
{
    struct LimitCase
    {
        double dx, dy;
        float movedX, movedY, remainderX;
        bool warns;
    };
    const LimitCase cases[] = {
        {49, 0, 49, 0, 0, false},     {50, 0, 50, 0, 0, true},      {60, 0, 50, 0, 0, true},
        {-60, 0, -50, 0, 0, true},    {0, 60, 0, 50, 0, true},      {30, 55, 30, 50, 0, true},
        {49, -49, 49, -49, 0, false}, {60.5, 0, 50, 0, 0.5f, true}, // the rest is lost, the fraction kept
    };
    const Art field(140, std::string(140, '.'));
    for (const LimitCase &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        AsciiWorld world(field);
        const HitboxRect start = AsciiWorld::MakeBox(70, 70, 2, 2);
        HitboxRect box = start;
        EXPECT_EQ(MoveWith(box, c.dx, c.dy, kAirWalk), c.warns ? "Movement loop got caught\n" : "");
        ExpectBoxAt(start, box, 70 + c.movedX, 70 + c.movedY);
        EXPECT_EQ(box.remainderX, c.remainderX);
    }
}

TEST(RunMove, NonFiniteAndHugeMovesStayBounded)
{
    AsciiWorld world(Art(140, std::string(140, '.')));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    HitboxRect start = AsciiWorld::MakeBox(70, 70, 2, 2);
    start.remainderX = 0.25f;
    start.remainderY = -0.25f;

    for (const double bad : {inf, -inf, nan})
    {
        HitboxRect box = start;
        EXPECT_EQ(MoveWith(box, bad, bad, kAirWalk), "");
        ExpectBoxAt(start, box, 70, 70);
        EXPECT_EQ(box.remainderX, 0.25f);
        EXPECT_EQ(box.remainderY, -0.25f);
    }
    HitboxRect box = start;
    EXPECT_EQ(MoveWith(box, 1e12, -1e12, kAirWalk), "Movement loop got caught\n");
    ExpectBoxAt(start, box, 120, 20);
    EXPECT_EQ(box.remainderX, 0.25f);
}

TEST(RunMove, ClearsEverySwitchEvenWhenNothingMoves)
{
    AsciiWorld world({"....", "....", "####"});
    HitboxRect box = AsciiWorld::MakeBox(1, 0, 1, 1);
    box.z = 3.0f;
    box.nearZ = 1.0f;
    box.farZ = 2.0f;
    const HitboxRect start = box;
    gMovementSwitches = {true, true, true, true};
    RunMove(0.0, 0.0, 5.0, box); // dz is ignored
    EXPECT_FALSE(gMovementSwitches.allowBotSlopes || gMovementSwitches.allowTopSlopes ||
                 gMovementSwitches.allowAirWalk || gMovementSwitches.ladderTopsSolid);
    ExpectBoxAt(start, box, 1, 0);
}
} // namespace
