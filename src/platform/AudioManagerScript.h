#pragma once
struct lua_State;
// AudioManager_*: registering and playing music, sounds and speech by name.
void RegisterAudioManagerScripts(lua_State *L);
