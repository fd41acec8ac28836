// CM_* (cameras): level scripts add named cameras, remove them and choose which
// one is active. Each call prints its own fixed words on a wrong count, never muted.
#include "world/CameraManagerScript.h"

#include "core/GlobalState.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "world/CameraManager.h"

namespace
{
using namespace ScriptArgs;

// Coordinates arrive as Lua numbers, held to the world's range and cut toward zero.
int32_t Truncated(lua_State *L, int index)
{
    return PixelCoordinate(L, index);
}

int CM_AddCamera(lua_State *L)
{
    if (Count(L) != 5)
        return ReportFixedInvalidArgs(L, "CM_AddCamera");
    if (CameraManager *cameras = Global().rCameraManager)
        cameras->AddCamera(String(L, 1), Truncated(L, 2), Truncated(L, 3), Truncated(L, 4), Truncated(L, 5));
    return 0;
}

int CM_RemoveCamera(lua_State *L)
{
    if (Count(L) != 1)
        return ReportFixedInvalidArgs(L, "CM_RemoveCamera");
    if (CameraManager *cameras = Global().rCameraManager)
        cameras->RemoveCamera(String(L, 1));
    return 0;
}

int CM_SetActiveCamera(lua_State *L)
{
    if (Count(L) != 1)
        return ReportFixedInvalidArgs(L, "CM_SetActiveCamera");
    if (CameraManager *cameras = Global().rCameraManager)
        cameras->SetActiveCamera(String(L, 1));
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"CM_AddCamera", CM_AddCamera, "name, x, y, width, height",
     "Adds a camera viewing (x, y) to (x + width, y + height); \"X|...\" names are stored as \"X\"."},
    {"CM_RemoveCamera", CM_RemoveCamera, "name",
     "Removes the first camera of that name; the list's first camera (or a new \"Default\") takes over if it was "
     "active."},
    {"CM_SetActiveCamera", CM_SetActiveCamera, "name",
     "Makes the first camera of that name active; an unknown name changes nothing."},
};
} // namespace

void RegisterCameraManagerScripts(lua_State *L)
{
    RegisterScriptFamily(L, "CM (cameras)", kFunctions);
}

std::span<const ScriptFunction> CameraManagerScriptFunctions()
{
    return kFunctions;
}
