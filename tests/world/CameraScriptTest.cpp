// The Camera_* and CM_* script calls: their effects on the active camera, script
// control, the follow lock, and the exact words of every rejected call.

#include "../scripting/ScriptWorld.h"
#include "support/CallCaseName.h"
#include "CameraWorld.h"

#include <cctype>
#include <tuple>
#include <vector>

namespace
{
// The script world with the camera families and a camera world around it.
class CameraScriptWorld
{
  public:
    // Registering the camera calls in the constructor means every Camera_* and CM_* name already
    // exists in the script state before a test's first Run.
    CameraScriptWorld() { RegisterCameraCalls(scripts.State()); }

    ScriptWorld scripts;
    // Supplies the camera manager and the active camera that the registered calls act on, and
    // drives ticks for the control-script tests.
    CameraWorld cameras;

    Camera &Active() { return cameras.Active(); }
    // The returned text is what the run printed, which the tests compare word for word with each
    // call's expected error output; an empty string means the run was silent.
    std::string Run(const std::string &text) { return scripts.Run(text); }
};

// Everything a rejected call must leave alone.
auto Snapshot(CameraManager &manager)
{
    // Dereferences the active camera without a check, so every snapshot assumes the manager has
    // one.
    Camera &c = *manager.GetActiveCamera();
    const ViewRect v = c.GetView(), b = c.GetBoundaries();
    const char *script = c.GetControlScript();
    return std::make_tuple(manager.GetCameraCount(), v.left, v.top, v.right, v.bottom, b.left, b.top, b.right, b.bottom,
                           c.HasBoundariesSet(), c.GetPolygonMode(), c.GetPolygonCount(), c.GetPusherCount(),
                           c.GetZoneCount(), c.GetPositiveActivity(), c.IsLockedToPlayer(),
                           std::string(script ? script : "<none>"));
}

struct MisuseCase
{
    const char *setup; // run first, its output ignored
    // A single call expression, pasted inside select('#', ...) so the test can count what it
    // returned.
    const char *call;
    // The exact output expected from the call; an empty string marks a call that is rejected
    // silently.
    const char *stderrText;
};

// Name lookup is case-sensitive, since 'boundaries' and 'centeronplayer' fail. The name is echoed
// literally, so '%s%n' comes back unchanged and a table prints as (null). With the camera still
// locked, Camera_CallFunc reports the lock before it resolves the name; the CenterOnBox rows
// therefore unlock first so their argument counts are reached. A Polygon count of 2147483647 is
// checked against the arguments actually passed.
const MisuseCase kMisuse[] = {
    {"", "Camera_SetProperty()", "Camera_SetProperty:  Failed, invalid argument list\n"},
    {"", "Camera_SetProperty('Boundaries', 0, 0, 100)",
     "Camera_SetProperty:  Failed to resolve Boundaries with 4 args\n"},
    {"", "Camera_SetProperty('boundaries', 0, 0, 100, 100)",
     "Camera_SetProperty:  Failed to resolve boundaries with 5 args\n"},
    {"", "Camera_SetProperty('Bound', 0, 0, 100, 100)", "Camera_SetProperty:  Failed to resolve Bound with 5 args\n"},
    {"", "Camera_SetProperty('CurrentPos', 1, 2, 3)",
     "Camera_SetProperty:  Failed to resolve CurrentPos with 4 args\n"},
    {"", "Camera_SetProperty('NewPusher', 'P', 1, 2, 3, 4, 5)",
     "Camera_SetProperty:  Failed to resolve NewPusher with 7 args\n"},
    {"", "Camera_SetProperty('ZoneData', 0, 1, 2, 3)", "Camera_SetProperty:  Failed to resolve ZoneData with 5 args\n"},
    {"", "Camera_SetProperty('ScriptControl')", "Camera_SetProperty:  Failed to resolve ScriptControl with 1 args\n"},
    {"", "Camera_SetProperty('Polygon')", "Camera_SetProperty:  Failed to resolve Polygon with 1 args\n"},
    {"", "Camera_SetProperty('Polygon', 2, 0, 0, 1, 0)", "Camera_SetProperty:  Polygon must have at least 3 sides.\n"},
    {"", "Camera_SetProperty('Polygon', -4)", "Camera_SetProperty:  Polygon must have at least 3 sides.\n"},
    {"", "Camera_SetProperty('Polygon', 3, 0, 0, 1, 0, 1)",
     "Camera_SetProperty:  Not enough arguments passed for 3 points.\n"},
    {"", "Camera_SetProperty('Polygon', 2147483647, 0, 0)",
     "Camera_SetProperty:  Not enough arguments passed for 2147483647 points.\n"},
    {"", "Camera_SetProperty('%s%n', 1)", "Camera_SetProperty:  Failed to resolve %s%n with 2 args\n"},
    {"", "Camera_SetProperty({}, 1)", "Camera_SetProperty:  Failed to resolve (null) with 2 args\n"},
    {"", "Camera_CallFunc()", "Camera_CallFunc:  Failed, invalid argument list\n"},
    {"", "Camera_CallFunc('CenterOnTarget', 100, 100)", "Camera_CallFunc:  Failed, Camera's pipeline is locked\n"},
    {"", "Camera_CallFunc('NoSuchFunction')", "Camera_CallFunc:  Failed, Camera's pipeline is locked\n"},
    {"Camera_ForceLockTo(false)", "Camera_CallFunc('CenterOnBox', 0, 0, 10)",
     "Camera_CallFunc:  Failed to resolve CenterOnBox with 4 args\n"},
    {"Camera_ForceLockTo(false)", "Camera_CallFunc('CenterOnBox', 0, 0, 10, 10, true)",
     "Camera_CallFunc:  Failed to resolve CenterOnBox with 6 args\n"},
    {"Camera_ForceLockTo(false)", "Camera_CallFunc('centeronplayer')",
     "Camera_CallFunc:  Failed to resolve centeronplayer with 1 args\n"},
    {"Camera_ForceLockTo(false)", "Camera_CallFunc('CenterOnTarget', 1)",
     "Camera_CallFunc:  Failed to resolve CenterOnTarget with 2 args\n"},
    {"", "Camera_ForceLockTo()", "Camera_ForceLockTo: Failed, invalid argument list\n"},
    {"", "CM_AddCamera('A', 0, 0, 480)", "CM_AddCamera:  Failed, invalid argument list\n"},
    {"", "CM_AddCamera('A', 0, 0, 480, 360, 1)", "CM_AddCamera:  Failed, invalid argument list\n"},
    {"", "CM_AddCamera(nil, 0, 0, 480, 360)", ""},
    {"", "CM_RemoveCamera()", "CM_RemoveCamera:  Failed, invalid argument list\n"},
    {"", "CM_RemoveCamera('Default', 'Default')", "CM_RemoveCamera:  Failed, invalid argument list\n"},
    {"", "CM_RemoveCamera('NoSuchCamera')", ""},
    {"", "CM_SetActiveCamera()", "CM_SetActiveCamera:  Failed, invalid argument list\n"},
    {"", "CM_SetActiveCamera('NoSuchCamera')", ""},
};

// An empty parameterised fixture; every case is taken from kMisuse through GetParam.
class CameraScriptMisuse : public testing::TestWithParam<MisuseCase>
{
};

TEST_P(CameraScriptMisuse, PrintsItsWordsReturnsNothingAndChangesNothing)
{
    CameraScriptWorld world;
    const MisuseCase &misuse = GetParam();
    // The setup runs before the snapshot, so its effects, such as an unlocked camera, become the
    // baseline the rejected call must preserve.
    world.Run(misuse.setup);
    const auto before = Snapshot(world.cameras.Cameras());
    // select('#', ...) stores in the global results how many values the call returned. Run returns
    // what was printed, which must match the case exactly.
    EXPECT_EQ(world.Run(std::string("results = select('#', ") + misuse.call + ")"), misuse.stderrText);
    // A rejected call must return nothing at all, so the count is the string "0", not the count of
    // a nil.
    EXPECT_EQ(world.scripts.Eval("results"), "0");
    // Counts, view, boundaries, flags, zones, pushers, polygons, lock and control script must all
    // be unchanged by the rejected call.
    EXPECT_EQ(Snapshot(world.cameras.Cameras()), before);
}

// CallCaseName gives each table row its own test name, so a failure points to the exact call.
INSTANTIATE_TEST_SUITE_P(Table, CameraScriptMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);
} // namespace

