#pragma once
// A typed value scripts define on an object by letter: "I" integer, "N" float,
// "S" text, "UI" unsigned integer. Reads back as the matching Lua type.
#include <cstdint>
#include <lua.hpp>
#include <string>

class TypedPropertyCell
{
public:
    enum Code : int32_t
    {
        None = 0,
        Integer = 2,
        Number = 3,
        Text = 4,
        Unsigned = 5,
    };

    // From the letter at letterIndex and the value at valueIndex; a letter other
    // than "I", "N", "S" or "UI" (compared as a whole) makes an empty cell.
    static TypedPropertyCell Make(lua_State *L, int letterIndex, int valueIndex);

    Code GetCode() const { return mCode; }
    // Pushes nil for an empty cell. Returns the result count (1).
    int Push(lua_State *L) const;
    // Integers and numbers take the value read as an integer (a number cell thus
    // drops its fraction); text cells keep their text.
    void Set(lua_State *L, int valueIndex);

private:
    Code mCode = None;
    int32_t mInteger = 0;
    float mNumber = 0.0f;
    std::string mText;
};
