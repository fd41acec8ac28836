/*
 * Declares RegisterOptionsScripts, which takes the Lua state to register into.
 */
#pragma once
struct lua_State;
void RegisterOptionsScripts(lua_State *L);
