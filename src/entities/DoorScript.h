#pragma once
struct lua_State;
// Door_Create, Door_SetProperty.
void RegisterDoorScripts(lua_State *L);
