#pragma once
struct lua_State;
// Anim_* and ALB_SetTextureProperty.
void RegisterAnimationScripts(lua_State *L);
void RegisterTexturePropertyScripts(lua_State *L);
