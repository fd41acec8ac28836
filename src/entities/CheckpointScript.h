#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// Checkpoint_Create, Checkpoint_GetProperty, Checkpoint_SetProperty, Checkpoint_Activate.
void RegisterCheckpointScripts(lua_State *L);
// The family's table, to register the calls without recording the family.
std::span<const ScriptFunction> CheckpointScriptFunctions();
