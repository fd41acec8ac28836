// Player_*: the calls take no object argument; they always act on the heroine the
// entity manager holds.
#include "player/PlayerScript.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "player/PlayerPony.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ScriptArgs;

// Null when there is no entity manager; each call below then does nothing or returns no values.
PlayerPony *Heroine()
{
    EntityManager *entities = Global().rEntityManager;
    return entities ? entities->GetPlayer() : nullptr;
}

const char *OrNull(const char *text)
{
    // Keeps fprintf from receiving a null for %s.
    return text ? text : "(null)";
}

// "NULL" empties the slot; a path must name an animation. Slots the heroine does
// not have are ignored without a word.
template <void (PlayerPony::*Assign)(int32_t, TindleAnimation *)>
int SetSlot(lua_State *L, PlayerPony &heroine, int32_t slotCount, const char *errorFormat)
{
    // Argument 2 is the slot and argument 3 the path; the call returns no values to Lua.
    const int32_t slot = Integer(L, 2);
    if (slot < 0 || slot >= slotCount)
        return 0;
    const char *path = String(L, 3);
    // A literal "NULL" clears the slot without consulting the library.
    if (path && std::strcmp(path, "NULL") == 0)
    {
        (heroine.*Assign)(slot, nullptr);
        return 0;
    }
    TindleAnimation *animation = TindleAnimation::FromLibrary(path);
    // An unknown path is reported and leaves the slot as it was.
    if (!animation)
    {
        std::fprintf(stderr, errorFormat, OrNull(path));
        return 0;
    }
    (heroine.*Assign)(slot, animation);
    return 0;
}

int PushCenter(lua_State *L, const HitboxRect &box)
{
    // The midpoint of each axis: a box from 10,20 to 30,60 gives 20, 40.
    PushNumber(L, (box.left + box.right) / 2.0f);
    PushNumber(L, (box.top + box.bottom) / 2.0f);
    return 2;
}

// Each entry pairs a property name, the argument count with the name included, and a handler that
// returns how many values it pushed.
const ScriptProperty<PlayerPony> kGetProperties[] = {
    {"Dimensions", 1,
     [](lua_State *L, PlayerPony &p)
     {
         const HitboxRect &box = p.Box();
         // Pushed in the order left, top, right, bottom.
         for (float edge : {box.left, box.top, box.right, box.bottom})
             PushNumber(L, edge);
         return 4;
     }},
    {"Center", 1, [](lua_State *L, PlayerPony &p) { return PushCenter(L, p.Box()); }},
};

const ScriptProperty<PlayerPony> kSetProperties[] = {
    {"Animation", 3,
     [](lua_State *L, PlayerPony &p)
     {
         return SetSlot<&PlayerPony::SetAnimation>(L, p, PlayerLook::kSlotCount,
                                                   "Player_SetProperty:  Error setting Animation %s\n");
     }},
    {"ChargeAnim", 3,
     [](lua_State *L, PlayerPony &p)
     {
         // Charge slots are limited to 0 and 1 here, before SetChargeAnimation applies its own
         // bound.
         return SetSlot<&PlayerPony::SetChargeAnimation>(L, p, 2,
                                                         "Player_SetProperty:  Error setting charge Animation %s\n");
     }},
    {"ForceAnim", 3,
     [](lua_State *L, PlayerPony &p)
     {
         // Passed on unchecked; a negative frame ends the override on her next render.
         p.SetForcedAnimation(Integer(L, 2), Integer(L, 3));
         return 0;
     }},
    {"XPush", 2,
     [](lua_State *L, PlayerPony &p)
     {
         // Each push call sets one axis and passes zero for the other two.
         p.ApplyPush(Number(L, 2), 0.0f, 0.0f);
         return 0;
     }},
    {"YPush", 2,
     [](lua_State *L, PlayerPony &p)
     {
         p.ApplyPush(0.0f, Number(L, 2), 0.0f);
         return 0;
     }},
    {"ZPush", 2,
     [](lua_State *L, PlayerPony &p)
     {
         p.ApplyPush(0.0f, 0.0f, Number(L, 2));
         return 0;
     }},
    {"IsInWater", 2,
     [](lua_State *L, PlayerPony &p)
     {
         p.SetInWater(Boolean(L, 2));
         return 0;
     }},
};

int Player_PushSelf(lua_State *)
{
    // Pushed even without a heroine, so the script's own pop stays balanced.
    if (DataLibrary *library = Global().rDataLibrary)
        library->PushActiveEntity(Heroine());
    return 0;
}

int Player_GetProperty(lua_State *L)
{
    // Zero arguments is an error. A missing heroine is not an error and gives no values.
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "Player_GetProperty");
    PlayerPony *heroine = Heroine();
    if (!heroine)
        return 0;
    return DispatchProperty<PlayerPony>(L, "Player_GetProperty", *heroine, kGetProperties);
}

