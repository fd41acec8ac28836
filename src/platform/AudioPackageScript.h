#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

// AudioPackage_*: loop points and volume of the sound registered last.
void RegisterAudioPackageScripts(lua_State *L);
// The entries themselves, to register the calls without recording the family
// (the record of families is process-wide).
std::span<const ScriptFunction> AudioPackageScriptFunctions();
