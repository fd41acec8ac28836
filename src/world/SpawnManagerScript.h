/*
 * Declares how the SpawnManager script functions get registered with a Lua state and how their
 * table is read back.
 */
#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// SpawnManager_AddSpawn, SpawnManager_AddSpawnAuto, SpawnManager_Clear.
void RegisterSpawnManagerScripts(lua_State *L);
std::span<const ScriptFunction> SpawnManagerScriptFunctions();
