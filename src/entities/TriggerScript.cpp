// PTrigger_*, ZTrigger_*: level scripts create proxy triggers (outlined boxes)
// and zone triggers (rectangles that run a script while the heroine touches one).
// Both live in the entity manager's main list.
#include "entities/TriggerScript.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/ProxyTrigger.h"
#include "entities/ZoneTrigger.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"

#include <cstdio>

namespace
{
using namespace ScriptArgs;

const char *OrNull(const char *text)
{
    // Lets the %s in the error lines print a missing property name as the text (null).
    return text ? text : "(null)";
}

// Creation calls push first, so the script's DL_PopActiveObject stays balanced
// whatever happens; the new trigger then replaces the null entry as active.
template <typename Trigger> int CreateTrigger(lua_State *L, const char *functionName)
{
    // With no data library, nothing is pushed or reported, and the call returns no values.
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    library->PushActiveEntity(nullptr);
    // Exactly one argument is accepted; any other count leaves name null and is reported as
    // invalid, after the push.
    const char *name = Count(L) == 1 ? String(L, 1) : nullptr;
    if (!name)
        return ReportInvalidArgs(L, functionName);
    EntityManager *entities = Global().rEntityManager;
    // With no entity manager the pushed null stays active, so the following SetProperty calls
    // print invalid object.
    if (!entities)
        return 0;
    // Both trigger types take this same path: created, named, registered under that name, then
    // made active.
    auto *trigger = new Trigger();
    trigger->SetName(name);
    entities->Register(name, trigger);
    library->SetActiveObject(trigger);
    return 0;
}

int PTrigger_Create(lua_State *L)
{
    return CreateTrigger<ProxyTrigger>(L, "PTrigger_Create");
}

int PTrigger_SetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count == 0)
        return ReportInvalidArgs(L, "PTrigger_SetProperty");
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    // Only the exact proxy trigger type code is accepted, unlike the zone trigger's range check;
    // dynamic_cast still yields null for an object that is not a ProxyTrigger.
    auto *trigger =
        active && active->GetType() == ProxyTrigger::kTypeCode ? dynamic_cast<ProxyTrigger *>(active) : nullptr;
    if (!trigger)
    {
        std::fprintf(stderr, "PTrigger_SetProperty:  Failed, invalid object\n");
        return 0;
    }
    const char *property = String(L, 1);
    // Hitbox is the only property and needs exactly five arguments, the name and four edges;
    // anything else is printed and ignored.
    if (count == 5 && property && std::strcmp(property, "Hitbox") == 0)
    {
        trigger->SetTriggerBox(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
        return 0;
    }
    std::fprintf(stderr, "PTrigger_SetProperty:  Failed, could not resolve %s with %i args\n", OrNull(property), count);
    return 0;
}

int ZTrigger_Create(lua_State *L)
{
    return CreateTrigger<ZoneTrigger>(L, "ZTrigger_Create");
}

// The active object as a zone trigger. Other triggers share the type range but
// not the zone trigger's fields, so they are refused too.
ZoneTrigger *ActiveZoneTrigger()
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    if (!active || !active->IsTypeInRange(TypeCode::kTriggerFirst, TypeCode::kTriggerLast))
        return nullptr;
    return dynamic_cast<ZoneTrigger *>(active);
}

int SetHitboxesTotal(lua_State *L, ZoneTrigger &trigger)
{
    const int32_t total = Integer(L, 2);
    // SetHitboxCount returns false to refuse a total. The message then names the requested total
    // and kMaxHitboxes, and the call still returns nothing.
    if (!trigger.SetHitboxCount(total))
        std::fprintf(stderr, "ZTrigger_SetProperty:  Failed, %i hitboxes is more than the limit of %i\n", total,
                     ZoneTrigger::kMaxHitboxes);
    return 0;
}

