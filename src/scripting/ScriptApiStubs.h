#pragma once
// Lua language-server annotations for the script API: a `---@meta` file that
// declares every registered script call with its arguments and results, read
// from the same registration tables as docs/script-api.md, so an editor
// completes, documents and checks the calls a modder writes.
#include "scripting/ScriptRegistry.h"

#include <string>

// The annotated declaration of one call: its description, a @param per
// argument of its first form, an @overload per further form, its @return.
std::string LuaStubForScriptFunction(const ScriptFunction &function);

// The whole stub file for every registered family, in registration order.
std::string GenerateLuaApiStubs();
