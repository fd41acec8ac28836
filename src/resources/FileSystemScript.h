/*
 * Entry point that adds the FS script functions to a Lua state.
 */
#pragma once
struct lua_State;
void RegisterFileSystemScripts(lua_State *L);