TEST(CameraScriptSilence, OnlyTheSharedReporterOfForceLockToIsMuted)
{
    CameraScriptWorld world;
    // The silence flag is set in its own run so that it is already in force when the next runs
    // start.
    world.Run("LM_SetSilenceFlag(true)");
    // Only this message is muted: the long run below still prints every other family's error,
    // including the locked-pipeline message.
    EXPECT_EQ(world.Run("Camera_ForceLockTo()"), "");
    // All seven calls in one run each print their message. This shows that a rejected call does
    // not stop the rest of the script.
    EXPECT_EQ(world.Run("Camera_SetProperty()\nCamera_SetProperty('Nope')\nCamera_CallFunc()\n"
                        "Camera_CallFunc('CenterOnPlayer')\nCM_AddCamera()\nCM_RemoveCamera()\nCM_SetActiveCamera()"),
              "Camera_SetProperty:  Failed, invalid argument list\n"
              "Camera_SetProperty:  Failed to resolve Nope with 1 args\n"
              "Camera_CallFunc:  Failed, invalid argument list\n"
              "Camera_CallFunc:  Failed, Camera's pipeline is locked\n"
              "CM_AddCamera:  Failed, invalid argument list\n"
              "CM_RemoveCamera:  Failed, invalid argument list\n"
              "CM_SetActiveCamera:  Failed, invalid argument list\n");
}

