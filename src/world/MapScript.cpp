// MapM_*: what a map's script sets up for its map.
#include "world/MapScript.h"

#include "core/GlobalState.h"
#include "resources/Bitmap.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "world/MapManager.h"

namespace
{
using namespace ScriptArgs;

// Gives the global map manager, which may be null, so every function checks it before use.
MapManager *Map()
{
    return Global().rMapManager;
}

// Reports invalid arguments under name and gives true when the argument count is not exactly
// expected or there is no map manager; callers touch Map() only when it gives false.
bool Rejected(lua_State *L, const char *name, int expected)
{
    if (Count(L) == expected && Map())
        return false;
    ReportInvalidArgs(L, name);
    return true;
}

// Takes exactly three coordinates; any other count is reported and changes nothing.
int MapM_SetPlayerStart(lua_State *L)
{
    if (!Rejected(L, "MapM_SetPlayerStart", 3))
        Map()->SetPlayerStart(Coordinate(L, 1), Coordinate(L, 2), Coordinate(L, 3));
    return 0;
}

// Takes 3 or 5 arguments; with 3 the camera corner keeps its -1 defaults, which centre the view on
// the warp point.
int MapM_SetWarpZone(lua_State *L)
{
    const int count = Count(L);
    if ((count != 3 && count != 5) || !Map())
        return ReportInvalidArgs(L, "MapM_SetWarpZone");
    if (count == 3)
        Map()->SetWarpZone(Integer(L, 1), Coordinate(L, 2), Coordinate(L, 3));
    else
        Map()->SetWarpZone(Integer(L, 1), Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
    return 0;
}

// Takes four plain numbers rather than coordinates: the colour channels and alpha.
int MapM_SetOverlayColor(lua_State *L)
{
    if (!Rejected(L, "MapM_SetOverlayColor", 4))
        Map()->SetOverlayColor(Number(L, 1), Number(L, 2), Number(L, 3), Number(L, 4));
    return 0;
}

// The coordinates become 32-bit integers because the mech location is kept in whole pixels.
int MapM_SetIronstridLocation(lua_State *L)
{
    if (!Rejected(L, "MapM_SetIronstridLocation", 2))
        Map()->SetMechLocation(ToInteger<int32_t>(Coordinate(L, 1)), ToInteger<int32_t>(Coordinate(L, 2)));
    return 0;
}

// The second argument is in seconds at 60 ticks each, so 0.5 seconds gives a shake of 30 ticks.
int MapM_Shake(lua_State *L)
{
    if (!Rejected(L, "MapM_Shake", 2))
        // Seconds to ticks in double, so a huge count saturates instead of overflowing.
        Map()->Shake(Number(L, 1), ToInteger<int32_t>(lua_tonumberx(L, 2, nullptr) * 60.0));
    return 0;
}

// A rejected call still pushes false, so the script always gets one boolean back; the coordinates
// are read as integers.
int MapM_GetWorldClip(lua_State *L)
{
    if (Rejected(L, "MapM_GetWorldClip", 2))
        return PushBoolean(L, false);
    return PushBoolean(L, Map()->IsBlocked(Integer(L, 1), Integer(L, 2)));
}

// Each entry holds the script name, the function, the argument text and a description, and is
// registered under the MapM family.
const ScriptFunction kFunctions[] = {
    {"MapM_SetPlayerStart", MapM_SetPlayerStart, "x, y, z",
     "Where the heroine starts on this map; also resets every warp point to it."},
    {"MapM_SetWarpZone", MapM_SetWarpZone, "index (0-8), x, y [, cameraX, cameraY]",
     "Stores a warp point and where the camera's corner goes (-1: centred on the point)."},
    {"MapM_SetOverlayColor", MapM_SetOverlayColor, "r, g, b, a (0 to 1)",
     "A colour laid over the whole screen; alpha 0 or less switches it off."},
    {"MapM_SetIronstridLocation", MapM_SetIronstridLocation, "x, y",
     "Where the rideable mech waits; it appears at the next MapM_SetPlayerStart."},
    {"MapM_Shake", MapM_Shake, "magnitude (pixels), seconds", "Shakes the view sideways."},
    {"MapM_GetWorldClip", MapM_GetWorldClip, "x, y", "Whether the world is solid at that pixel."},
};
// With no data library it returns without pushing anything. Otherwise the null active entity is
// pushed before the arguments are checked, so a rejected call still leaves an entry for the
// script's pop.
int MapBGM_CreatePack(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    library->PushActiveEntity(nullptr);
    if (Count(L) != 1 || !Map())
        return ReportInvalidArgs(L, "MapBGM_CreatePack");
    const char *name = String(L, 1);
    // The new pack becomes the active object that MapBGM_SetPackProperty later finds and
    // configures.
    library->SetActiveObject(Map()->CreateBackgroundPack(name));
    return 0;
}

// Only images are taken: any other entry at the path leaves the pack without one.
Bitmap *LibraryBitmap(const char *path)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library || !path)
        return nullptr;
    void *entry = library->GetEntry(path);
    // An entry counts as an image only when its deleter is DeleteBitmap; a missing path or a null
    // entry also gives null.
    return entry && library->GetEntryDeleter(path) == DeleteBitmap ? static_cast<Bitmap *>(entry) : nullptr;
}

