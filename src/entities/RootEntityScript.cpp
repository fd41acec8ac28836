// RE_*: calls on the active entity - enabled state, destruction, its named data,
// side and collision questions, pushes and drawing depth.
#include "entities/RootEntityScript.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "scripting/Utilities.h"

#include <cstring>

namespace
{
using namespace ScriptArgs;

// The active object when it is an entity. Animations and AI handlers are active
// objects too, but have none of an entity's fields: they count as no entity.
RootEntity *ActiveEntity()
{
    // The dynamic_cast gives null for any active object that is not an entity.
    DataLibrary *library = Global().rDataLibrary;
    return library ? dynamic_cast<RootEntity *>(library->GetActiveObject()) : nullptr;
}

// The DataList call of that name as registered: the entity's data calls are the
// data-list calls run with the entity's list active. Looked up until found, then
// kept (enemy scripts make these calls every tick).
lua_CFunction DataListCall(const char *name, lua_CFunction &cache)
{
    // Each caller supplies its own static slot; a failed search is not cached, so it is tried
    // again on the next call.
    if (cache)
        return cache;
    for (const ScriptFamily &family : RegisteredScriptFamilies())
        for (const ScriptFunction &function : family.functions)
            if (std::strcmp(function.name, name) == 0)
                return cache = function.function;
    return nullptr;
}

enum class DataCall
{
    Get,
    Set,
    Define,
};

int RunDataCall(lua_State *L, const char *name, DataCall kind)
{
    RootEntity *entity = ActiveEntity();
    DataLibrary *library = Global().rDataLibrary;
    if (!entity || !library)
        return ReportWrongType(L, name);
    // Define is set with the strict check off for the call, and words its failures
    // as set does.
    static lua_CFunction getData = nullptr, setData = nullptr;
    lua_CFunction call = kind == DataCall::Get ? DataListCall("DataList_GetData", getData)
                                               : DataListCall("DataList_SetData", setData);
    // When the data-list call is not registered, nothing is returned and no error is reported.
    if (!call)
        return 0;
    DataList *data = entity->GetDataList();
    // The strict setting is saved first, so that it is restored after the call even when Define
    // has turned it off.
    const bool strict = data->IsStrict();
    if (kind == DataCall::Define)
        data->SetStrict(false);
    // The entity is pushed so that the data-list call works on its list; it reads the same Lua
    // arguments, and its result count is passed through unchanged.
    library->PushActiveEntity(entity);
    const int results = call(L);
    library->PopActiveEntity();
    data->SetStrict(strict);
    return results;
}

int RE_SetEnabledState(lua_State *L)
{
    if (Count(L) != 1)
        return ReportFixedInvalidArgs(L, "RE_SetEnabledState");
    // With no active entity the call does nothing and reports nothing.
    if (RootEntity *entity = ActiveEntity())
        entity->SetEnabled(Boolean(L, 1));
    return 0;
}

int RE_SetDestruct(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "RE_SetDestruct");
    if (RootEntity *entity = ActiveEntity())
        entity->SetDestruct(Boolean(L, 1));
    return 0;
}

int RE_GetData(lua_State *L)
{
    return RunDataCall(L, "RE_GetData", DataCall::Get);
}

int RE_SetData(lua_State *L)
{
    return RunDataCall(L, "RE_SetData", DataCall::Set);
}

int RE_DefineData(lua_State *L)
{
    return RunDataCall(L, "RE_DefineData", DataCall::Define);
}

int RE_IsSideBlocked(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgsNil(L, "RE_IsSideBlocked");
    RootEntity *entity = ActiveEntity();
    if (!entity)
        return ReportWrongTypeNil(L, "RE_IsSideBlocked");
    // Case-sensitive: "left" names no side.
    static const char *const kSides[] = {"Left", "Top", "Right", "Bottom"};
    const char *side = String(L, 1);
    // The side number passed on is the position in the list: Left 0, Top 1, Right 2, Bottom 3.
    for (int i = 0; side && i < 4; i++)
        if (std::strcmp(side, kSides[i]) == 0)
            return PushBoolean(L, entity->IsSideBlocked(i));
    // Any other text, or none at all, answers false rather than an error.
    return PushBoolean(L, false);
}

int RE_IsCollidingWith(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgsNil(L, "RE_IsCollidingWith");
    RootEntity *entity = ActiveEntity();
    if (!entity)
        return ReportWrongTypeNil(L, "RE_IsCollidingWith");
    EntityManager *entities = Global().rEntityManager;
    RootEntity *other = entities ? entities->Find(String(L, 1)) : nullptr;
    // False when the named entity is missing or either entity has no hitbox.
    if (!other || !entity->HasHitbox() || !other->HasHitbox())
        return PushBoolean(L, false);
    HitboxRect a, b;
    entity->GetHitbox(a);
    other->GetHitbox(b);
    return PushBoolean(
        L, BoxesOverlap(FloatBox{a.left, a.top, a.right, a.bottom}, FloatBox{b.left, b.top, b.right, b.bottom}));
}

int RE_ApplyPush(lua_State *L)
{
    if (Count(L) != 3)
        return ReportInvalidArgsNil(L, "RE_ApplyPush");
    // RootEntity::ApplyPush does nothing, so only entities that override it respond.
    if (RootEntity *entity = ActiveEntity())
        entity->ApplyPush(Number(L, 1), Number(L, 2), Number(L, 3));
    return 0;
}

int RE_SetDepth(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgsNil(L, "RE_SetDepth");
    if (RootEntity *entity = ActiveEntity())
        entity->SetDepth(Number(L, 1));
    return 0;
}

// Name, function, argument help and description for each call, registered under "RE".
const ScriptFunction kFunctions[] = {
    {"RE_SetEnabledState", RE_SetEnabledState, "enabled",
     "Enables or disables the active entity's updates; a disabled entity still draws and can be destroyed."},
    {"RE_SetDestruct", RE_SetDestruct, "destruct",
     "Flags the active entity for destruction in the entity manager's next update pass."},
    {"RE_GetData", RE_GetData, "name, type (\"N\" or \"S\")",
     "A named value of the active entity as a number or text; 0 when missing."},
    {"RE_SetData", RE_SetData, "name, type (\"N\" or \"S\"), value",
     "Replaces a named value of the active entity; the name must have been defined first."},
    {"RE_DefineData", RE_DefineData, "name, type (\"N\" or \"S\"), value",
     "Creates or replaces a named value of the active entity."},
    {"RE_IsSideBlocked", RE_IsSideBlocked, "side (\"Left\", \"Top\", \"Right\" or \"Bottom\")",
     "Whether the level blocks the active entity on that side; false for any other text."},
    {"RE_IsCollidingWith", RE_IsCollidingWith, "entity name (or \"This\")",
     "Whether the active entity's hitbox and the named entity's overlap (edges that touch count)."},
    {"RE_ApplyPush", RE_ApplyPush, "dx, dy, dz", "Pushes the active entity from outside."},
    {"RE_SetDepth", RE_SetDepth, "depth", "The z at which the active entity draws."},
};
} // namespace

void RegisterRootEntityScripts(lua_State *L)
{
    RegisterScriptFamily(L, "RE", kFunctions);
}

std::span<const ScriptFunction> RootEntityScriptFunctions()
{
    // A span over the static table, which stays valid for the whole program.
    return kFunctions;
}
