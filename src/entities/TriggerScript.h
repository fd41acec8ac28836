#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// PTrigger_Create, PTrigger_SetProperty.
void RegisterProxyTriggerScripts(lua_State *L);
// ZTrigger_Create, ZTrigger_GetProperty, ZTrigger_SetProperty.
void RegisterZoneTriggerScripts(lua_State *L);
// The families' tables, to register the calls without recording the families.
std::span<const ScriptFunction> ProxyTriggerScriptFunctions();
std::span<const ScriptFunction> ZoneTriggerScriptFunctions();
