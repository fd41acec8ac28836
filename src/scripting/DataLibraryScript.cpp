// DL_*: the resource tree and the active object from scripts.
#include "scripting/DataLibraryScript.h"

#include "core/GlobalState.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "scripting/VariableScript.h"

#include <vector>

namespace
{
using namespace ScriptArgs;

// Null when no library is installed or after its destructor has run; each function here checks
// before use.
DataLibrary *Library()
{
    return Global().rDataLibrary;
}

// This family's own, never muted, invalid-argument text.
bool WrongCount(lua_State *L, const char *name, int expected)
{
    // Returns true, after reporting, when the argument count differs or no library exists; callers
    // then do nothing.
    if (Count(L) == expected && Library())
        return false;
    ReportFixedInvalidArgs(L, name);
    return true;
}

int DL_AddPath(lua_State *L)
{
    if (!WrongCount(L, "DL_AddPath", 1))
        Library()->AddPath(String(L, 1));
    return 0;
}

int DL_SetActiveObject(lua_State *L)
{
    if (!WrongCount(L, "DL_SetActiveObject", 1))
        Library()->SetActiveObjectByPath(String(L, 1));
    return 0;
}

int DL_Purge(lua_State *L)
{
    if (WrongCount(L, "DL_Purge", 2))
        return 0;
    // Any reporting lookup made while the purge runs stays silent. The flag is then cleared, not
    // restored to its earlier value.
    Library()->SetBusy(true);
    Library()->Purge(String(L, 1), Boolean(L, 2));
    Library()->SetBusy(false);
    return 0;
}

int DL_PushActiveEntity(lua_State *)
{
    // Passing null saves the current active object and leaves nothing active until the matching
    // pop.
    if (Library())
        Library()->PushActiveEntity(nullptr);
    return 0;
}

int DL_PopActiveObject(lua_State *)
{
    // The object that was active before the pop is discarded; scripts get no return value.
    if (Library())
        Library()->PopActiveEntity();
    return 0;
}

int DL_ActiveIsValid(lua_State *L)
{
    // False as well when no library exists.
    return PushBoolean(L, Library() && Library()->IsActiveValid());
}

int DL_GetActiveObjectType(lua_State *L)
{
    return PushInteger(L, Library() ? Library()->GetActiveObjectType() : -1);
}

int DL_ClearActiveEntity(lua_State *)
{
    if (Library())
        Library()->SetActiveObject(nullptr);
    return 0;
}

int DL_IndexDLObject(lua_State *L)
{
    // Returns the new handle; 0 when nothing is active or no library exists.
    return PushInteger(L, Library() ? Library()->IndexActiveObject() : 0);
}

int DL_PushIndexedObject(lua_State *L)
{
    // An unknown handle or 0 makes nothing active. The stack is not touched despite the name.
    if (!WrongCount(L, "DL_PushIndexedObject", 1))
        Library()->SetActiveObject(Library()->GetIndexedObject(Integer(L, 1)));
    return 0;
}

int DL_ClearPointerIndex(lua_State *)
{
    if (Library())
        Library()->ClearPointerIndex();
    return 0;
}

int DL_PrintSysVars(lua_State *L)
{
    // Only the argument count is checked, and a wrong count is reported.
    WrongCount(L, "DL_PrintSysVars", 1);
    return 0;
}

// Each row gives the script name, the function, the argument text and a description.
// DL_PopActiveEntity and DL_PopActiveObject both map to the same function.
const ScriptFunction kFunctions[] = {
    {"DL_AddPath", DL_AddPath, "path", "Creates the section, catalogue and heading of a path (\"Root/Images/GUI/Overlay/\")."},
    {"DL_SetActiveObject", DL_SetActiveObject, "path", "Makes the object registered at the path active (nil when none)."},
    {"DL_Purge", DL_Purge, "path (or \"ALL\"), keep-objects flag",
     "Removes an entry or the deepest level of a path; the active object and its stack are cleared."},
    {"DL_PushActiveEntity", DL_PushActiveEntity, "—", "Saves the active object on the stack; nothing is active after."},
    {"DL_PopActiveEntity", DL_PopActiveObject, "—", "Restores the last saved active object."},
    {"DL_PopActiveObject", DL_PopActiveObject, "—",
     "Restores the last saved active object; ends every creation or push block."},
    {"DL_ActiveIsValid", DL_ActiveIsValid, "—", "Whether an object is active."},
    {"DL_GetActiveObjectType", DL_GetActiveObjectType, "—", "The active object's type code; -1 when none."},
    {"DL_ClearActiveEntity", DL_ClearActiveEntity, "—", "Makes nothing active; the stack is untouched."},
    {"DL_IndexDLObject", DL_IndexDLObject, "—",
     "A numbered handle to the active object (0 when none); handles of destroyed objects lead to nothing."},
    {"DL_PushIndexedObject", DL_PushIndexedObject, "handle", "Makes the object with that handle active (nil when none)."},
    {"DL_ClearPointerIndex", DL_ClearPointerIndex, "—", "Forgets every handle; numbering restarts at 1."},
    {"DL_PrintSysVars", DL_PrintSysVars, "one value", "Does nothing (kept for old scripts)."},
};
} // namespace

void RegisterDataLibraryScripts(lua_State *L)
{
    // The VM_* functions are registered in the same pass, so every caller of this gets both
    // families.
    RegisterScriptFamily(L, "DL", kFunctions);
    RegisterVariableScripts(L);
}
