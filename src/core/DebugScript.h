/*
 * Declares the hook that adds the Debug_* functions to a Lua state.
 */
#pragma once
struct lua_State;
void RegisterDebugScripts(lua_State *L);
