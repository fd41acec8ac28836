#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

struct lua_State;
// Ladder_Create.
void RegisterLadderScripts(lua_State *L);
// DamageZone_Create, DamageZone_SetProperty.
void RegisterDamageZoneScripts(lua_State *L);
// Slip_Create, Push_Create, Slide_Create.
void RegisterSlipPushSlideScripts(lua_State *L);
// The families' tables (what the registrations record for the API reference).
std::span<const ScriptFunction> LadderScriptFunctions();
std::span<const ScriptFunction> DamageZoneScriptFunctions();
std::span<const ScriptFunction> SlipPushSlideScriptFunctions();
