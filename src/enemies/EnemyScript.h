#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// Enemy_*: creation, properties, sensing and moving, killing, appearance overrides.
void RegisterEnemyScripts(lua_State *L);
// Enemy_Appearance_GetProperty, Enemy_Appearance_SetProperty.
void RegisterEnemyAppearanceScripts(lua_State *L);
// Enemy_Health_SetProperty.
void RegisterEnemyHealthScripts(lua_State *L);
std::span<const ScriptFunction> EnemyScriptFunctions();
std::span<const ScriptFunction> EnemyAppearanceScriptFunctions();
std::span<const ScriptFunction> EnemyHealthScriptFunctions();
// Hitbox_*: the hitbox table of the active EnemyHitbox.
void RegisterEnemyHitboxScripts(lua_State *L);
std::span<const ScriptFunction> EnemyHitboxScriptFunctions();
