#include "scripting/ScriptFamilies.h"

#include "core/DebugScript.h"
#include "core/OptionsScript.h"
#include "platform/ControlScript.h"
#include "platform/DisplayScript.h"

void RegisterAllScriptFamilies(lua_State *L)
{
    // The fixed order: a later family would replace an earlier one's global of the
    // same name (none shares a name). Families are added here as they arrive.
    RegisterControlScripts(L);
    RegisterDebugScripts(L);
    RegisterDisplayScripts(L);
    RegisterOptionsScripts(L);
}
