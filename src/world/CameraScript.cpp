// Camera_*: level scripts shape where the active camera may go (boundaries, zones,
// polygons, pushers), hand it to a control script, and steer it while it is not
// following the heroine. The family prints its own words on failure, never muted.
#include "world/CameraScript.h"

#include "core/GlobalState.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptRegistry.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
using namespace ScriptArgs;

// The camera every Camera_* call works on, or null when there is no camera manager or it reports
// no active camera; each entry point then returns 0 without a message.
Camera *ActiveCamera()
{
    const CameraManager *cameras = Global().rCameraManager;
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

// Keeps the "%s" of the failure messages from receiving null when String gives no text for the
// first argument.
const char *OrNull(const char *text)
{
    return text ? text : "(null)";
}

// A whole-pixel world coordinate.
float IntegerAsFloat(lua_State *L, int index)
{
    // PixelCoordinate's clamped whole number turned back into a float, so a script's 10.7 arrives
    // as 10.0.
    return static_cast<float>(PixelCoordinate(L, index));
}

// x + width, without overflowing 32 bits on the way.
float FarEdge(lua_State *L, int origin, int extent)
{
    // Both coordinates are widened to 64 bits before the sum, so an origin of 2147483000 with an
    // extent of 1000 gives 2147484000 instead of wrapping negative.
    return static_cast<float>(int64_t{PixelCoordinate(L, origin)} + PixelCoordinate(L, extent));
}

// Argument 2 is the point count and the x, y pairs follow from argument 3. For 3 points the call
// needs at least 2 * 3 + 2 = 8 arguments (name, count, six coordinates), and any beyond that are
// ignored. A count of 2 or less, or too few arguments, prints a message and adds nothing.
int AddPolygon(lua_State *L, Camera &camera)
{
    const int64_t points = Integer(L, 2);
    if (points <= 2)
    {
        std::fprintf(stderr, "Camera_SetProperty:  Polygon must have at least 3 sides.\n");
        return 0;
    }
    if (Count(L) < 2 * points + 2)
    {
        std::fprintf(stderr, "Camera_SetProperty:  Not enough arguments passed for %i points.\n",
                     static_cast<int>(points));
        return 0;
    }
    // Flattened as x1, y1, x2, y2, ..., read from arguments 3 through 2 * points + 2.
    std::vector<float> coordinates;
    for (int i = 0; i < 2 * points; i++)
        coordinates.push_back(Coordinate(L, 3 + i));
    camera.AddPolygon(coordinates);
    return 0;
}

// "Rectangle" and "RectangleWH" both use this handler, so both pass arguments 2 to 5 exactly as
// given, with no far-edge sum as NewPusher does.
int AddRectangle(lua_State *L, Camera &camera)
{
    camera.AddRectangle(Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5));
    return 0;
}

