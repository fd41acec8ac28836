// Ladder_*, DamageZone_*, Slip_*, Push_*, Slide_*: the passive zones a level script
// lays over its map. Each goes into its special list of the entity manager.
#include "entities/ZoneScript.h"

#include "core/GlobalState.h"
#include "entities/DamageZone.h"
#include "entities/EntityManager.h"
#include "entities/LadderZone.h"
#include "entities/PushZone.h"
#include "entities/SlideZone.h"
#include "entities/SlipZone.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>

namespace
{
using namespace ScriptArgs;

void DeleteZone(void *zone)
{
    // Handed to the special list with each zone, so the list destroys it as the RootEntity it was
    // stored as.
    delete static_cast<RootEntity *>(zone);
}

// Hands the zone to its special list; a zone nobody can own is destroyed.
bool Keep(const char *listName, const char *name, RootZone *zone)
{
    EntityManager *entities = Global().rEntityManager;
    // RegisterSpecialObject decides whether the list takes the zone. On refusal, or with no entity
    // manager, the zone is deleted here, so callers must not touch it after a false return.
    if (entities && entities->RegisterSpecialObject(listName, name, static_cast<RootEntity *>(zone), DeleteZone))
        return true;
    delete zone;
    return false;
}

void ReadRect(lua_State *L, RootZone &zone)
{
    // Arguments 2 to 5 are left, top, right and bottom, so each creating call puts the name first
    // and the rectangle after it.
    zone.SetRect(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
}

int Ladder_Create(lua_State *L)
{
    if (Count(L) != 5)
        return ReportInvalidArgs(L, "Ladder_Create");
    auto *ladder = new LadderZone();
    // Only the ladder takes the script's name as its entity name; the other zones keep their
    // default names.
    ladder->SetName(String(L, 1));
    ReadRect(L, *ladder);
    // The result is ignored, because a refused ladder is already deleted inside Keep.
    Keep(SpecialList::kLadders, String(L, 1), ladder);
    return 0;
}

int Push_Create(lua_State *L)
{
    if (Count(L) != 7)
        return ReportInvalidArgs(L, "Push_Create");
    auto *pusher = new PushZone();
    ReadRect(L, *pusher);
    // Arguments 6 and 7 are the push along x and y.
    pusher->SetPush(Coordinate(L, 6), Coordinate(L, 7));
    Keep(SpecialList::kPushes, String(L, 1), pusher);
    return 0;
}

int Slide_Create(lua_State *L)
{
    if (Count(L) != 6)
        return ReportInvalidArgs(L, "Slide_Create");
    auto *slider = new SlideZone();
    ReadRect(L, *slider);
    // The factor is read as a plain number and clamped by SetSlideFactor: 1.5 becomes 1, and -0.2
    // becomes 0.
    slider->SetSlideFactor(Number(L, 6));
    Keep(SpecialList::kSlides, String(L, 1), slider);
    return 0;
}

int Slip_Create(lua_State *L)
{
    if (Count(L) != 5)
        return ReportInvalidArgs(L, "Slip_Create");
    auto *slipper = new SlipZone();
    ReadRect(L, *slipper);
    Keep(SpecialList::kSlips, String(L, 1), slipper);
    return 0;
}

int DamageZone_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // Pushed before the count is checked, as in the other creating calls, so the script's
    // DL_PopActiveObject stays balanced.
    library->PushActiveEntity(nullptr);
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "DamageZone_Create");
    // The entity keeps its default name; the script's name is the list entry's.
    auto *zone = new DamageZone();
    // Only a zone the list accepted becomes active. A refused one is already deleted and the
    // pushed null stays active, so DamageZone_SetProperty reports the wrong type.
    if (Keep(SpecialList::kDamageZones, String(L, 1), zone))
        library->SetActiveObject(zone);
    return 0;
}

