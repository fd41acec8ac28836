// Checkpoint_*: level scripts lay checkpoints over the map and say where the
// heroine and the camera return to from each.
#include "entities/CheckpointScript.h"

#include "core/GlobalState.h"
#include "entities/Checkpoint.h"
#include "entities/EntityManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"

namespace
{
using namespace ScriptArgs;

// Deleter handed to the checkpoint list; it deletes through RootEntity, the same type the pointer
// was cast to when it was registered.
void DeleteCheckpoint(void *checkpoint)
{
    delete static_cast<RootEntity *>(checkpoint);
}

// Null when nothing is active or the active object carries another type code; the dynamic_cast
// still gives null for an object that carries code 18 but is not a Checkpoint.
Checkpoint *ActiveCheckpoint()
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    if (!active || active->GetType() != Checkpoint::kTypeCode)
        return nullptr;
    return dynamic_cast<Checkpoint *>(active);
}

int Checkpoint_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // The empty level is pushed before any check, so even a call that fails leaves a level for the
    // script's DL_PopActiveObject to pop.
    library->PushActiveEntity(nullptr);
    // Fewer than five arguments is reported and nothing is created; extra arguments are ignored.
    if (Count(L) < 5)
        return ReportInvalidArgs(L, "Checkpoint_Create");
    const char *name = String(L, 1);
    // An empty name still lists the checkpoint under it; only the entity is renamed.
    auto *checkpoint = new Checkpoint();
    if (name && *name)
        checkpoint->SetName(name);
    const float x = Coordinate(L, 2), y = Coordinate(L, 3);
    // Arguments 4 and 5 are width and height: 100, 200, 32, 64 gives the rectangle 100,200 to
    // 132,264.
    checkpoint->SetRect(x, y, x + Coordinate(L, 4), y + Coordinate(L, 5));
    EntityManager *entities = Global().rEntityManager;
    // With no manager, or no checkpoint list, the list never took the object, so it is deleted
    // here and the pushed level stays empty.
    if (!entities || !entities->RegisterSpecialObject(SpecialList::kCheckpoints, name ? name : "",
                                                      static_cast<RootEntity *>(checkpoint), DeleteCheckpoint))
    {
        delete checkpoint;
        return 0;
    }
    // Made active only once the list owns it, so Checkpoint_SetProperty never works on an object
    // that has already been deleted.
    library->SetActiveObject(checkpoint);
    return 0;
}

// Each entry pairs a property name with the argument count it is listed for, the name included
// ("IsActivated" alone is 1).
const ScriptProperty<Checkpoint> kGetProperties[] = {
    {"IsActivated", 1, [](lua_State *L, Checkpoint &c) { return PushBoolean(L, c.IsActivated()); }},
};

const ScriptProperty<Checkpoint> kSetProperties[] = {
    {"Respawn Location", 3,
     [](lua_State *L, Checkpoint &c)
     {
         // SetRespawn's false result is dropped: the script gets no value back, only the printed
         // message, and the old point stays.
         c.SetRespawn(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"Camera", 3,
     [](lua_State *L, Checkpoint &c)
     {
         // No range check here; -1 in a coordinate is the header's "no camera position".
         c.SetCamera(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
};

int Checkpoint_GetProperty(lua_State *L)
{
    // An empty call is rejected before the active object is looked at, so the wrong-type report
    // below only follows a call that has arguments.
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "Checkpoint_GetProperty");
    Checkpoint *checkpoint = ActiveCheckpoint();
    if (!checkpoint)
        return ReportWrongType(L, "Checkpoint_GetProperty");
    return DispatchProperty<Checkpoint>(L, "Checkpoint_GetProperty", *checkpoint, kGetProperties);
}

int Checkpoint_SetProperty(lua_State *L)
{
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "Checkpoint_SetProperty");
    Checkpoint *checkpoint = ActiveCheckpoint();
    if (!checkpoint)
        return ReportWrongType(L, "Checkpoint_SetProperty");
    return DispatchProperty<Checkpoint>(L, "Checkpoint_SetProperty", *checkpoint, kSetProperties);
}

// Takes no arguments and ignores any that are passed; nothing in this family sets the flag back to
// false.
int Checkpoint_Activate(lua_State *L)
{
    Checkpoint *checkpoint = ActiveCheckpoint();
    if (!checkpoint)
        return ReportWrongType(L, "Checkpoint_Activate");
    checkpoint->SetActivated(true);
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"Checkpoint_Create", Checkpoint_Create, "name, x, y, width, height",
     "Creates a checkpoint over the rectangle and makes it active; configure it, then DL_PopActiveObject."},
    {"Checkpoint_GetProperty", Checkpoint_GetProperty, "\"IsActivated\"",
     "Whether the heroine has reached the active checkpoint."},
    {"Checkpoint_SetProperty", Checkpoint_SetProperty, "\"Respawn Location\", x, y / \"Camera\", x, y",
     "Where the heroine returns from the active checkpoint (not negative), or the camera corner for that return "
     "(-1: none)."},
    {"Checkpoint_Activate", Checkpoint_Activate, "", "Marks the active checkpoint as reached."},
};
} // namespace

void RegisterCheckpointScripts(lua_State *L)
{
    // Registers the four calls of kFunctions under the family name "Checkpoint".
    RegisterScriptFamily(L, "Checkpoint", kFunctions);
}

std::span<const ScriptFunction> CheckpointScriptFunctions()
{
    return kFunctions;
}
