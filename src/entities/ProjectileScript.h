#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// Proj_Create, Proj_SetProperty, Proj_GetProperty, Proj_RunMove, Proj_RunWallCrawl.
void RegisterProjectileScripts(lua_State *L);
// The family's table (what the registration records for the API reference).
std::span<const ScriptFunction> ProjectileScriptFunctions();
