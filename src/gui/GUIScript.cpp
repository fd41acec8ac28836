// GUI_*: the GUI from scripts - the return to the title (with the thanks scene
// at the end of the game) and where the mouse was last clicked.
#include "gui/GUIScript.h"

#include "core/GlobalState.h"
#include "gui/GUIManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

namespace
{
using namespace ScriptArgs;

// The push comes before the count check, so even a call that is reported as invalid leaves the
// null pushed.
int GUI_ForceToTitle(lua_State *L)
{
    // Whatever the arguments: scripts pop it with their usual DL_PopActiveObject.
    if (DataLibrary *library = Global().rDataLibrary)
        library->PushActiveEntity(nullptr);
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "GUI_ForceToTitle");
    // Without a GUI manager, the call quietly does nothing.
    if (GUIManager *gui = Global().rGUIManager)
        gui->RequestTitle(Boolean(L, 1));
    return 0;
}

int GUI_GetMouseClickCoords(lua_State *L)
{
    GUIManager *gui = Global().rGUIManager;
    // Extra arguments or a missing GUI manager are reported through ReportInvalidArgsNil.
    if (Count(L) != 0 || !gui)
        return ReportInvalidArgsNil(L, "GUI_GetMouseClickCoords");
    float x = 0.0f, y = 0.0f;
    gui->GetMouseClickCoords(x, y);
    PushNumber(L, x);
    // x is pushed before y, so scripts get them in that order.
    return 1 + PushNumber(L, y);
}

int GUI_GetMouseClickCoordsInWorld(lua_State *L)
{
    GUIManager *gui = Global().rGUIManager;
    if (Count(L) != 0 || !gui)
        return ReportInvalidArgsNil(L, "GUI_GetMouseClickCoordsInWorld");
    float x = 0.0f, y = 0.0f;
    gui->GetMouseClickCoords(x, y);
    // Without a camera manager, the canvas point comes back unmoved. A click at 100,50 with a view
    // whose left edge is 640 and top is 0 gives 740,50.
    if (CameraManager *cameras = Global().rCameraManager)
    {
        const ViewRect view = cameras->GetActiveCamera()->GetView();
        x += view.left;
        y += view.top;
    }
    PushNumber(L, x);
    return 1 + PushNumber(L, y);
}

// Each entry holds the script name, the handler, the argument text and the description.
const ScriptFunction kFunctions[] = {
    {"GUI_ForceToTitle", GUI_ForceToTitle, "thanks (boolean)",
     "Returns to the title at the end of this tick; with true, the thanks-for-playing scene shows first. "
     "Always leaves a null active object pushed."},
    {"GUI_GetMouseClickCoords", GUI_GetMouseClickCoords, "—",
     "Where the mouse was last pressed or released (followed while held), in canvas pixels: x, y."},
    {"GUI_GetMouseClickCoordsInWorld", GUI_GetMouseClickCoordsInWorld, "—",
     "The same point in level pixels: moved by the active camera's view."},
};
} // namespace

void RegisterGUIScripts(lua_State *L)
{
    // Registers every entry of kFunctions under the "GUI" family.
    RegisterScriptFamily(L, "GUI", kFunctions);
}
