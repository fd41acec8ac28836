// Door_*: level scripts place boss doors and say where the camera goes through them.
#include "entities/DoorScript.h"

#include "core/GlobalState.h"
#include "entities/Door.h"
#include "entities/EntityManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>

namespace
{
using namespace ScriptArgs;

// Same test as for checkpoints, against Door's code 102.
Door *ActiveDoor()
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    if (!active || active->GetType() != Door::kTypeCode)
        return nullptr;
    return dynamic_cast<Door *>(active);
}

int Door_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // Pushed before any check, as in Checkpoint_Create, so a failing call still leaves a level to
    // pop.
    library->PushActiveEntity(nullptr);
    // Takes the name only; placement, trigger and camera views come later through
    // Door_SetProperty.
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "Door_Create");
    const char *name = String(L, 1);
    EntityManager *entities = Global().rEntityManager;
    // A null name or a missing manager is reported before anything is allocated, so no door leaks.
    if (!name || !entities)
        return ReportInvalidArgs(L, "Door_Create");
    auto *door = new Door();
    door->SetName(name);
    // With no deleter given, the manager's default deletes the door. Unlike a checkpoint it goes
    // into the main entity list, so it is updated and drawn each tick.
    entities->Register(name, door);
    library->SetActiveObject(door);
    return 0;
}

// Counts include the property name: "SkipToClose" takes no value, while "Hitbox" takes four.
const ScriptProperty<Door> kProperties[] = {
    {"RenderPos", 3,
     [](lua_State *L, Door &d)
     {
         d.SetRenderPos(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"Hitbox", 5,
     [](lua_State *L, Door &d)
     {
         // Arguments 4 and 5 are width and height, turned into edges by SetTriggerBox: 10, 20, 30,
         // 40 spans 10,20 to 40,60.
         d.SetTriggerBox(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
         return 0;
     }},
    {"StartCamera", 3,
     [](lua_State *L, Door &d)
     {
         d.SetStartCamera(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"EndCamera", 3,
     [](lua_State *L, Door &d)
     {
         d.SetEndCamera(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"PostExecScript", 2,
     [](lua_State *L, Door &d)
     {
         // If String gives null, the stored script is cleared instead of kept.
         d.SetPostExecScript(String(L, 2));
         return 0;
     }},
    {"SkipToClose", 1,
     [](lua_State *, Door &d)
     {
         // Closes without the push and, once it has finished, without releasing the heroine's lock
         // or running the post-exec script.
         d.SkipToClose();
         return 0;
     }},
};

int Door_SetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count == 0)
        return ReportInvalidArgs(L, "Door_SetProperty");
    Door *door = ActiveDoor();
    if (!door)
        return ReportWrongType(L, "Door_SetProperty");
    // An unmatched name or count is printed to stderr with the count and gives no script error.
    if (const ScriptProperty<Door> *entry = FindProperty<Door>(L, kProperties))
        return entry->handler(L, *door);
    const char *property = String(L, 1);
    std::fprintf(stderr, "Door_SetProperty:  Failed, cannot resolve %s with %i args\n", property ? property : "(null)",
                 count);
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"Door_Create", Door_Create, "name",
     "Creates a boss door and makes it active; configure it, then DL_PopActiveObject."},
    {"Door_SetProperty", Door_SetProperty,
     "\"RenderPos\", x, y / \"Hitbox\", x, y, width, height / \"StartCamera\", x, y / \"EndCamera\", x, y / "
     "\"PostExecScript\", path / \"SkipToClose\"",
     "Where the active door stands, the rectangle that opens it, the views the camera pans between, the script run "
     "once it has closed, or a bare closing."},
};
} // namespace

// Registers the two calls under "Door"; this family has no table accessor.
void RegisterDoorScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Door", kFunctions);
}
