/*
 * Declares the hook that registers the map and background-pack script functions.
 */
#pragma once
struct lua_State;
void RegisterMapScripts(lua_State *L);