TEST(CameraScriptCalls, WithoutACameraManagerEveryCallIsANoOp)
{
    ScriptWorld scripts;
    RegisterCameraCalls(scripts.State());
    // Global() is shared by all tests, so the manager pointer is saved here and put back at the
    // end. Otherwise later tests would run with no camera manager.
    CameraManager *saved = Global().rCameraManager;
    Global().rCameraManager = nullptr;
    // With the pointer null, every call, valid or not, must print nothing.
    EXPECT_EQ(scripts.Run("Camera_SetProperty('Boundaries', 0, 0, 1, 1)\nCamera_CallFunc('CenterOnPlayer')\n"
                          "Camera_ForceLockTo(false)\nCM_AddCamera('A', 0, 0, 1, 1)\nCM_RemoveCamera('A')\n"
                          "CM_SetActiveCamera('A')"),
              "");
    Global().rCameraManager = saved;
}

TEST(CameraScriptProperties, BoundariesPositionAndFlags)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    // The values trace as follows. 410.9 is cut to 410. CurrentPos sets the left and top edges and
    // keeps the 480 by 360 size. 1 and 'yes' count as true because Lua treats any value other than
    // false and nil as true.
    EXPECT_EQ(world.Run("Camera_SetProperty('Boundaries', 10, 20, 410.9, 320)\n"
                        "Camera_SetProperty('CurrentPos', 12.5, -7.25)\n"
                        "Camera_SetProperty('PositiveActivity', 1)\n"
                        "Camera_SetProperty('PolygonMode', 'yes')"),
              "");
    const ViewRect bounds = camera.GetBoundaries();
    EXPECT_EQ(std::make_tuple(bounds.left, bounds.top, bounds.right, bounds.bottom),
              std::make_tuple(10.0f, 20.0f, 410.0f, 320.0f));
    EXPECT_TRUE(camera.HasBoundariesSet());
    // The view is 480 by 360 and the boundaries are 400 by 300, so the minimum zoom is 480 / 400 =
    // 360 / 300 = 1.2.
    EXPECT_EQ(camera.GetMinZoom(), 1.2f);
    const ViewRect view = camera.GetView();
    EXPECT_EQ(std::make_tuple(view.left, view.top, view.right, view.bottom),
              std::make_tuple(12.5f, -7.25f, 492.5f, 352.75f)); // no clamping
    EXPECT_TRUE(camera.GetPositiveActivity());
    EXPECT_TRUE(camera.GetPolygonMode());
    // false and nil both switch the flags off.
    world.Run("Camera_SetProperty('PositiveActivity', false)\nCamera_SetProperty('PolygonMode', nil)");
    EXPECT_FALSE(camera.GetPositiveActivity());
    EXPECT_FALSE(camera.GetPolygonMode());
}