// "Polygon" takes any count from 2 on and is matched apart from this table.
const ScriptProperty<Camera> kProperties[] = {
    {"Boundaries", 5,
     [](lua_State *L, Camera &c)
     {
         // The table's number counts the property name too, so the four edges are arguments 2 to
         // 5. The boundaries are flagged as set only after they are stored.
         c.SetBoundaries(PixelCoordinate(L, 2), PixelCoordinate(L, 3), PixelCoordinate(L, 4), PixelCoordinate(L, 5));
         c.SetBoundariesSet(true);
         return 0;
     }},
    {"CurrentPos", 3,
     [](lua_State *L, Camera &c)
     {
         c.SetPosition(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"PositiveActivity", 2,
     [](lua_State *L, Camera &c)
     {
         c.SetPositiveActivity(Boolean(L, 2));
         return 0;
     }},
    {"ZonesTotal", 2,
     [](lua_State *L, Camera &c)
     {
         // A count above Camera::kMaxZones is refused here and the camera's zone count stays as it
         // was.
         const int32_t count = Integer(L, 2);
         if (!RefuseAboveLimit("Camera_SetProperty", "ZonesTotal", count, Camera::kMaxZones))
             c.SetZoneCount(count);
         return 0;
     }},
    {"PolygonMode", 2,
     [](lua_State *L, Camera &c)
     {
         c.SetPolygonMode(Boolean(L, 2));
         return 0;
     }},
    {"Rectangle", 5, AddRectangle},
    {"RectangleWH", 5, AddRectangle},
    {"NewPusher", 8,
     [](lua_State *L, Camera &c)
     {
         // Arguments 3 and 4 are the target. The box goes in as two corners: x = 100 with width =
         // 50 becomes a far edge of 150.
         c.AddPusher(String(L, 2), IntegerAsFloat(L, 3), IntegerAsFloat(L, 4), IntegerAsFloat(L, 5),
                     IntegerAsFloat(L, 6), FarEdge(L, 5, 7), FarEdge(L, 6, 8));
         return 0;
     }},
    {"ZoneData", 6,
     [](lua_State *L, Camera &c)
     {
         c.SetZoneData(Integer(L, 2), PixelCoordinate(L, 3), PixelCoordinate(L, 4), PixelCoordinate(L, 5),
                       PixelCoordinate(L, 6));
         return 0;
     }},
    {"ZoneActivity", 3,
     [](lua_State *L, Camera &c)
     {
         c.SetZoneActive(Integer(L, 2), Boolean(L, 3));
         return 0;
     }},
    {"ScriptControl", 2,
     [](lua_State *L, Camera &c)
     {
         // Only the literal "NULL" clears the control script. Any other text, "FAIL" included, is
         // handed over as a path, and a null string stays null.
         const char *path = String(L, 2);
         c.SetControlScript(path && std::strcmp(path, "NULL") == 0 ? nullptr : path);
         return 0;
     }},
};

// "CenterOnBox" has two entries told apart by argument count: with 5 the three flags are false,
// with 8 they are read from arguments 6 to 8.
const ScriptProperty<Camera> kCallFunctions[] = {
    {"CenterOnTarget", 3,
     [](lua_State *L, Camera &c)
     {
         c.CenterOnTarget(IntegerAsFloat(L, 2), IntegerAsFloat(L, 3));
         return 0;
     }},
    {"CenterOnPlayer", 1,
     [](lua_State *, Camera &c)
     {
         c.CenterOnPlayer();
         return 0;
     }},
    {"CenterOnBox", 5,
     [](lua_State *L, Camera &c)
     {
         c.CenterOnBox(PixelCoordinate(L, 2), PixelCoordinate(L, 3), PixelCoordinate(L, 4), PixelCoordinate(L, 5),
                       false, false, false);
         return 0;
     }},
    {"CenterOnBox", 8,
     [](lua_State *L, Camera &c)
     {
         c.CenterOnBox(PixelCoordinate(L, 2), PixelCoordinate(L, 3), PixelCoordinate(L, 4), PixelCoordinate(L, 5),
                       Boolean(L, 6), Boolean(L, 7), Boolean(L, 8));
         return 0;
     }},
};

// The active camera is looked up before any property is matched, so with no camera even a misspelt
// property returns silently.
int Camera_SetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count < 1)
        return ReportFixedInvalidArgs(L, "Camera_SetProperty");
    Camera *camera = ActiveCamera();
    if (!camera)
        return 0;
    if (const ScriptProperty<Camera> *property = FindProperty<Camera>(L, kProperties))
        return property->handler(L, *camera);
    const char *name = String(L, 1);
    // "Polygon" is tried only after the table misses, because its argument count varies. A bare
    // "Polygon" with no count falls through to the failure message.
    if (name && std::strcmp(name, "Polygon") == 0 && count >= 2)
        return AddPolygon(L, *camera);
    std::fprintf(stderr, "Camera_SetProperty:  Failed to resolve %s with %i args\n", OrNull(name), count);
    return 0;
}

// The same order as Camera_SetProperty, with the lock test placed before the lookup, so a locked
// camera refuses even an unknown function name.
int Camera_CallFunc(lua_State *L)
{
    const int count = Count(L);
    if (count < 1)
        return ReportFixedInvalidArgs(L, "Camera_CallFunc");
    Camera *camera = ActiveCamera();
    if (!camera)
        return 0;
    // Steering is for control scripts and unlocked cameras; a following camera
    // would undo it on its next tick anyway.
    if (camera->IsLockedToPlayer())
    {
        std::fprintf(stderr, "Camera_CallFunc:  Failed, Camera's pipeline is locked\n");
        return 0;
    }
    if (const ScriptProperty<Camera> *function = FindProperty<Camera>(L, kCallFunctions))
        return function->handler(L, *camera);
    std::fprintf(stderr, "Camera_CallFunc:  Failed to resolve %s with %i args\n", OrNull(String(L, 1)), count);
    return 0;
}

// Any count of one or more is accepted; only the first argument is read as the flag.
int Camera_ForceLockTo(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "Camera_ForceLockTo");
    if (Camera *camera = ActiveCamera())
        camera->SetLockedToPlayer(Boolean(L, 1));
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"Camera_SetProperty", Camera_SetProperty,
     "\"Boundaries\", left, top, right, bottom / \"CurrentPos\", x, y / \"PositiveActivity\", flag / "
     "\"ZonesTotal\", count / \"ZoneData\", index, left, top, right, bottom / \"ZoneActivity\", index, flag / "
     "\"PolygonMode\", flag / \"Polygon\", points, x1, y1, ... / \"Rectangle\" or \"RectangleWH\", x, y, width, "
     "height / \"NewPusher\", name, target x, target y, x, y, width, height / \"ScriptControl\", path, \"FAIL\" (hold still under script control) or \"NULL\" (end script control)",
     "Restricts the active camera (boundaries, zones, polygons, pushers) or hands it to a control script."},
    {"Camera_CallFunc", Camera_CallFunc,
     "\"CenterOnTarget\", x, y / \"CenterOnPlayer\" / \"CenterOnBox\", left, top, right, bottom [, keep zoom, "
     "follow heroine x, follow heroine y]",
     "Steers the active camera; refused while it follows the heroine (use it from a control script)."},
    {"Camera_ForceLockTo", Camera_ForceLockTo, "flag",
     "Turns the active camera's following of the heroine on or off (off lasts until its next tick)."},
};
} // namespace

// Registers the three entries under the family name "Camera".
void RegisterCameraScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Camera", kFunctions);
}

// The same table that RegisterCameraScripts uses.
std::span<const ScriptFunction> CameraScriptFunctions()
{
    return kFunctions;
}
