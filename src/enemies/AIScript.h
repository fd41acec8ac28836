#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// AIAttackHandler_*, AIAttack_SetProperty, AILemonAttack_PushPropertyAsActiveObject,
// AISpawnEnemyAttack_SetProperty.
void RegisterAIAttackScripts(lua_State *L);
// AIMovementHandler_*.
void RegisterAIMovementScripts(lua_State *L);
// AISC_*: the calls a script-control movement's script makes.
void RegisterAIScriptControlScripts(lua_State *L);
std::span<const ScriptFunction> AIAttackScriptFunctions();
std::span<const ScriptFunction> AIMovementScriptFunctions();
std::span<const ScriptFunction> AIScriptControlScriptFunctions();
