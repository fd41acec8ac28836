/*
 * Declares the call that registers the GUI_ script functions with a Lua state.
 */
#pragma once
struct lua_State;
void RegisterGUIScripts(lua_State *L);
