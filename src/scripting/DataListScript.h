/*
 * Declares one function that registers script calls into a Lua state.
 */
#pragma once
struct lua_State;
void RegisterDataListScripts(lua_State *L);