// Each property holds a name, an argument count that includes the name itself, and a handler that
// reads from the second argument on; Dimensions takes 5, the name plus left, top, right and
// bottom.
const ScriptProperty<BackgroundPack> kPackProperties[] = {
    {"Activate", 1,
     [](lua_State *, BackgroundPack &p)
     {
         p.Activate();
         return 0;
     }},
    {"Dimensions", 5,
     [](lua_State *L, BackgroundPack &p)
     {
         p.SetDimensions(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
         return 0;
     }},
    {"Image", 2,
     [](lua_State *L, BackgroundPack &p)
     {
         p.SetImage(LibraryBitmap(String(L, 2)));
         return 0;
     }},
    {"Depth", 2,
     [](lua_State *L, BackgroundPack &p)
     {
         p.SetDepth(Number(L, 2));
         return 0;
     }},
    {"Appearances", 3,
     [](lua_State *L, BackgroundPack &p)
     {
         p.SetAppearances(Number(L, 2), Number(L, 3));
         return 0;
     }},
    {"ForceScroll", 3,
     [](lua_State *L, BackgroundPack &p)
     {
         p.SetForceScroll(Boolean(L, 2), Boolean(L, 3));
         return 0;
     }},
};

// An empty call is reported as invalid arguments; an active object that is missing, or is not a
// BackgroundPack, is reported as the wrong type.
int MapBGM_SetPackProperty(lua_State *L)
{
    if (Count(L) == 0)
        return ReportInvalidArgs(L, "MapBGM_SetPackProperty");
    DataLibrary *library = Global().rDataLibrary;
    auto *pack = dynamic_cast<BackgroundPack *>(library ? library->GetActiveObject() : nullptr);
    if (!pack)
        return ReportWrongType(L, "MapBGM_SetPackProperty");
    // Names and counts that match nothing are passed over in silence.
    if (const ScriptProperty<BackgroundPack> *entry = FindProperty<BackgroundPack>(L, kPackProperties))
        return entry->handler(L, *pack);
    return 0;
}

// Registered under the MapBGM family; the pack stays active until the script pops it.
const ScriptFunction kPackFunctions[] = {
    {"MapBGM_CreatePack", MapBGM_CreatePack, "name",
     "Creates a background pack and makes it active; configure it, then DL_PopActiveObject."},
    {"MapBGM_SetPackProperty", MapBGM_SetPackProperty,
     "\"Activate\" / \"Dimensions\", left, top, right, bottom / \"Image\", path / \"Depth\", z / \"Appearances\", x, y "
     "/ "
     "\"ForceScroll\", flagX, flagY",
     "Configures the active background pack: its picture, the level rectangle it covers, how often it repeats, and "
     "whether its texture keeps scrolling past the rectangle. Unknown names are ignored."},
};
} // namespace

// Registers both families on the given Lua state; a map script can call these functions only after
// this has run on its state.
void RegisterMapScripts(lua_State *L)
{
    RegisterScriptFamily(L, "MapM", kFunctions);
    RegisterScriptFamily(L, "MapBGM", kPackFunctions);
}
