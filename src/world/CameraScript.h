#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

// Camera_*: shaping and steering the active camera from level scripts.
void RegisterCameraScripts(lua_State *L);
// The entries themselves, to register the calls without recording the family
// (the record of families is process-wide).
std::span<const ScriptFunction> CameraScriptFunctions();
