#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

// Player_*: level, door and cutscene scripts reach the one heroine - her box,
// placement, animations, pushes, water, control locks and camera follow.
void RegisterPlayerScripts(lua_State *L);
// The entries themselves, to register the calls without recording the family.
std::span<const ScriptFunction> PlayerScriptFunctions();
