/*
 * Declares the hook that registers the DM script functions with a Lua state.
 */
#pragma once
struct lua_State;
void RegisterDisplayScripts(lua_State *L);
