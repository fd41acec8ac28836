/*
 * Declares the hook that registers the CM control functions with a Lua state.
 */
#pragma once
struct lua_State;
void RegisterControlScripts(lua_State *L);
