/*
 * Declares RegisterProgressScripts, which takes the Lua state to register into.
 */
#pragma once
struct lua_State;
void RegisterProgressScripts(lua_State *L);