int Player_SetProperty(lua_State *L)
{
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "Player_SetProperty");
    PlayerPony *heroine = Heroine();
    if (!heroine)
        return 0;
    return DispatchProperty<PlayerPony>(L, "Player_SetProperty", *heroine, kSetProperties);
}

int Player_SetPosition(lua_State *L)
{
    // Exactly three arguments are required, z included.
    if (Count(L) != 3)
    {
        std::fprintf(stderr, "Player_SetPosition:  Failed, invalid argument lmIst\n");
        return 0;
    }
    if (PlayerPony *heroine = Heroine())
        heroine->SetPositionAutoCenter(Coordinate(L, 1), Coordinate(L, 2), Coordinate(L, 3));
    return 0;
}

int Player_GetPosition(lua_State *L)
{
    PlayerPony *heroine = Heroine();
    if (!heroine)
        return 0;
    // z is read, but only x and y are returned.
    float x, y, z;
    heroine->GetPosition(x, y, z);
    PushNumber(L, x);
    PushNumber(L, y);
    return 2;
}

int Player_GetCenter(lua_State *L)
{
    PlayerPony *heroine = Heroine();
    return heroine ? PushCenter(L, heroine->Box()) : 0;
}

int Player_Enable(lua_State *)
{
    if (PlayerPony *heroine = Heroine())
        heroine->SetEnabled(true);
    return 0;
}

int Player_Disable(lua_State *)
{
    if (PlayerPony *heroine = Heroine())
        heroine->SetEnabled(false);
    return 0;
}

int Player_SetCameraVars(lua_State *L)
{
    // All six are required: mode, low and high for each axis.
    if (Count(L) != 6)
        return ReportInvalidArgs(L, "Player_SetCameraVars");
    if (PlayerPony *heroine = Heroine())
        heroine->SetCameraVars(Integer(L, 1), Coordinate(L, 2), Coordinate(L, 3), Integer(L, 4), Coordinate(L, 5),
                               Coordinate(L, 6));
    return 0;
}

int Player_AddControlLock(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "Player_AddControlLock");
    PlayerPony *heroine = Heroine();
    // A null name is ignored without a report.
    if (const char *name = String(L, 1); heroine && name)
        heroine->AddControlLock(name);
    return 0;
}

int Player_RemControlLock(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "Player_RemControlLock");
    PlayerPony *heroine = Heroine();
    if (const char *name = String(L, 1); heroine && name)
        heroine->RemoveControlLock(name);
    return 0;
}

// Each entry gives the Lua name, the C function, its argument text and its description.
const ScriptFunction kFunctions[] = {
    {"Player_PushSelf", Player_PushSelf, "",
     "Makes the heroine the active object, saving the previous one; pop it with DL_PopActiveObject."},
    {"Player_GetProperty", Player_GetProperty, "\"Dimensions\" / \"Center\"",
     "The heroine's box as left, top, right, bottom, or its centre as x, y."},
    {"Player_SetProperty", Player_SetProperty,
     "\"Animation\", slot, path or \"NULL\" / \"ChargeAnim\", slot, path or \"NULL\" / \"ForceAnim\", slot, frame / "
     "\"XPush\", dx / \"YPush\", dy / \"ZPush\", dz / \"IsInWater\", flag",
     "Assigns her animation slots (0 to 25) and charge slots (0 and 1), forces a slot and frame (-1 ends it), pushes "
     "her, or puts her in water."},
    {"Player_SetPosition", Player_SetPosition, "x, y, z", "Places the heroine's top-left corner at (x, y, z)."},
    {"Player_GetPosition", Player_GetPosition, "", "The heroine's position: her box's top-left corner x, y."},
    {"Player_GetCenter", Player_GetCenter, "", "The centre of the heroine's box as x, y."},
    {"Player_Enable", Player_Enable, "", "Lets the heroine update again."},
    {"Player_Disable", Player_Disable, "", "Stops the heroine's updates; she is still drawn."},
    {"Player_SetCameraVars", Player_SetCameraVars,
     "horizontal mode, horizontal low, horizontal high, vertical mode, vertical low, vertical high",
     "How the camera follows her on each axis: 0 centred, 1 window [low, high] around the view centre, 2 linear lead "
     "up to high, 3 eased lead up to high. A negative mode keeps the lead built up so far."},
    {"Player_AddControlLock", Player_AddControlLock, "name",
     "Adds a named lock; while any lock is held she ignores "
     "the controls."},
    {"Player_RemControlLock", Player_RemControlLock, "name", "Removes one named control lock."},
};
} // namespace

void RegisterPlayerScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Player", kFunctions);
}

std::span<const ScriptFunction> PlayerScriptFunctions()
{
    // Returns a view over the same static array that RegisterPlayerScripts registers, so no entry
    // is copied.
    return kFunctions;
}