// CallData appears twice, told apart by argument count: with two arguments the trigger's number is
// -1, with three it is the given integer.
const ScriptProperty<ZoneTrigger> kSetProperties[] = {
    {"HitboxesTotal", 2, SetHitboxesTotal},
    {"Hitbox", 6,
     [](lua_State *L, ZoneTrigger &t)
     {
         t.SetTriggerRect(Integer(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5), Coordinate(L, 6));
         return 0;
     }},
    {"CallData", 2,
     [](lua_State *L, ZoneTrigger &t)
     {
         t.SetScript(String(L, 2), -1);
         return 0;
     }},
    {"CallData", 3,
     [](lua_State *L, ZoneTrigger &t)
     {
         t.SetScript(String(L, 2), Integer(L, 3));
         return 0;
     }},
    {"NoRefire", 2,
     [](lua_State *L, ZoneTrigger &t)
     {
         t.SetNoRefire(Boolean(L, 2));
         return 0;
     }},
};

// Getters push their results and return how many: one integer for the slot, four numbers for a
// rectangle.
const ScriptProperty<ZoneTrigger> kGetProperties[] = {
    {"GetActiveHitboxSlot", 1, [](lua_State *L, ZoneTrigger &t) { return PushInteger(L, t.GetActiveHitbox()); }},
    {"GetDimensionsOfHitbox", 2,
     [](lua_State *L, ZoneTrigger &t)
     {
         const FloatBox rect = t.GetTriggerRect(Integer(L, 2));
         // Edges are pushed left, top, right, bottom, so the script receives them in that order.
         for (float edge : {rect.left, rect.top, rect.right, rect.bottom})
             PushNumber(L, edge);
         return 4;
     }},
};

int ZTrigger_SetProperty(lua_State *L)
{
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "ZTrigger_SetProperty");
    ZoneTrigger *trigger = ActiveZoneTrigger();
    if (!trigger)
    {
        std::fprintf(stderr, "ZTrigger_SetProperty:  Failed, invalid object\n");
        return 0;
    }
    // The table is matched by DispatchProperty, which is given the function name along with it.
    return DispatchProperty<ZoneTrigger>(L, "ZTrigger_SetProperty", *trigger, kSetProperties);
}

int ZTrigger_GetProperty(lua_State *L)
{
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "ZTrigger_GetProperty");
    ZoneTrigger *trigger = ActiveZoneTrigger();
    // Unlike the setter, a missing zone trigger is reported through ReportWrongType instead of a
    // printed line.
    if (!trigger)
        return ReportWrongType(L, "ZTrigger_GetProperty");
    return DispatchProperty<ZoneTrigger>(L, "ZTrigger_GetProperty", *trigger, kGetProperties);
}

// The proxy and zone tables stay separate, so each family can be registered, or its calls listed,
// on its own.
const ScriptFunction kProxyTriggerFunctions[] = {
    {"PTrigger_Create", PTrigger_Create, "name",
     "Creates a proxy trigger (an outlined box) and makes it active; configure it, then DL_PopActiveObject."},
    {"PTrigger_SetProperty", PTrigger_SetProperty, "\"Hitbox\", left, top, right, bottom",
     "Sets the box of the active proxy trigger or spawn point."},
};

const ScriptFunction kZoneTriggerFunctions[] = {
    {"ZTrigger_Create", ZTrigger_Create, "name",
     "Creates a zone trigger and makes it active; configure it, then DL_PopActiveObject."},
    {"ZTrigger_GetProperty", ZTrigger_GetProperty, "\"GetActiveHitboxSlot\" / \"GetDimensionsOfHitbox\", index",
     "The rectangle the heroine touched last (-1 for none), or the four edges of one rectangle (zeros outside)."},
    {"ZTrigger_SetProperty", ZTrigger_SetProperty,
     "\"HitboxesTotal\", count / \"Hitbox\", index, left, top, right, bottom / \"CallData\", script path[, number] / "
     "\"NoRefire\", flag",
     "Configures the active zone trigger: its rectangles, the script it runs with its number, and whether it runs "
     "once per visit."},
};
} // namespace

void RegisterProxyTriggerScripts(lua_State *L)
{
    RegisterScriptFamily(L, "PTrigger", kProxyTriggerFunctions);
}

void RegisterZoneTriggerScripts(lua_State *L)
{
    RegisterScriptFamily(L, "ZTrigger", kZoneTriggerFunctions);
}

std::span<const ScriptFunction> ProxyTriggerScriptFunctions()
{
    // Returns the static table as a span; it stays valid for the whole run.
    return kProxyTriggerFunctions;
}

std::span<const ScriptFunction> ZoneTriggerScriptFunctions()
{
    return kZoneTriggerFunctions;
}
