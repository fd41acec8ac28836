// Proj_*: scripts create shots and hazards, configure them (box, speeds, damage,
// targets, drawing and the event scripts), read them back, and move them against
// the level from their logic scripts.
#include "entities/ProjectileScript.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/ProjectileFlame.h"
#include "entities/RootProjectile.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

#include <cstring>

namespace
{
using namespace ScriptArgs;

// The active object when it is a projectile of any kind (type codes 200 to 299).
RootProjectile *ActiveProjectile()
{
    // Null when there is no data library, no active object, or the active object's type code lies
    // outside the projectile range; an object in range that is not a RootProjectile still gives
    // null from the dynamic_cast.
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    if (!active || !active->IsTypeInRange(TypeCode::kProjectileFirst, TypeCode::kProjectileLast))
        return nullptr;
    return dynamic_cast<RootProjectile *>(active);
}

// One body serves every boolean property: the setter is fixed at compile time, and the value is
// argument 2 because argument 1 is the property name.
template <void (RootProjectile::*Set)(bool)> int SetFlag(lua_State *L, RootProjectile &p)
{
    (p.*Set)(Boolean(L, 2));
    return 0;
}

// One body per event kind: argument 2 becomes that event's script path, and a value String cannot
// read as text (null) clears the slot instead.
template <ProjectileEvent Event> int SetScript(lua_State *L, RootProjectile &p)
{
    p.SetEventScript(Event, String(L, 2));
    return 0;
}

// Drops any earlier logic first, since SetLogicScript(nullptr) clears both the script path and the
// native routine; then the path either installs the flame routine when it equals
// ProjectileFlame::kOverrideName or is stored as the logic script. The null check guards strcmp,
// which cannot take a null pointer.
int SetLogicScript(lua_State *L, RootProjectile &p)
{
    const char *path = String(L, 2);
    p.SetLogicScript(nullptr);
    if (path && std::strcmp(path, ProjectileFlame::kOverrideName) == 0)
        ProjectileFlame::Install(p);
    else
        p.SetLogicScript(path);
    return 0;
}

// Each entry holds the property name, the argument count it is listed with (the name included, so
// "Position", x, y counts 3), and the handler that DispatchProperty picks by that name.
const ScriptProperty<RootProjectile> kSetProperties[] = {
    {"TargetFlags", 2,
     [](lua_State *L, RootProjectile &p)
     {
         // The cast keeps only the low 8 bits: 257 becomes 1.
         p.SetTargetFlags(static_cast<uint8_t>(Integer(L, 2)));
         return 0;
     }},
    {"IgnoreDamage", 2, SetFlag<&RootProjectile::SetIgnoreDamage>},
    {"Damage", 2,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetDamage(Integer(L, 2));
         return 0;
     }},
    {"IsBuster", 2, SetFlag<&RootProjectile::SetBusterShot>},
    {"BusterTarget", 3,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetBusterTarget(Boolean(L, 2), String(L, 3));
         return 0;
     }},
    {"BusterBlocker", 2, SetFlag<&RootProjectile::SetBusterBlocker>},
    {"IgnoreClips", 2, SetFlag<&RootProjectile::SetIgnoreClips>},
    {"Position", 3,
     [](lua_State *L, RootProjectile &p)
     {
         // SetPosition moves the origin and rebuilds the box edges from the stored offsets.
         p.SetPosition(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"Dimensions", 5,
     [](lua_State *L, RootProjectile &p)
     {
         // The four values are offsets from the origin, not absolute edges: with the origin at
         // (100, 50) and offsets -8, -8, 8, 8 the box spans 92 to 108 and 42 to 58.
         p.SetBoxOffsets(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
         return 0;
     }},
    {"Speeds", 4,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetSpeeds(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"LogicScript", 2, SetLogicScript},
    {"RenderScript", 2, SetScript<ProjectileEvent::Render>},
    {"BlockScript", 2, SetScript<ProjectileEvent::Blocked>},
    {"ImpactScript", 2, SetScript<ProjectileEvent::Impact>},
    {"DestructScript", 2, SetScript<ProjectileEvent::Destruct>},
    {"ResetScript", 2, SetScript<ProjectileEvent::Reset>},
    {"RenderFrame", 5,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetFrameFromAnimation(String(L, 2), Integer(L, 3), Number(L, 4), Number(L, 5));
         return 0;
     }},
    {"FlipFlag", 2,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetFlip(Integer(L, 2));
         return 0;
     }},
    {"AnimationDrawingOffsets", 3,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetDrawingOffsets(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"AnimationLibraryPath", 2,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetAnimationPath(String(L, 2));
         return 0;
     }},
    {"SelfDestruct", 2,
     [](lua_State *L, RootProjectile &p)
     {
         // Only sets the flag; the entity manager does the removal.
         p.SetDestruct(Boolean(L, 2));
         return 0;
     }},
    {"InvincibleTimer", 3,
     [](lua_State *L, RootProjectile &p)
     {
         // The flag and its tick count are always set together.
         p.SetInvincible(Boolean(L, 2), Integer(L, 3));
         return 0;
     }},
    {"BlockAutoOffscreenDestruction", 2, SetFlag<&RootProjectile::SetKeepOnScreenExit>},
    {"ResetAnimationTimer", 1,
     [](lua_State *, RootProjectile &p)
     {
         // Takes no value, which is why the entry is listed with a count of 1.
         p.SetAnimationTimer(0);
         return 0;
     }},
    {"IsReflecting", 2, SetFlag<&RootProjectile::SetReflecting>},
    {"IgnoreNoAnimationError", 1,
     [](lua_State *, RootProjectile &p)
     {
         // Takes no value, so this property can only switch the quiet mode on.
         p.SetQuietMissingAnimation(true);
         return 0;
     }},
    {"IsObstacle", 2, SetFlag<&RootProjectile::SetObstacle>},
    {"Rotation", 2,
     [](lua_State *L, RootProjectile &p)
     {
         p.SetRotation(Number(L, 2));
         return 0;
     }},
    {"ShowUnderlay", 4,
     [](lua_State *L, RootProjectile &p)
     {
         // SetUnderlay switches the underlay on and sets alpha to 1 whatever colour is given.
         p.SetUnderlay(Number(L, 2), Number(L, 3), Number(L, 4));
         return 0;
     }},
    {"ImmuneToInterception", 2, SetFlag<&RootProjectile::SetImmuneToInterception>},
};

// Returns 2, the number of results this Lua C function leaves on the stack.
int PushPair(lua_State *L, double a, double b)
{
    lua_pushnumber(L, a);
    lua_pushnumber(L, b);
    return 2;
}

// Each getter returns the number of values it pushed.
const ScriptProperty<RootProjectile> kGetProperties[] = {
    {"Position", 1, [](lua_State *L, RootProjectile &p) { return PushPair(L, p.Box().x, p.Box().y); }},
    {"Center", 1,
     [](lua_State *L, RootProjectile &p)
     {
         const HitboxRect &b = p.Box();
         // Midpoint of the edges: left 92 and right 108 give 100.
         return PushPair(L, (b.left + b.right) / 2.0f, (b.top + b.bottom) / 2.0f);
     }},
    {"Speeds", 1,
     [](lua_State *L, RootProjectile &p)
     {
         // The pair's return value is ignored: the z speed makes three results.
         PushPair(L, p.GetSpeedX(), p.GetSpeedY());
         lua_pushnumber(L, p.GetSpeedZ());
         return 3;
     }},
    {"WidthAndHeight", 1,
     [](lua_State *L, RootProjectile &p)
     {
         const HitboxRect &b = p.Box();
         // Taken from the edges: right 108 minus left 92 gives a width of 16.
         return PushPair(L, b.right - b.left, b.bottom - b.top);
     }},
    {"IsReflecting", 1, [](lua_State *L, RootProjectile &p) { return PushBoolean(L, p.IsReflecting()); }},
    {"IgnoreClips", 1, [](lua_State *L, RootProjectile &p) { return PushBoolean(L, p.IsIgnoringClips()); }},
    {"IsSideBlocked", 2,
     [](lua_State *L, RootProjectile &p) { return PushBoolean(L, p.IsSideBlocked(Integer(L, 2))); }},
    {"HitLastTick", 1,
     [](lua_State *L, RootProjectile &p) { return PushBoolean(L, GetPlayerLastHitID() == p.GetID()); }},
};

int Proj_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // Always pushed, so that the script's closing DL_PopActiveObject balances even
    // when the creation fails.
    library->PushActiveEntity(nullptr);
    // A name Lua cannot turn into text could not be registered: it counts as a wrong argument.
    const char *name = Count(L) == 1 ? String(L, 1) : nullptr;
    // A call with other than exactly one argument also arrives here with a null name.
    if (!name)
        return ReportInvalidArgs(L, "Proj_Create");
    // Without an entity manager nothing is created, and the null active entity pushed above stays
    // in place.
    EntityManager *entities = Global().rEntityManager;
    if (!entities)
        return 0;
    // The new object starts with type code 200 and is made the active object, so Proj_SetProperty
    // calls later in the block configure it.
    auto *projectile = new RootProjectile();
    projectile->SetName(name);
    library->SetActiveObject(projectile);
    entities->RegisterProjectile(name, projectile);
    return 0;
}

