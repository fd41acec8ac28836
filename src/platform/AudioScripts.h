#pragma once
struct lua_State;
// Both audio families, AudioManager_* then AudioPackage_*.
void RegisterAudioScripts(lua_State *L);
