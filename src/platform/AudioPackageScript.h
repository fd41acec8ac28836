#pragma once
struct lua_State;
// AudioPackage_*: loop points and volume of the sound registered last.
void RegisterAudioPackageScripts(lua_State *L);