int Proj_SetProperty(lua_State *L)
{
    // The property name is required; the arguments after it are for the chosen entry.
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "Proj_SetProperty");
    RootProjectile *projectile = ActiveProjectile();
    if (!projectile)
        return ReportWrongType(L, "Proj_SetProperty");
    return DispatchProperty<RootProjectile>(L, "Proj_SetProperty", *projectile, kSetProperties);
}

int Proj_GetProperty(lua_State *L)
{
    // Same checks as the setter, but reported through the Nil variants.
    if (Count(L) < 1)
        return ReportInvalidArgsNil(L, "Proj_GetProperty");
    RootProjectile *projectile = ActiveProjectile();
    if (!projectile)
        return ReportWrongTypeNil(L, "Proj_GetProperty");
    return DispatchProperty<RootProjectile>(L, "Proj_GetProperty", *projectile, kGetProperties, PropertyCall::Getter);
}

int Proj_RunMove(lua_State *L)
{
    // Exactly the three distances dx, dy, dz.
    if (Count(L) != 3)
        return ReportInvalidArgsNil(L, "Proj_RunMove");
    RootProjectile *projectile = ActiveProjectile();
    if (!projectile)
        return ReportWrongType(L, "Proj_RunMove");
    // Air walking is allowed only for this one move.
    gMovementSwitches.allowAirWalk = true;
    projectile->MoveBy(Coordinate(L, 1), Coordinate(L, 2), Coordinate(L, 3));
    // With ignore clips the move never reached RunMove, which clears the switches.
    gMovementSwitches.allowAirWalk = false;
    // The edges are rebuilt from the moved origin and the offsets.
    projectile->BoxFromPosition();
    return 0;
}