TEST(CameraScriptProperties, ZonesTotalDataAndActivity)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    // Zone indexes start at 0. With a total of 3, index 3 and index -1 are out of range and change
    // nothing, and so does ZoneActivity 7. ZoneData also marks its zone active. ZoneActivity 2
    // activates a zone whose bounds remain zero.
    world.Run("Camera_SetProperty('ZonesTotal', 3)\n"
              "Camera_SetProperty('ZoneData', 1, 0, 0, 960, 360)\n"
              "Camera_SetProperty('ZoneData', 3, 5, 5, 5, 5)\n"
              "Camera_SetProperty('ZoneData', -1, 5, 5, 5, 5)\n"
              "Camera_SetProperty('ZoneActivity', 2, true)\n"
              "Camera_SetProperty('ZoneActivity', 7, true)");
    ASSERT_EQ(camera.GetZoneCount(), 3);
    // Zone 0 was never given data, so it stays inactive.
    EXPECT_FALSE(camera.GetZone(0)->active);
    EXPECT_TRUE(camera.GetZone(1)->active);
    EXPECT_EQ(camera.GetZone(1)->right, 960.0f);
    EXPECT_TRUE(camera.GetZone(2)->active);
    EXPECT_EQ(camera.GetZone(2)->right, 0.0f);
    world.Run("Camera_SetProperty('ZoneActivity', 1, false)");
    EXPECT_FALSE(camera.GetZone(1)->active);

    // A new total replaces every zone with inactive empty ones; 0 or less frees them.
    world.Run("Camera_SetProperty('ZonesTotal', 2)");
    ASSERT_EQ(camera.GetZoneCount(), 2);
    EXPECT_FALSE(camera.GetZone(1)->active);
    EXPECT_EQ(camera.GetZone(1)->right, 0.0f);
    world.Run("Camera_SetProperty('ZonesTotal', -1)");
    EXPECT_EQ(camera.GetZoneCount(), 0);
}

TEST(CameraScriptProperties, PolygonRectangleAndRectangleWHMakeTheSamePoints)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    // Because the origin is 0, Rectangle and RectangleWH receive identical numbers here. Polygon
    // keeps 0.5 as a fraction, unlike the boundaries, and ignores the arguments beyond its 3
    // points.
    EXPECT_EQ(world.Run("Camera_SetProperty('Rectangle', 0, 0, 100, 50)\n"
                        "Camera_SetProperty('RectangleWH', 0, 0, 100, 50)\n"
                        "Camera_SetProperty('Polygon', 4, 0, 0, 100, 0, 100, 50, 0, 50)\n"
                        "Camera_SetProperty('Polygon', 3, 0.5, 0, 10, 0, 10, 10, 'extra', 'ignored')"),
              "");
    ASSERT_EQ(camera.GetPolygonCount(), 4);
    // Each stored polygon is its point count followed by x, y pairs, going clockwise from the
    // top-left corner, which makes 1 + 4 × 2 = 9 floats.
    const std::vector<float> rectangle = {4, 0, 0, 100, 0, 100, 50, 0, 50};
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(std::vector<float>(camera.GetPolygon(i), camera.GetPolygon(i) + 9), rectangle) << i;
    EXPECT_EQ(std::vector<float>(camera.GetPolygon(3), camera.GetPolygon(3) + 7),
              (std::vector<float>{3, 0.5f, 0, 10, 0, 10, 10}));

    // Switching polygon mode on again keeps the stored polygons; switching it off discards them.
    world.Run("Camera_SetProperty('PolygonMode', true)");
    EXPECT_EQ(camera.GetPolygonCount(), 4);
    world.Run("Camera_SetProperty('PolygonMode', false)");
    EXPECT_EQ(camera.GetPolygonCount(), 0);
}

