// Owned strings and the box and polygon geometry shared by hit boxes, zones and
// camera areas.
#include "scripting/Utilities.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>
#include <string>

// ---- Owned strings -------------------------------------------------------------

TEST(AssignStringTest, CopiesTheText)
{
    // AssignString takes the address of the slot so it can release the old string and store the
    // new one there; starting from nullptr shows that an empty slot is accepted as the first
    // target.
    char *slot = nullptr;
    char text[] = "Root/Images/GUI";
    AssignString(&slot, text);
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot, text) << "the slot owns its own copy";
    EXPECT_STREQ(slot, "Root/Images/GUI");
    // Overwriting the source after the call must leave the slot unchanged, which holds only
    // because AssignString duplicated the text instead of keeping the caller's pointer.
    text[0] = 'X';
    EXPECT_STREQ(slot, "Root/Images/GUI");

    // An empty text still yields an allocated zero-length string, which keeps it distinct from a
    // null text that clears the slot.
    AssignString(&slot, "");
    ASSERT_NE(slot, nullptr) << "an empty text is not a null text";
    EXPECT_STREQ(slot, "");
    // Passing nullptr releases the copy so the test leaks nothing.
    AssignString(&slot, nullptr);
}

TEST(AssignStringTest, OwnPointerIsKeptIntact)
{
    char *slot = nullptr;
    AssignString(&slot, "Jump");
    char *before = slot;
    // A slot assigned its own pointer must be recognised and left alone, because freeing the old
    // string first and copying afterwards would read freed memory.
    AssignString(&slot, slot);
    EXPECT_EQ(slot, before);
    EXPECT_STREQ(slot, "Jump") << "the string must not have been freed";
    AssignString(&slot, nullptr);
}

TEST(AssignStringTest, NullFreesAndClears)
{
    char *slot = nullptr;
    AssignString(&slot, "old");
    // A null text frees the current string and resets the slot to nullptr, and a second null on
    // the already empty slot is accepted and keeps it null.
    AssignString(&slot, nullptr);
    EXPECT_EQ(slot, nullptr);
    AssignString(&slot, nullptr);
    EXPECT_EQ(slot, nullptr);
    // A null slot address is accepted and nothing is written through it.
    AssignString(nullptr, "no slot at all"); // harmless
}

TEST(AssignStringTest, ReplacingWithATextInsideTheOldStringIsSafe)
{
    // The new text may point into the string being replaced (a suffix of it).
    char *slot = nullptr;
    AssignString(&slot, "Data/Maps/Level1");
    // slot + 5 points at "Maps/Level1" inside "Data/Maps/Level1", so the new copy has to be made
    // before the old string is released or it would be copied from freed memory.
    AssignString(&slot, slot + 5);
    EXPECT_STREQ(slot, "Maps/Level1");
    AssignString(&slot, nullptr);
}

TEST(CopyBytesTest, CopiesAndIgnoresNullOrEmpty)
{
    char destination[4] = {'a', 'b', 'c', 'd'};
    const char source[4] = {'w', 'x', 'y', 'z'};
    // Only the first two bytes change, so "abcd" becomes "wxcd": the count is honoured and nothing
    // past it is touched.
    CopyBytes(destination, source, 2);
    EXPECT_EQ(std::string(destination, 4), "wxcd");
    // A null destination, a null source and a zero count are each expected to do nothing, which
    // the unchanged "wxcd" below confirms.
    CopyBytes(nullptr, source, 2);
    CopyBytes(destination, nullptr, 2);
    CopyBytes(destination, source + 2, 0);
    EXPECT_EQ(std::string(destination, 4), "wxcd");
}

// ---- Points and boxes ------------------------------------------------------------

TEST(PointInBoxTest, EdgesAreInside)
{
    // Arguments are x, y, then left, top, right, bottom, and all four bounds are inclusive: both
    // corners (0,0) and (10,10) and a point on the bottom edge are inside, while one past the
    // right or above the top is not.
    EXPECT_TRUE(PointInBox(0, 0, 0, 0, 10, 10));
    EXPECT_TRUE(PointInBox(10, 10, 0, 0, 10, 10));
    EXPECT_TRUE(PointInBox(5, 10, 0, 0, 10, 10));
    EXPECT_FALSE(PointInBox(11, 5, 0, 0, 10, 10));
    EXPECT_FALSE(PointInBox(5, -1, 0, 0, 10, 10));
}

