/*
 * Implements the failure reporters that script calls return through. Each prints one line on
 * standard error and pushes either nothing or a single nil, returning that count for the caller to
 * return. The muted reporters check gbScriptSilence first. ReportNoSuchProperty,
 * ReportFixedInvalidArgs and RefuseAboveLimit print regardless.
 */
#include "scripting/ScriptReport.h"

#include <cstdio>
#include <lua.hpp>

bool gbScriptSilence = false;

namespace
{
// Keeps a null name or property from reaching printf's %s, where null is undefined behaviour.
const char *OrNull(const char *text)
{
    return text ? text : "(null)";
}
} // namespace

int ReportInvalidArgs(lua_State *, const char *name)
{
    if (!gbScriptSilence)
        std::fprintf(stderr, "%s: Failed, invalid argument list\n", OrNull(name));
    return 0;
}

// For calls whose failure result is nil: the ReportInvalidArgs text, then one nil, so the count is
// 1.
int ReportInvalidArgsNil(lua_State *L, const char *name)
{
    ReportInvalidArgs(L, name);
    lua_pushnil(L);
    return 1;
}

int ReportWrongType(lua_State *, const char *name)
{
    if (!gbScriptSilence)
        std::fprintf(stderr, "%s: Failed, rActiveObject was wrong type, or NULL.\n", OrNull(name));
    return 0;
}

int ReportWrongTypeNil(lua_State *L, const char *name)
{
    ReportWrongType(L, name);
    lua_pushnil(L);
    return 1;
}

int ReportCannotResolve(lua_State *, const char *name, const char *property, int argumentCount)
{
    if (!gbScriptSilence)
        std::fprintf(stderr, "%s: Failed, cannot resolve %s with %i args.\n", OrNull(name), OrNull(property),
                     argumentCount);
    return 0;
}

int ReportNoSuchProperty(lua_State *, const char *name, const char *property)
{
    std::fprintf(stderr, "%s: Failed, %s does not match any property.\n", OrNull(name), OrNull(property));
    return 0;
}

int ReportFixedInvalidArgs(lua_State *, const char *name)
{
    std::fprintf(stderr, "%s:  Failed, invalid argument list\n", OrNull(name));
    return 0;
}

// For example, value 300 with limit 256 prints the text and returns true, while a value of exactly
// 256 is allowed.
bool RefuseAboveLimit(const char *name, const char *property, int64_t value, int64_t limit)
{
    if (value <= limit)
        return false;
    std::fprintf(stderr, "%s:  Failed, %s of %lld is above its limit of %lld\n", OrNull(name), OrNull(property),
                 static_cast<long long>(value), static_cast<long long>(limit));
    return true;
}
