#pragma once
// Reading script-call arguments with Lua's own conversions. Types are never
// tested: a non-numeric string reads as 0, a number read as text becomes its text.
#include <cstdint>
#include <lua.hpp>

namespace ScriptArgs
{
inline int Count(lua_State *L)
{
    return lua_gettop(L);
}

// Null for values Lua cannot turn into text (nil, tables, booleans).
inline const char *String(lua_State *L, int index)
{
    return lua_tolstring(L, index, nullptr);
}

inline int32_t Integer(lua_State *L, int index)
{
    return static_cast<int32_t>(lua_tointegerx(L, index, nullptr));
}

inline float Number(lua_State *L, int index)
{
    return static_cast<float>(lua_tonumberx(L, index, nullptr));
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
