// CM_Rebind: rebinding a control's two bindings from scripts (Configuration.lua).
#include "platform/ControlScript.h"

#include "core/GlobalState.h"
#include "platform/ControlManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

namespace
{
using namespace ScriptArgs;

// Takes exactly three script strings: the control name, then the primary and secondary binding
// texts. Any other count is reported and no binding changes.
int CM_Rebind(lua_State *L)
{
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "CM_Rebind");
    // When the global state holds no control manager, the call does nothing and still returns no
    // values to the script.
    if (ControlManager *controls = Global().rControlManager)
        controls->Rebind(String(L, 1), String(L, 2), String(L, 3));
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"CM_Rebind", CM_Rebind,
     "control, primary, secondary (each \"NULL\", \"JOYBTN<n>\" or \"JOYSTK_<stick>_<axis>_<P|N>\")",
     "Replaces both bindings of a control; a pad text keeps the key and mouse button bound beside it."},
};
} // namespace

void RegisterControlScripts(lua_State *L)
{
    RegisterScriptFamily(L, "CM (controls)", kFunctions);
}
