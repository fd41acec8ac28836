#pragma once
struct lua_State;
// VM_*: script variables kept in the DataLibrary tree.
void RegisterVariableScripts(lua_State *L);