TEST(PointInBoxTest, FloatBoxIsTruncatedTowardZero)
{
    const FloatBox box{0.9f, 0.9f, 10.9f, 10.9f}; // tested as (0, 0, 10, 10)
    // (0,0) counts as inside although it lies left of 0.9, because the 0.9 edges truncate to 0
    // before the test.
    EXPECT_TRUE(PointInBox(0, 0, box));
    EXPECT_TRUE(PointInBox(10, 10, box));
    EXPECT_FALSE(PointInBox(11, 5, box));
    const FloatBox negative{-5.9f, -5.9f, -0.5f, -0.5f}; // (-5, -5, 0, 0), not (-6, -6, -1, -1)
    // -0.5 truncates to 0, so the origin is inside; flooring would give -1 and put (0,0) outside.
    EXPECT_TRUE(PointInBox(0, 0, negative));
    // -5.9 truncates to -5, so (-6,-6) is one pixel beyond the left and top edges.
    EXPECT_FALSE(PointInBox(-6, -6, negative));
}

TEST(TruncateBoxTest, TowardZeroOnBothSides)
{
    // Each edge is cut toward zero on its own: -1.7 gives -1, 2.7 gives 2, -0.2 gives 0 and 3.999
    // gives 3.
    const IntBox box = TruncateBox({-1.7f, 2.7f, -0.2f, 3.999f});
    EXPECT_EQ(box.left, -1);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.bottom, 3);
}

// A box sized without limit by a script still compares: its edges saturate.
TEST(TruncateBoxTest, EdgesBeyondTheIntegersSaturateAndNaNReadsZero)
{
    const float huge = std::numeric_limits<float>::max();
    // Values past the int32 range clamp to its limits and NaN maps to 0: -max gives INT32_MIN,
    // while both max and 1e12 give INT32_MAX.
    const IntBox box = TruncateBox({-huge, std::nanf(""), huge, 1e12f});
    EXPECT_EQ(box.left, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(box.bottom, std::numeric_limits<int32_t>::max());
    // A box saturated to the whole int range still overlaps an ordinary box, so an unbounded
    // script box keeps working in overlap checks.
    EXPECT_TRUE(BoxesOverlap(FloatBox{-huge, -huge, huge, huge}, FloatBox{0.0f, 0.0f, 10.0f, 10.0f}));
}

// One row of the overlap table, holding two inclusive integer boxes and the expected answer; label
// becomes the test name through the lambda passed to the instantiation.
struct OverlapCase
{
    const char *label;
    IntBox a;
    IntBox b;
    bool overlap;
};

class BoxesOverlapTest : public testing::TestWithParam<OverlapCase>
{
};

TEST_P(BoxesOverlapTest, IsSymmetricAndMatchesTheTable)
{
    // Each row is checked in both argument orders, so any asymmetry in BoxesOverlap fails the
    // case.
    const OverlapCase &c = GetParam();
    EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap);
    // Whole-number float boxes behave exactly like the integer ones.
    const FloatBox fa{float(c.a.left), float(c.a.top), float(c.a.right), float(c.a.bottom)};
    const FloatBox fb{float(c.b.left), float(c.b.top), float(c.b.right), float(c.b.bottom)};
    // The mixed IntBox and FloatBox overloads must give the same answer, since whole-number floats
    // survive truncation unchanged.
    EXPECT_EQ(BoxesOverlap(fa, c.b), c.overlap);
    EXPECT_EQ(BoxesOverlap(c.a, fb), c.overlap);
    EXPECT_EQ(BoxesOverlap(fa, fb), c.overlap);
}