int Proj_RunWallCrawl(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgsNil(L, "Proj_RunWallCrawl");
    RootProjectile *projectile = ActiveProjectile();
    if (!projectile)
        return ReportWrongType(L, "Proj_RunWallCrawl");
    // The crawl works on the box directly; the edges are then realigned to its origin.
    RunWallCrawl(Integer(L, 1), projectile->Box());
    projectile->BoxFromPosition();
    return 0;
}

// Name, function, argument help and description for each call; the same static table is registered
// and returned by ProjectileScriptFunctions.
const ScriptFunction kFunctions[] = {
    {"Proj_Create", Proj_Create, "name",
     "Creates a projectile registered under the name and makes it active (end the block with DL_PopActiveObject)."},
    {"Proj_SetProperty", Proj_SetProperty,
     "\"TargetFlags\", bits / \"IgnoreDamage\", flag / \"Damage\", n / \"IsBuster\", flag / \"BusterTarget\", flag, "
     "script / \"BusterBlocker\", flag / \"IgnoreClips\", flag / \"Position\", x, y / \"Dimensions\", left, top, "
     "right, bottom / \"Speeds\", x, y, z / \"LogicScript\", script or \"OVERRIDE_DRAGONFLAME\" / \"RenderScript\", "
     "\"BlockScript\", \"ImpactScript\", \"DestructScript\", \"ResetScript\", script / \"RenderFrame\", animation, "
     "frame, x, y / \"FlipFlag\", flip / \"AnimationDrawingOffsets\", x, y / \"AnimationLibraryPath\", path / "
     "\"SelfDestruct\", flag / \"InvincibleTimer\", flag, ticks / \"BlockAutoOffscreenDestruction\", flag / "
     "\"ResetAnimationTimer\" / \"IsReflecting\", flag / \"IgnoreNoAnimationError\" / \"IsObstacle\", flag / "
     "\"Rotation\", degrees / \"ShowUnderlay\", r, g, b / \"ImmuneToInterception\", flag",
     "Configures the active projectile. Event scripts receive the event code: 0 logic, 1 render, 2 blocked, "
     "3 impact, 4 hit by a buster shot, 5 destruct, 6 reset."},
    {"Proj_GetProperty", Proj_GetProperty,
     "\"Position\" / \"Center\" / \"Speeds\" / \"WidthAndHeight\" / \"IsReflecting\" / \"IgnoreClips\" / "
     "\"IsSideBlocked\", side / \"HitLastTick\"",
     "Reads the active projectile: position, box centre or size (two numbers), speeds (three), or a flag."},
    {"Proj_RunMove", Proj_RunMove, "dx, dy, dz",
     "Moves the active projectile by the distances, against the level unless it ignores clips."},
    {"Proj_RunWallCrawl", Proj_RunWallCrawl, "steps",
     "Creeps the active projectile along the level's outlines; the sign of steps picks the direction."},
};
} // namespace

void RegisterProjectileScripts(lua_State *L)
{
    // All five calls are registered under the "Proj" family.
    RegisterScriptFamily(L, "Proj", kFunctions);
}

std::span<const ScriptFunction> ProjectileScriptFunctions()
{
    // The span refers to a table with static storage, so it stays valid for the whole program.
    return kFunctions;
}
