#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// Sprite_*: creating decorative sprites and steering what they draw.
void RegisterSpriteScripts(lua_State *L);
// The family's table (what the registration records for the API reference).
std::span<const ScriptFunction> SpriteScriptFunctions();
