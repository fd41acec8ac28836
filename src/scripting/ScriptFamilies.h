#pragma once
struct lua_State;
// Registers every script family except LM_* (which its manager registers), in
// the engine's fixed order.
void RegisterAllScriptFamilies(lua_State *L);