TEST(CameraScriptProperties, NewPusherTakesATargetAndARectangleFromCornerAndSize)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    // The arguments are the target x and y, then left, top, width and height. A width of 50.9 is
    // cut to 50, so right = 300 + 50 = 350 and bottom = 100 + 40 = 140.
    world.Run("Camera_SetProperty('NewPusher', 'Pit', -1, 200, 300, 100, 50.9, 40)");
    ASSERT_EQ(camera.GetPusherCount(), 1);
    // The heroine's box only touches the trigger at its corner (350, 140). The pusher is still
    // found, so touching edges count.
    camera.CheckPushers(HitboxRect{350, 140, 360, 150});
    const CameraPusher *pusher = camera.GetCurrentPusher();
    ASSERT_NE(pusher, nullptr);
    EXPECT_EQ(pusher->name, "Pit");
    EXPECT_EQ(
        std::make_tuple(pusher->targetX, pusher->targetY, pusher->left, pusher->top, pusher->right, pusher->bottom),
        std::make_tuple(-1.0f, 200.0f, 300.0f, 100.0f, 350.0f, 140.0f));
}

TEST(CameraScriptControl, TheControlScriptRunsEachTickWithItsTickCountAndMaySteer)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    // Boundaries this wide keep clamping from affecting the traced positions.
    camera.SetBoundaries(-10000, -10000, 10000, 10000);
    // If the focus were obeyed, the camera would move left; the expected 21 shows it moving right,
    // toward the script's target.
    world.cameras.SetFocus(-3000, -3000); // ignored under script control
    // The script appends the tick argument to the global seen, then steers toward (1240, 180).
    // That point puts the view's left edge at 1240 − 240 = 1000 and its top at 0.
    const std::string script =
        world.scripts.WriteScript("Control.lua", "seen = (seen or '') .. tonumber(LM_GetScriptArgument(0)) .. ' '\n"
                                                 "Camera_CallFunc('CenterOnTarget', 1240, 180)\n");
    // Zones and polygons that would freeze the view do not bind a scripted camera.
    world.Run("Camera_SetProperty('PolygonMode', true)\n"
              "Camera_SetProperty('PositiveActivity', true)\nCamera_SetProperty('ZonesTotal', 1)\n"
              "Camera_SetProperty('ScriptControl', '" +
              script + "')");
    EXPECT_EQ(camera.GetScriptTick(), 0);

    world.cameras.Tick(3);
    // The argument is the count before each run, so three ticks pass 0, 1 and 2.
    EXPECT_EQ(world.scripts.Eval("seen"), "0 1 2 ");
    EXPECT_EQ(camera.GetScriptTick(), 3);
    // Three ticks at the default step limit of 7 move the left edge 3 × 7 = 21 toward 1000.
    EXPECT_EQ(camera.GetView().left, 21);
    // Between ticks the camera is locked again: a level script cannot steer it.
    EXPECT_TRUE(camera.IsLockedToPlayer());
    EXPECT_EQ(world.Run("Camera_CallFunc('CenterOnTarget', 0, 0)"),
              "Camera_CallFunc:  Failed, Camera's pipeline is locked\n");

    // Setting a script again restarts the count.
    world.Run("Camera_SetProperty('ScriptControl', '" + script + "')");
    world.cameras.Tick();
    EXPECT_EQ(world.scripts.Eval("seen"), "0 1 2 0 ");
}

