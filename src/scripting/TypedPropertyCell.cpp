/*
 * Builds, pushes and updates the letter-typed cells that scripts attach to objects. Make fixes the
 * kind once from the letter. Push and Set then branch on that stored code, so a cell keeps its
 * kind for life.
 */
#include "scripting/TypedPropertyCell.h"

#include "scripting/ScriptArgs.h"

#include <cstring>

TypedPropertyCell TypedPropertyCell::Make(lua_State *L, int letterIndex, int valueIndex)
{
    TypedPropertyCell cell;
    const char *letter = ScriptArgs::String(L, letterIndex);
    if (!letter)
        return cell;
    // strcmp compares the whole string, so "U" or "IU" match nothing and leave the cell empty
    // (code None).
    if (std::strcmp(letter, "I") == 0)
    {
        cell.mCode = Integer;
        cell.mInteger = ScriptArgs::Integer(L, valueIndex);
    }
    else if (std::strcmp(letter, "UI") == 0)
    {
        cell.mCode = Unsigned;
        // An unsigned cell stores the same signed int32 read that "I" uses, so a negative script
        // value stays negative and Push returns it as such.
        cell.mInteger = ScriptArgs::Integer(L, valueIndex);
    }
    else if (std::strcmp(letter, "N") == 0)
    {
        cell.mCode = Number;
        cell.mNumber = ScriptArgs::Number(L, valueIndex);
    }
    else if (std::strcmp(letter, "S") == 0)
    {
        const char *text = ScriptArgs::String(L, valueIndex);
        cell.mCode = Text;
        // A value Lua cannot turn into text stores an empty string rather than null, so Push
        // always pushes a string for a text cell.
        cell.mText = text ? text : "";
    }
    return cell;
}

int TypedPropertyCell::Push(lua_State *L) const
{
    switch (mCode)
    {
    case Integer:
    case Unsigned:
        return ScriptArgs::PushInteger(L, mInteger);
    case Number:
        return ScriptArgs::PushNumber(L, mNumber);
    case Text:
        return ScriptArgs::PushString(L, mText.c_str());
    default:
        lua_pushnil(L);
        return 1;
    }
}

void TypedPropertyCell::Set(lua_State *L, int valueIndex)
{
    if (mCode == Integer || mCode == Unsigned)
        mInteger = ScriptArgs::Integer(L, valueIndex);
    else if (mCode == Number)
        mNumber = static_cast<float>(ScriptArgs::Integer(L, valueIndex));
}
