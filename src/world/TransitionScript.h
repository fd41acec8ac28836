#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// TM_SetupTransition, TM_ExecutorSetProperty, TM_ExecTransition.
void RegisterTransitionScripts(lua_State *L);
// The family's table, to register the calls without recording the family.
std::span<const ScriptFunction> TransitionScriptFunctions();