const ScriptProperty<DamageZone> kDamageZoneProperties[] = {
    {"Rectangle", 5,
     [](lua_State *L, DamageZone &z)
     {
         z.SetRect(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
         return 0;
     }},
    {"RectangleWH", 5,
     [](lua_State *L, DamageZone &z)
     {
         const float x = Coordinate(L, 2), y = Coordinate(L, 3);
         // Corner and size become edges: x 100, y 50, width 40 and height 20 give left 100, top
         // 50, right 140, bottom 70.
         z.SetRect(x, y, x + Coordinate(L, 4), y + Coordinate(L, 5));
         return 0;
     }},
    {"DamageToPlayer", 2,
     [](lua_State *L, DamageZone &z)
     {
         z.SetDamageToPlayer(Integer(L, 2));
         return 0;
     }},
    {"IsDeathPit", 2,
     [](lua_State *L, DamageZone &z)
     {
         z.SetDeathPit(Boolean(L, 2));
         return 0;
     }},
};

int DamageZone_SetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count == 0)
        return ReportInvalidArgs(L, "DamageZone_SetProperty");
    // The property is matched before the active object is fetched, so an unknown name or count is
    // printed even with no zone active.
    const ScriptProperty<DamageZone> *property = FindProperty<DamageZone>(L, kDamageZoneProperties);
    if (!property)
    {
        const char *name = String(L, 1);
        std::fprintf(stderr, "DamageZone_SetProperty: Cannot resolve %s with %i args.\n", name ? name : "(null)",
                     count);
        return 0;
    }
    // Scripts call this right after DamageZone_Create; any other active object
    // would have its memory written as a zone's, so it is refused.
    DataLibrary *library = Global().rDataLibrary;
    auto *zone = library ? dynamic_cast<DamageZone *>(library->GetActiveObject()) : nullptr;
    if (!zone)
        return ReportWrongType(L, "DamageZone_SetProperty");
    return property->handler(L, *zone);
}

// Each family keeps its own table so it can be registered and listed alone.
const ScriptFunction kLadderFunctions[] = {
    {"Ladder_Create", Ladder_Create, "name, left, top, right, bottom",
     "A climbable ladder; its top row is floor for whoever falls or stands on it."},
};

const ScriptFunction kDamageZoneFunctions[] = {
    {"DamageZone_Create", DamageZone_Create, "name",
     "Creates a damage zone and makes it active; configure it, then DL_PopActiveObject."},
    {"DamageZone_SetProperty", DamageZone_SetProperty,
     "\"Rectangle\", left, top, right, bottom / \"RectangleWH\", x, y, width, height / \"DamageToPlayer\", damage / "
     "\"IsDeathPit\", flag",
     "Configures the active damage zone: its rectangle, the damage it deals, or whether it is a death pit."},
};

const ScriptFunction kSlipPushSlideFunctions[] = {
    {"Slip_Create", Slip_Create, "name, left, top, right, bottom", "A slippery stretch of ground."},
    {"Push_Create", Push_Create, "name, left, top, right, bottom, pushX, pushY",
     "A zone that shoves the heroine by (pushX, pushY)."},
    {"Slide_Create", Slide_Create, "name, left, top, right, bottom, factor",
     "Ground with reduced grip, by a factor kept within 0 to 1."},
};
} // namespace

void RegisterLadderScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Ladder", kLadderFunctions);
}

void RegisterDamageZoneScripts(lua_State *L)
{
    RegisterScriptFamily(L, "DamageZone", kDamageZoneFunctions);
}

void RegisterSlipPushSlideScripts(lua_State *L)
{
    // The three calls share one family, registered under the text Slip, Push, Slide.
    RegisterScriptFamily(L, "Slip, Push, Slide", kSlipPushSlideFunctions);
}

std::span<const ScriptFunction> LadderScriptFunctions()
{
    // Returns a span over the static table, valid for the whole run.
    return kLadderFunctions;
}

std::span<const ScriptFunction> DamageZoneScriptFunctions()
{
    return kDamageZoneFunctions;
}

std::span<const ScriptFunction> SlipPushSlideScriptFunctions()
{
    return kSlipPushSlideFunctions;
}
