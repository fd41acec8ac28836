#pragma once
// Reading script-call arguments with Lua's own conversions. Types are never
// tested: a non-numeric string reads as 0, a number read as text becomes its text.
// Numbers are made safe on the way in: NaN reads as 0 and a value past the target
// type's range reads as the nearest end of it, so no script can hand the engine a
// conversion whose result C++ leaves undefined.
#include <cmath>
#include <cstdint>
#include <limits>
#include <lua.hpp>
#include <type_traits>

namespace ScriptArgs
{
// The one checked conversion of a script's number to an integer type: the
// fraction is cut toward zero, NaN gives 0, a value past the type's range its
// nearest end (infinities included).
template <typename T> T ToInteger(double value)
{
    static_assert(std::is_integral_v<T>);
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value))
        return 0;
    // Both ends as doubles: the lowest is exact, the highest may round up to the
    // next power of two, which is then itself out of range.
    if (value <= static_cast<double>(Limits::lowest()))
        return Limits::lowest();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<T>(value);
}

// Positions and sizes in the world never pass this many pixels either way: every
// whole pixel up to it is exact in a float, and sums of two of them stay far from
// the 32-bit edge. No level comes near it.
inline constexpr float kCoordinateLimit = 16777216.0f; // 2^24

// A script's number as a float: NaN gives 0, a value past the float range its
// nearest finite end.
inline float ToFloat(double value)
{
    if (std::isnan(value))
        return 0.0f;
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(value < -kMax ? -kMax : value > kMax ? kMax : value);
}

// A script's number as a world position or size: NaN gives 0, anything past
// kCoordinateLimit the limit.
inline float ToCoordinate(double value)
{
    if (std::isnan(value))
        return 0.0f;
    constexpr double kLimit = kCoordinateLimit;
    return static_cast<float>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
}
inline int Count(lua_State *L)
{
    return lua_gettop(L);
}

// Null for values Lua cannot turn into text (nil, tables, booleans).
inline const char *String(lua_State *L, int index)
{
    return lua_tolstring(L, index, nullptr);
}

// An integer argument, cut toward zero as Lua cuts it, clamped as ToInteger does.
inline int32_t Integer(lua_State *L, int index)
{
    return ToInteger<int32_t>(lua_tonumberx(L, index, nullptr));
}

inline float Number(lua_State *L, int index)
{
    return ToFloat(lua_tonumberx(L, index, nullptr));
}

// A position or size in the world (see kCoordinateLimit).
inline float Coordinate(lua_State *L, int index)
{
    return ToCoordinate(lua_tonumberx(L, index, nullptr));
}

// A whole-pixel position or size in the world, cut toward zero.
inline int32_t PixelCoordinate(lua_State *L, int index)
{
    return ToInteger<int32_t>(Coordinate(L, index));
}

// Only nil and false are false.
inline bool Boolean(lua_State *L, int index)
{
    return lua_toboolean(L, index) != 0;
}

// Pushes the text, or nil for a null text. Returns the result count.
inline int PushString(lua_State *L, const char *text)
{
    if (text)
        lua_pushstring(L, text);
    else
        lua_pushnil(L);
    return 1;
}

inline int PushInteger(lua_State *L, int32_t value)
{
    lua_pushinteger(L, value);
    return 1;
}

inline int PushNumber(lua_State *L, double value)
{
    lua_pushnumber(L, value);
    return 1;
}

inline int PushBoolean(lua_State *L, bool value)
{
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}
} // namespace ScriptArgs
