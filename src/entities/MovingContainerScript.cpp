// MovingContainer_*: level scripts create moving platforms; the Proj_* calls set
// their box and scripts, the AIMovementHandler_* calls their path.
#include "entities/MovingContainerScript.h"

#include "core/GlobalState.h"
#include "enemies/AIMovementHandler.h"
#include "entities/EntityManager.h"
#include "entities/MovingContainer.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

#include <cstring>

namespace
{
using namespace ScriptArgs;

// The type code is checked before the dynamic cast, so any other active object gives null.
MovingContainer *ActivePlatform()
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    if (!active || active->GetType() != MovingContainer::kTypeCode)
        return nullptr;
    return dynamic_cast<MovingContainer *>(active);
}

int MovingContainer_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // Pushed before the arguments are checked, so once the library exists every call leaves one
    // entry for the script's DL_PopActiveObject.
    library->PushActiveEntity(nullptr);
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "MovingContainer_Create");
    EntityManager *entities = Global().rEntityManager;
    if (!entities)
        return 0;
    const char *given = lua_isnil(L, 1) ? nullptr : String(L, 1);
    // Both nil and "" give "Unnamed Platform".
    const char *name = given && *given ? given : "Unnamed Platform";
    auto *platform = new MovingContainer();
    platform->SetName(name);
    entities->Register(name, platform);
    // The new platform becomes the active object, so the Proj_* calls that follow act on it.
    library->SetActiveObject(platform);
    return 0;
}

int MovingContainer_PushPropertyAsActiveObject(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    if (Count(L) < 1)
    {
        // Each failing path pushes null before reporting, which keeps the script's pop paired with
        // this call.
        library->PushActiveEntity(nullptr);
        return ReportInvalidArgs(L, "MovingContainer_PushPropertyAsActiveObject");
    }
    MovingContainer *platform = ActivePlatform();
    if (!platform)
    {
        library->PushActiveEntity(nullptr);
        return ReportWrongType(L, "MovingContainer_PushPropertyAsActiveObject");
    }
    const char *property = String(L, 1);
    // "AIMovementHandler" is the only property; a missing or other name is reported with the name
    // given.
    if (!property || std::strcmp(property, "AIMovementHandler") != 0)
    {
        library->PushActiveEntity(nullptr);
        return ReportNoSuchProperty(L, "MovingContainer_PushPropertyAsActiveObject", property);
    }
    // The platform's own queue is pushed, so the AIMovementHandler_* calls change its path
    // directly.
    library->PushActiveEntity(&platform->MovementHandler());
    return 0;
}

int MovingContainer_IsPlayerOnPlatform(lua_State *L)
{
    MovingContainer *platform = ActivePlatform();
    // Queries report through the nil-returning variant when the active object is not a platform.
    if (!platform)
        return ReportWrongTypeNil(L, "MovingContainer_IsPlayerOnPlatform");
    return PushBoolean(L, platform->IsPlayerOnPlatform());
}

int MovingContainer_IsEnemyOnPlatform(lua_State *L)
{
    MovingContainer *platform = ActivePlatform();
    if (!platform)
        return ReportWrongTypeNil(L, "MovingContainer_IsEnemyOnPlatform");
    return PushBoolean(L, platform->IsEnemyOnPlatform());
}

int MovingContainer_SetMovementData(lua_State *L)
{
    // Exactly two arguments are required; more or fewer are reported before the active object is
    // looked at.
    if (Count(L) != 2)
        return ReportInvalidArgs(L, "MovingContainer_SetMovementData");
    MovingContainer *platform = ActivePlatform();
    if (!platform)
        return ReportWrongType(L, "MovingContainer_SetMovementData");
    platform->SetMovementData(Coordinate(L, 1), Coordinate(L, 2));
    return 0;
}

// Each entry gives the script name, the handler, the argument text and the help text.
const ScriptFunction kFunctions[] = {
    {"MovingContainer_Create", MovingContainer_Create, "name",
     "Creates a moving platform (\"Unnamed Platform\" for nil or \"\") and makes it active; set its box with the "
     "Proj_* calls, then DL_PopActiveObject."},
    {"MovingContainer_PushPropertyAsActiveObject", MovingContainer_PushPropertyAsActiveObject, "\"AIMovementHandler\"",
     "Pushes the active platform's movement queue as the active object for the AIMovementHandler_* calls; pop it "
     "with DL_PopActiveObject."},
    {"MovingContainer_IsPlayerOnPlatform", MovingContainer_IsPlayerOnPlatform, "",
     "Whether the heroine stands on the active platform."},
    {"MovingContainer_IsEnemyOnPlatform", MovingContainer_IsEnemyOnPlatform, "",
     "Whether an enemy that platforms carry stands on the active platform."},
    {"MovingContainer_SetMovementData", MovingContainer_SetMovementData, "dx, dy",
     "A step the active platform makes, carrying what touches it, at its next update."},
};
} // namespace

void RegisterMovingContainerScripts(lua_State *L)
{
    // Every entry of kFunctions is registered under the "MovingContainer" family.
    RegisterScriptFamily(L, "MovingContainer", kFunctions);
}
