#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

// AudioManager_*: registering and playing music, sounds and speech by name.
void RegisterAudioManagerScripts(lua_State *L);
// The entries themselves, to register the calls without recording the family
// (the record of families is process-wide).
std::span<const ScriptFunction> AudioManagerScriptFunctions();