// Because edges are inclusive, touching counts: {0,0,10,10} and {10,10,20,20} share pixel (10,10),
// while a box starting at 11 is apart, and OverlapOnXOnly shows that both axes must overlap.
INSTANTIATE_TEST_SUITE_P(Cases, BoxesOverlapTest,
                         testing::Values(OverlapCase{"TouchAtACorner", {0, 0, 10, 10}, {10, 10, 20, 20}, true},
                                         OverlapCase{"TouchAlongAnEdge", {0, 0, 10, 10}, {10, 0, 20, 10}, true},
                                         OverlapCase{"OnePixelApart", {0, 0, 10, 10}, {11, 0, 20, 10}, false},
                                         OverlapCase{"ApartVertically", {0, 0, 10, 10}, {0, 11, 10, 20}, false},
                                         OverlapCase{"OverlapOnXOnly", {0, 0, 10, 10}, {5, 20, 15, 30}, false},
                                         OverlapCase{"Crossing", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
                                         OverlapCase{"PlusShape", {0, 4, 10, 6}, {4, 0, 6, 10}, true},
                                         OverlapCase{"Inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
                                         OverlapCase{"Identical", {0, 0, 10, 10}, {0, 0, 10, 10}, true},
                                         OverlapCase{"SinglePixels", {4, 4, 4, 4}, {4, 4, 4, 4}, true},
                                         OverlapCase{
                                             "NegativeCoordinates", {-20, -20, -10, -10}, {-10, -10, 0, 0}, true}),
                         [](const testing::TestParamInfo<OverlapCase> &info) { return std::string(info.param.label); });

TEST(BoxesOverlapFloatTest, FloatBoxesAreTruncatedBeforeTheTest)
{
    const FloatBox a{0.9f, 0.9f, 10.9f, 10.9f}; // (0, 0, 10, 10)
    EXPECT_FALSE(BoxesOverlap(a, IntBox{11, 0, 20, 10})) << "10.9 must not round up to 11";
    // Truncated to (0,0,10,10), the box still shares its corner pixel (10,10) with a box starting
    // there.
    EXPECT_TRUE(BoxesOverlap(a, IntBox{10, 10, 20, 20}));
    EXPECT_FALSE(BoxesOverlap(IntBox{11, 0, 20, 10}, a));
    // 11.5 truncates to 11, still one pixel past the right edge at 10.
    EXPECT_FALSE(BoxesOverlap(a, FloatBox{11.5f, 0.0f, 20.0f, 10.0f}));
    // Toward zero, not down: -0.5 becomes 0, so this box touches one at the origin.
    const FloatBox negative{-10.5f, -10.5f, -0.5f, -0.5f};
    EXPECT_TRUE(BoxesOverlap(negative, IntBox{0, 0, 5, 5}));
    EXPECT_TRUE(BoxesOverlap(negative, FloatBox{0.0f, 0.0f, 5.0f, 5.0f}));
}

// Shares the OverlapCase layout, but contains is expected to hold in both argument orders, as the
// parameterised test below requires.
struct ContainsCase
{
    const char *label;
    IntBox a;
    IntBox b;
    bool contains;
};

class BoxContainsTest : public testing::TestWithParam<ContainsCase>
{
};

TEST_P(BoxContainsTest, EitherWayRound)
{
    const ContainsCase &c = GetParam();
    // The same answer is demanded in both orders, so BoxContains reports true when either box lies
    // within the other: StrictlyInside is true although the small box cannot hold the large one.
    EXPECT_EQ(BoxContains(c.a, c.b), c.contains);
    EXPECT_EQ(BoxContains(c.b, c.a), c.contains);
}

// Shared edges still count as containment (InsideTouchingEdges), but sharing a single corner pixel
// (OnlyTouching) is only overlap, so it is false.
INSTANTIATE_TEST_SUITE_P(Cases, BoxContainsTest,
                         testing::Values(ContainsCase{"Itself", {0, 0, 10, 10}, {0, 0, 10, 10}, true},
                                         ContainsCase{"StrictlyInside", {0, 0, 10, 10}, {2, 3, 8, 9}, true},
                                         ContainsCase{"InsideTouchingEdges", {0, 0, 10, 10}, {0, 5, 10, 10}, true},
                                         ContainsCase{"StickingOutRight", {0, 0, 10, 10}, {5, 5, 11, 9}, false},
                                         ContainsCase{"StickingOutTop", {0, 0, 10, 10}, {5, -1, 9, 9}, false},
                                         ContainsCase{"MerelyOverlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, false},
                                         ContainsCase{"Apart", {0, 0, 10, 10}, {20, 20, 30, 30}, false},
                                         ContainsCase{"OnlyTouching", {0, 0, 10, 10}, {10, 10, 20, 20}, false}),
                         [](const testing::TestParamInfo<ContainsCase> &info)
                         { return std::string(info.param.label); });

TEST(BoxContainsFloatTest, FloatBoxesAreTruncatedBeforeTheTest)
{
    const FloatBox outer{0.9f, 0.9f, 10.9f, 10.9f}; // (0, 0, 10, 10)
    EXPECT_TRUE(BoxContains(outer, outer));
    EXPECT_TRUE(BoxContains(outer, FloatBox{0.0f, 0.0f, 10.0f, 10.0f}));
    // {0,0,10.99,10.99} truncates to (0,0,10,10), the same box that outer becomes, so each
    // contains the other.
    EXPECT_TRUE(BoxContains(FloatBox{0.0f, 0.0f, 10.99f, 10.99f}, outer));
    // A right edge at 11 sticks one pixel past outer's truncated right edge at 10.
    EXPECT_FALSE(BoxContains(outer, FloatBox{1.0f, 1.0f, 11.0f, 10.0f}));
}

// ---- Polygons ---------------------------------------------------------------------

namespace
{
// Stored as the scripts hand them over: the vertex count, then the x, y pairs.
// The vertices run clockwise on screen (y grows downward).
const float kSquare[] = {4, 0, 0, 10, 0, 10, 10, 0, 10};
// Vertices (0,0), (10,0), (5,10): the apex points down the screen, so both sloping sides bound the
// lower half.
const float kTriangle[] = {3, 0, 0, 10, 0, 5, 10};
// Vertices (10,0), (20,0), (30,10), (20,20), (10,20), (0,10); the corners of the 0–30 by 0–20 box
// are cut off by slanted edges.
const float kHexagon[] = {6, 10, 0, 20, 0, 30, 10, 20, 20, 10, 20, 0, 10};
} // namespace

struct PolygonCase
{
    const char *label;
    // Points at a count-prefixed vertex array such as kSquare, which the case does not own.
    const float *polygon;
    float x, y;
    bool inside;
};

class PointInPolygonTest : public testing::TestWithParam<PolygonCase>
{
};

TEST_P(PointInPolygonTest, MatchesTheTable)
{
    const PolygonCase &c = GetParam();
    // The polygon is passed in exactly the stored form, with its vertex count first and the x, y
    // pairs after it.
    EXPECT_EQ(PointInPolygon(c.x, c.y, c.polygon), c.inside);
}

// Points on the square's edges count as inside; in TriangleInBoundingBoxOnly the right slope at y
// 1.5 lies at x 9.25, so 9.5 falls outside; in HexagonCutCorner, 2+2 is below the x+y=10 edge from
// (0,10) to (10,0), so the point is outside.
INSTANTIATE_TEST_SUITE_P(Cases, PointInPolygonTest,
                         testing::Values(PolygonCase{"SquareCentre", kSquare, 5, 5, true},
                                         PolygonCase{"SquareNearCorner", kSquare, 0.5f, 9.5f, true},
                                         PolygonCase{"SquareRightOutside", kSquare, 15, 5, false},
                                         PolygonCase{"SquareLeftOutside", kSquare, -1, 5, false},
                                         PolygonCase{"SquareAbove", kSquare, 5, -1, false},
                                         PolygonCase{"SquareBelow", kSquare, 5, 11, false},
                                         PolygonCase{"SquareDiagonallyOutside", kSquare, 11, 11, false},
                                         PolygonCase{"SquareTopEdge", kSquare, 5, 0, true},
                                         PolygonCase{"SquareRightEdge", kSquare, 10, 5, true},
                                         PolygonCase{"SquareBottomEdge", kSquare, 5, 10, true},
                                         PolygonCase{"SquareLeftEdge", kSquare, 0, 5, true},
                                         PolygonCase{"TriangleInside", kTriangle, 5, 3, true},
                                         PolygonCase{"TriangleOutsideLeftSlope", kTriangle, 1, 8, false},
                                         PolygonCase{"TriangleOutsideRightSlope", kTriangle, 9, 8, false},
                                         PolygonCase{"TriangleInBoundingBoxOnly", kTriangle, 9.5f, 1.5f, false},
                                         PolygonCase{"HexagonCentre", kHexagon, 15, 10, true},
                                         PolygonCase{"HexagonCutCorner", kHexagon, 2, 2, false},
                                         PolygonCase{"HexagonNearLeftTip", kHexagon, 1, 10, true}),
                         [](const testing::TestParamInfo<PolygonCase> &info) { return std::string(info.param.label); });

TEST(PointInPolygonNullTest, NullPolygonIsNeverEntered)
{
    // A null polygon gives false instead of being read.
    EXPECT_FALSE(PointInPolygon(0, 0, nullptr));
}

TEST(DistanceTest, TakesBothXFirstThenBothY)
{
    // From (0, 0) to (3, 4); the argument order is x1, x2, y1, y2.
    EXPECT_FLOAT_EQ(Distance(0, 3, 0, 4), 5.0f);
    // Swapping both pairs gives the same length, and (1,1,0,0) names the same point twice, so the
    // distance is 0.
    EXPECT_FLOAT_EQ(Distance(3, 0, 4, 0), 5.0f);
    EXPECT_FLOAT_EQ(Distance(1, 1, 0, 0), 0.0f);
    // Read as (x1, y1, x2, y2) this would be the distance from (0, 6) to (0, 8): 2.
    EXPECT_FLOAT_EQ(Distance(0, 6, 0, 8), 10.0f);
    // x runs from -1 to 2 (3) and y from -1 to 3 (4), giving 5.
    EXPECT_FLOAT_EQ(Distance(-1, 2, -1, 3), 5.0f);
}
