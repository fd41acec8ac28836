#pragma once
// Registration of script functions. Every family registers one table of entries;
// each entry carries its argument forms and a one-line description, from which
// the modders' script API reference (docs/script-api.md) is generated.
#include <cstddef>
#include <lua.hpp>
#include <span>
#include <string>
#include <vector>

struct ScriptFunction
{
    const char *name;
    lua_CFunction function;
    const char *arguments;   // the argument forms, e.g. "name, type letter (\"B\" or \"N\"), value"
    const char *description; // one line: what the call does
};

struct ScriptFamily
{
    std::string name;
    std::vector<ScriptFunction> functions;
};

// Registers every entry as a Lua global and records the family for the reference.
void RegisterScriptFamily(lua_State *L, const char *family, std::span<const ScriptFunction> functions);

// The families in registration order; a function registered again replaces its record.
const std::vector<ScriptFamily> &RegisteredScriptFamilies();

// The script API reference as Markdown.
std::string GenerateScriptApiReference();
