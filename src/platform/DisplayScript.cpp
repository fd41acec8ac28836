// DM_*: naming OpenGL texture constants from scripts.
#include "platform/DisplayScript.h"

#include "core/DebugLog.h"
#include "platform/GLEnumerations.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

namespace
{
using namespace ScriptArgs;

// Always returns one integer to Lua: 0 after a wrong argument count, or for a name
// LookupEnumeration does not know. An unknown name is also logged, shown as "(null)" when String
// yields null.
int DM_GetEnumeration(lua_State *L)
{
    if (Count(L) != 1)
    {
        ReportInvalidArgs(L, "DM_GetEnumeration");
        return PushInteger(L, 0);
    }
    const char *name = String(L, 1);
    int32_t value = 0;
    if (!LookupEnumeration(name, value))
        DebugForcePrint("Error locating enumeration %s\n", name ? name : "(null)");
    return PushInteger(L, value);
}

const ScriptFunction kFunctions[] = {
    {"DM_GetEnumeration", DM_GetEnumeration, "name (e.g. \"GL_LINEAR\", \"GL_REPEAT\")",
     "The value of a texture filtering or wrapping constant; 0 for an unknown name."},
};
} // namespace

void RegisterDisplayScripts(lua_State *L)
{
    RegisterScriptFamily(L, "DM", kFunctions);
}
