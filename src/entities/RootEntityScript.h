#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
void RegisterRootEntityScripts(lua_State *L);
// The family's table (what the registration records for the API reference).
std::span<const ScriptFunction> RootEntityScriptFunctions();