TEST(CameraScriptControl, FailHoldsTheCameraStillAndNullHandsItBack)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(-10000, -10000, 10000, 10000);
    world.cameras.SetFocus(1240, 180);
    // 'FAIL' is accepted silently. It then keeps the view still for five ticks while the tick
    // count keeps rising.
    EXPECT_EQ(world.Run("Camera_SetProperty('ScriptControl', 'FAIL')"), "");
    world.cameras.Tick(5);
    EXPECT_EQ(camera.GetView().left, 0);
    EXPECT_EQ(camera.GetScriptTick(), 5);

    world.Run("Camera_SetProperty('ScriptControl', 'NULL')");
    EXPECT_FALSE(camera.IsScriptControlled());
    world.cameras.Tick();
    // Once control is handed back, the next tick follows the focus again. With a target left edge
    // of 1000, one step of 7 moves it to 7.
    EXPECT_EQ(camera.GetView().left, 7);
}

TEST(CameraScriptControl, AControlScriptMayHandTheCameraBackWhileItRuns)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(-10000, -10000, 10000, 10000);
    world.cameras.SetFocus(1240, 180);
    const std::string script =
        world.scripts.WriteScript("Release.lua", "Camera_SetProperty('ScriptControl', 'NULL')\n");
    world.Run("Camera_SetProperty('ScriptControl', '" + script + "')");
    // The script releases control during the tick, and the camera does not follow for the rest of
    // that tick, so left stays 0.
    world.cameras.Tick();
    EXPECT_FALSE(camera.IsScriptControlled());
    EXPECT_EQ(camera.GetView().left, 0);
    world.cameras.Tick();
    EXPECT_EQ(camera.GetView().left, 7);
}

TEST(CameraScriptControl, ForceLockToFalseLendsTheCameraForTheRestOfTheTickOnly)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(-10000, -10000, 10000, 10000);
    world.cameras.SetFocus(1240, 180);

    world.Run("Camera_ForceLockTo(false)");
    // The target top is 100 − 180 = −80, which one step limits to −7. The target left is 240 − 240
    // = 0, so the left edge does not move.
    EXPECT_EQ(world.Run("Camera_CallFunc('CenterOnTarget', 240, 100)"), "");
    EXPECT_EQ(camera.GetView().top, -7);
    // The next tick neither follows nor runs anything: it only locks again.
    world.cameras.Tick();
    EXPECT_EQ(camera.GetView().left, 0);
    EXPECT_TRUE(camera.IsLockedToPlayer());
    world.cameras.Tick();
    EXPECT_EQ(camera.GetView().left, 7);

    // Extra arguments after true are ignored, and the second call relocks what the first unlocked.
    world.Run("Camera_ForceLockTo(false)\nCamera_ForceLockTo(true, 'ignored')");
    EXPECT_TRUE(camera.IsLockedToPlayer());
}

TEST(CameraScriptControl, CallFuncFormsReachTheirOperations)
{
    CameraScriptWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(-10000, -10000, 10000, 10000);
    // A step limit of 10000 lets each call reach its target in one move.
    camera.SetStepLimit(10000);
    world.cameras.SetFocus(1240, 1180);
    struct Case
    {
        const char *call;
        float left, top;
    };
    // For 540.9 the fraction is cut, giving 540 − 240 = 300 and 280 − 180 = 100. The player is at
    // (1240, 1180), giving (1000, 1000). The box centre (239, 179) gives −1 and −1. With the flags
    // true, true, false, x follows the player and gives 1000, while y keeps the box centre and
    // gives −1.
    const Case cases[] = {
        {"Camera_CallFunc('CenterOnTarget', 540.9, 280)", 300, 100},
        {"Camera_CallFunc('CenterOnPlayer')", 1000, 1000},
        {"Camera_CallFunc('CenterOnBox', 0, 0, 479, 359)", -1, -1}, // (0 + 479) / 2 = 239
        {"Camera_CallFunc('CenterOnBox', 0, 0, 479, 359, true, true, false)", 1000, -1},
    };
    for (const Case &c : cases)
    {
        camera.SetPosition(0, 0);
        // Each case unlocks again before its call, because Camera_CallFunc is rejected while the
        // camera is locked to the player.
        EXPECT_EQ(world.Run(std::string("Camera_ForceLockTo(false)\n") + c.call), "") << c.call;
        EXPECT_EQ(camera.GetView().left, c.left) << c.call;
        EXPECT_EQ(camera.GetView().top, c.top) << c.call;
    }
}
