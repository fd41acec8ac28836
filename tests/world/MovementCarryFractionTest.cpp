// CarryFraction, the particles' accumulator: the count is whatever whole pixels
// the caller already took; the fraction left over moves into it pixel by pixel.
#include "world/Movement.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
TEST(CarryFraction, MovesWholePixelsOfTheRemainderIntoTheCount)
{
    struct CarryCase
    {
        const char *what;
        float velocity, remainder;
        int32_t count;
        float expectedRemainder;
        int32_t expectedCount;
    };
    const CarryCase cases[] = {
        {"fraction kept", 2.5f, 0.0f, 2, 0.5f, 2},
        {"nothing to carry", 0.5f, 0.25f, 0, 0.75f, 0},
        {"one up", 0.75f, 0.5f, 0, 0.25f, 1},
        {"one down", -0.75f, -0.5f, 0, -0.25f, -1},
        {"exactly one is carried", 1.0f, 0.0f, 0, 0.0f, 1},
        {"exactly minus one is carried", -1.0f, 0.0f, 0, 0.0f, -1},
        // 0.9f + 1.9f rounds to 2.79999995f, and two pixels leave 0.79999995f.
        {"two up, in float", 1.9f, 0.9f, 0, 0.7999999523162842f, 2},
        {"a count above the velocity is paid back", 3.0f, 0.0f, 5, 0.0f, 3},
    };
    for (const CarryCase &c : cases)
    {
        float remainder = c.remainder;
        int32_t count = c.count;
        CarryFraction(c.velocity, remainder, count);
        EXPECT_EQ(remainder, c.expectedRemainder) << c.what;
        EXPECT_EQ(count, c.expectedCount) << c.what;
    }
}

TEST(CarryFraction, AHugeRemainderEndsInsteadOfSpinning)
{
    // Subtracting one at a time from 1e30f would never get below it.
    float remainder = 1e30f;
    int32_t count = 0;
    CarryFraction(0.0f, remainder, count);
    EXPECT_LT(std::fabs(remainder), 1.0f);
    EXPECT_GT(count, 0);
}
} // namespace
