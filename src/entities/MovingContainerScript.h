#pragma once
struct lua_State;
// MovingContainer_*: create a moving platform, reach its movement queue, hand it
// steps and ask who stands on it.
void RegisterMovingContainerScripts(lua_State *L);
