#pragma once
struct lua_State;
// DL_* (with the variable manager's VM_* in the same pass).
void RegisterDataLibraryScripts(lua_State *L);
