// Script numbers on their way into the engine: every conversion to an integer or
// a world position is defined for every number a script can write.
#include "scripting/ScriptArgs.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <lua.hpp>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ScriptArgsToInteger, CutsTowardZeroAndHoldsEveryNumberToTheTypesRange)
{
    struct Case
    {
        double value;
        int32_t int32;
        int64_t int64;
        uint8_t uint8;
    };
    const Case cases[] = {
        {0.0, 0, 0, 0},
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, 0},
        {255.5, 255, 255, 255},
        {256.0, 256, 256, 255},
        {2147483647.0, INT32_MAX, 2147483647, 255},
        {2147483647.9, INT32_MAX, 2147483647, 255},
        {2147483648.0, INT32_MAX, 2147483648, 255},
        {-2147483648.0, INT32_MIN, -2147483648LL, 0},
        {-2147483649.0, INT32_MIN, -2147483649LL, 0},
        {9223372036854775807.0, INT32_MAX, INT64_MAX, 255}, // rounds to 2^63, past the end
        {-9223372036854775808.0, INT32_MIN, INT64_MIN, 0},
        {1e300, INT32_MAX, INT64_MAX, 255},
        {-1e300, INT32_MIN, INT64_MIN, 0},
        {kInf, INT32_MAX, INT64_MAX, 255},
        {-kInf, INT32_MIN, INT64_MIN, 0},
        {kNaN, 0, 0, 0},
        {-kNaN, 0, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(ScriptArgs::ToInteger<int32_t>(c.value), c.int32);
        EXPECT_EQ(ScriptArgs::ToInteger<int64_t>(c.value), c.int64);
        EXPECT_EQ(ScriptArgs::ToInteger<uint8_t>(c.value), c.uint8);
    }
}

// Read through Lua as a script call reads them, strings included.
TEST(ScriptArgsReaders, IntegersNumbersAndCoordinatesAreAlwaysFiniteAndInRange)
{
    struct Case
    {
        const char *chunk; // evaluates to the argument
        int32_t integer;
        float number;
        float coordinate;
    };
    const float kFloatMax = std::numeric_limits<float>::max();
    const Case cases[] = {
        {"return 12.75", 12, 12.75f, 12.75f},
        {"return -12.75", -12, -12.75f, -12.75f},
        {"return '40'", 40, 40.0f, 40.0f},
        {"return 'x'", 0, 0.0f, 0.0f},
        {"return nil", 0, 0.0f, 0.0f},
        {"return 2^31", INT32_MAX, 2147483648.0f, 16777216.0f},
        {"return -2^31 - 1", INT32_MIN, -2147483648.0f, -16777216.0f},
        {"return 2^32 + 5", INT32_MAX, 4294967296.0f, 16777216.0f},
        {"return 1e300", INT32_MAX, kFloatMax, 16777216.0f},
        {"return -1/0", INT32_MIN, -kFloatMax, -16777216.0f},
        {"return 0/0", 0, 0.0f, 0.0f},
        {"return '1e999'", INT32_MAX, kFloatMax, 16777216.0f},
    };
    lua_State *L = luaL_newstate();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.chunk);
        lua_settop(L, 0);
        ASSERT_EQ(luaL_loadstring(L, c.chunk), LUA_OK);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
        EXPECT_EQ(ScriptArgs::Integer(L, 1), c.integer);
        EXPECT_EQ(ScriptArgs::Number(L, 1), c.number);
        EXPECT_EQ(ScriptArgs::Coordinate(L, 1), c.coordinate);
        EXPECT_EQ(ScriptArgs::PixelCoordinate(L, 1), static_cast<int32_t>(c.coordinate));
    }
    lua_close(L);
}
} // namespace
