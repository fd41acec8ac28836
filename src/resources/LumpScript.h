/*
 * Declares the call that registers the TLF script functions with Lua.
 */
#pragma once
struct lua_State;
void RegisterLumpScripts(lua_State *L);
