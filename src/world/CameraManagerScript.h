#pragma once
#include "scripting/ScriptRegistry.h"

#include <span>

// CM_* (cameras): adding, removing and choosing the active camera.
void RegisterCameraManagerScripts(lua_State *L);
// The entries themselves, to register the calls without recording the family
// (the record of families is process-wide).
std::span<const ScriptFunction> CameraManagerScriptFunctions();
