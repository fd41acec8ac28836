#pragma once
// Property dispatch for the SetProperty / GetProperty / CallFunc calls of every
// family: argument 1 names the property; an entry is taken when the name matches
// exactly and the argument count (the name included) equals the entry's own
// count. A name may appear with several counts; the first full match wins.
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptReport.h"

#include <cstring>
#include <span>

template <typename Target>
struct ScriptProperty
{
    const char *name;
    int argumentCount;                          // counting the property name itself
    int (*handler)(lua_State *L, Target &target); // reads arguments 2..n; returns results pushed
};

enum class PropertyCall
{
    Setter, // nothing is returned on failure
    Getter, // nil is returned on failure
};

// The entry for argument 1 and the argument count, or null. For families whose
// failure words are their own.
template <typename Target>
const ScriptProperty<Target> *FindProperty(lua_State *L, std::span<const ScriptProperty<Target>> properties)
{
    const int count = ScriptArgs::Count(L);
    const char *property = count >= 1 ? ScriptArgs::String(L, 1) : nullptr;
    if (property)
        for (const ScriptProperty<Target> &entry : properties)
            if (entry.argumentCount == count && std::strcmp(entry.name, property) == 0)
                return &entry;
    return nullptr;
}

template <typename Target>
int DispatchProperty(lua_State *L, const char *functionName, Target &target,
                     std::span<const ScriptProperty<Target>> properties, PropertyCall kind = PropertyCall::Setter)
{
    if (const ScriptProperty<Target> *entry = FindProperty(L, properties))
        return entry->handler(L, target);
    const int count = ScriptArgs::Count(L);
    ReportCannotResolve(L, functionName, count >= 1 ? ScriptArgs::String(L, 1) : nullptr, count);
    if (kind == PropertyCall::Getter)
    {
        lua_pushnil(L);
        return 1;
    }
    return 0;
}
