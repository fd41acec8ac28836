// The camera's own behaviour: following the heroine, the step limit, zoom,
// boundaries, zones, polygons, pushers, visibility and the two resets.
#include "CameraWorld.h"

namespace
{
void ExpectView(const ViewRect &view, float left, float top, float right, float bottom)
{
    // The floats are compared exactly. The expected edges are whole numbers or sums of exactly
    // representable fractions.
    EXPECT_EQ(view.left, left);
    EXPECT_EQ(view.top, top);
    EXPECT_EQ(view.right, right);
    EXPECT_EQ(view.bottom, bottom);
}

// Room enough that the boundaries never get in the way.
void OpenBoundaries(Camera &camera)
{
    // Boundaries of ±100000 leave room for every traced move in these tests.
    camera.SetBoundaries(-100000, -100000, 100000, 100000);
}
} // namespace

TEST(CameraFollowing, CreepsAtMostTheStepLimitPerAxisPerTickHoweverFarTheHeroineIs)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    // The focus is 1000 right of and 1000 above the view's starting centre of (240, 180), far
    // beyond one step.
    world.SetFocus(240.0f + 1000.0f, 180.0f - 1000.0f);

    world.Tick(); // a new camera follows from its first tick
    ExpectView(camera.GetView(), 7, -7, 487, 353);
    world.Tick(9);
    // Ten ticks of 7 on each axis give 70 and −70.
    ExpectView(camera.GetView(), 70, -70, 550, 290);

    camera.SetStepLimit(3);
    world.Tick();
    EXPECT_EQ(camera.GetView().left, 73);
    // Zero and negative limits both fall back to the default of 7.
    camera.SetStepLimit(0); // back to the default
    EXPECT_EQ(camera.GetStepLimit(), 7);
    camera.SetStepLimit(-5);
    EXPECT_EQ(camera.GetStepLimit(), 7);

    // Given time it settles with its centre on the focus point, and stays there.
    world.Tick(200);
    EXPECT_EQ(camera.GetCentreX(), 1240.0f);
    EXPECT_EQ(camera.GetCentreY(), -820.0f);
    world.Tick();
    EXPECT_EQ(camera.GetCentreX(), 1240.0f);
}

TEST(CameraFollowing, DistancesAreCutTowardZeroSoLessThanAPixelDoesNotMove)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    // A distance of 0.9 is cut to 0, so the camera does not move. A distance of −2.9 is cut to −2,
    // toward zero rather than down to −3.
    world.SetFocus(240.0f + 0.9f, 180.0f - 0.9f);
    world.Tick();
    ExpectView(camera.GetView(), 0, 0, 480, 360);
    world.SetFocus(240.0f + 2.9f, 180.0f - 2.9f);
    world.Tick();
    ExpectView(camera.GetView(), 2, -2, 482, 358);
}

TEST(CameraFollowing, WithoutAHeroineTheCameraStaysPut)
{
    CameraWorld world;
    OpenBoundaries(world.Active());
    // With no entity manager there is no heroine to follow, and the tick must leave the view
    // unchanged.
    Global().rEntityManager = nullptr; // before boot
    world.Tick();
    ExpectView(world.Active().GetView(), 0, 0, 480, 360);
}

TEST(CameraZoom, MinimumZoomFitsTheViewInsideTheBoundaries)
{
    struct Case
    {
        int32_t left, top, right, bottom;
        float minZoom;
    };
    // The minimum zoom is the larger of 480 / width and 360 / height. For 2000 by 1000 that is
    // 0.24 and 0.36, giving 0.36, which is below 1. For 960 by 200 it is 0.5 and 1.8, giving 1.8.
    // A zero width or height gives 1.0 instead of a ratio.
    const Case cases[] = {
        {0, 0, 400, 300, 1.2f}, {0, 0, 2000, 1000, 0.36f}, {0, 0, 960, 200, 1.8f},
        {0, 0, 480, 0, 1.0f},   {5, 5, 5, 100, 1.0f},      {-240, 0, 240, 360, 1.0f},
    };
    for (const Case &c : cases)
    {
        Camera camera(0, 0, 480, 360);
        camera.SetBoundaries(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(camera.GetMinZoom(), c.minZoom) << c.left << " " << c.top << " " << c.right << " " << c.bottom;
    }
}

TEST(CameraZoom, FollowingRaisesTheSharedZoomToTheMinimumButNeverLowersIt)
{
    CameraWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(0, 0, 400, 300);
    world.SetFocus(240.0f, 180.0f);
    world.Tick();
    // Following raises the map's zoom from 1.0 to the boundaries' minimum of 1.2.
    EXPECT_EQ(world.Map().GetZoom(), 1.2f);
    // 480 / 1.2 in 32-bit floats is just under 400, 360 / 1.2 rounds to 300.
    const ViewRect view = camera.GetView();
    EXPECT_EQ(view.right - view.left, 399.0f);
    EXPECT_EQ(view.bottom - view.top, 300.0f);

    // A zoom of 1.5 is already above the minimum, so the tick keeps it, and the view width becomes
    // 480 / 1.5 = 320.
    world.Map().SetZoom(1.5f);
    world.Tick();
    EXPECT_EQ(world.Map().GetZoom(), 1.5f);
    EXPECT_EQ(camera.GetView().right - camera.GetView().left, 320.0f);
}

TEST(CameraZoom, CenterOnBoxEasesTheZoomToWithinATenthOfTheBoxWidth)
{
    struct Case
    {
        float zoom;
        int32_t right; // the box spans 0 to right
        float stored;
    };
    // A zoom more than a tenth away from the target stops a tenth short of it, on the side of the
    // current zoom. A zoom within a tenth becomes the target itself. The map then limits what it
    // stores to between 0.4 and 2.0, as the last two rows show.
    const Case cases[] = {
        {1.0f, 959, 1.9f},  // target 2.0, jumps to a tenth below it
        {1.0f, 479, 1.0f},  // target 1.0
        {1.05f, 479, 1.0f}, // within a tenth: the target itself
        {1.5f, 479, 1.1f},  // a tenth above
        {1.0f, 1439, 2.0f}, // 2.9, kept within the map's limits
        {1.0f, 47, 0.4f},   // 0.1 + 0.1, likewise
    };
    for (const Case &c : cases)
    {
        CameraWorld world;
        world.Map().SetZoom(c.zoom);
        world.Active().CenterOnBox(0, 0, c.right, 359, false, false, false);
        EXPECT_EQ(world.Map().GetZoom(), c.stored) << c.zoom << " " << c.right;
    }

    CameraWorld world;
    world.Map().SetZoom(1.5f);
    // A true first flag keeps the zoom, so 1.5 stays even though the target is 2.0.
    world.Active().CenterOnBox(0, 0, 959, 359, true, false, false);
    EXPECT_EQ(world.Map().GetZoom(), 1.5f);
}

TEST(CameraZoom, CenterOnBoxPlacesTheHeroineWithTheZoomBeforeTheMapLimitsIt)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.SetStepLimit(100000);
    world.PlaceHeroineCentre(1010, 120);
    // Target 3.0: the zoom becomes 2.9, which the map keeps as 2.0. The heroine's
    // point is (1010, trunc((240 - 120 / 2.9) / 2)) = (1010, 99); the view is sized
    // with the map's 2.0 and moved from the centre it had before the resize.
    camera.CenterOnBox(0, 0, 1439, 359, false, true, true);
    ExpectView(camera.GetView(), 770, -81, 1010, 99);

    // Without following, the box's own centre; keeping the zoom keeps the size.
    camera.SetPosition(0, 0);
    // The centre is cut to 401 / 2 = 200 and 201 / 2 = 100. The left edge becomes 200 − 240 = −40
    // and the top 100 − 180 = −80. The view keeps the 240 by 180 size that the zoom of 2.0 gave
    // it.
    camera.CenterOnBox(100, 50, 301, 151, true, false, false);
    ExpectView(camera.GetView(), -40, -80, 200, 100);
}

TEST(CameraClamp, ShiftsTheViewInsideTheBoundariesKeepingItsSize)
{
    struct Case
    {
        int32_t left, top, right, bottom;
        float x, y;
        float expectLeft, expectTop;
    };
    // A position is shifted only as far as needed. For 700 inside 1000, that gives 1000 − 480 =
    // 520 and 1000 − 360 = 640. Fractions inside the boundaries are kept.
    const Case cases[] = {
        {0, 0, 1000, 1000, -50, 20, 0, 20},
        {0, 0, 1000, 1000, 700, 700, 520, 640},
        {0, 0, 1000, 1000, 100.5f, 100.25f, 100.5f, 100.25f},
        // Smaller than the view: flush with the right and bottom boundaries.
        {0, 0, 400, 300, 0, 0, -80, -60},
        {100, 100, 300, 300, 150, 150, -180, -60},
        {100, 100, 300, 300, -500, -500, -180, -60},
    };
    for (const Case &c : cases)
    {
        Camera camera(0, 0, 480, 360);
        camera.SetBoundaries(c.left, c.top, c.right, c.bottom);
        camera.SetPosition(c.x, c.y);
        camera.ClampToBoundaries();
        ExpectView(camera.GetView(), c.expectLeft, c.expectTop, c.expectLeft + 480, c.expectTop + 360);
        EXPECT_EQ(camera.GetCentreX(), c.expectLeft + 240);
        EXPECT_EQ(camera.GetCentreY(), c.expectTop + 180);
    }
}

TEST(CameraClamp, EveryMoveEndsClampedButPositioningDoesNot)
{
    CameraWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(0, 0, 400, 300);
    // SetPosition alone does not clamp, so the view extends past the 400 by 300 boundaries.
    camera.SetPosition(-50, -50);
    ExpectView(camera.GetView(), -50, -50, 430, 310);
    testing::internal::CaptureStderr();
    // ForcePosition reports on stderr and also skips the clamp.
    camera.ForcePosition(500, 600);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Forced camera to 500 600\n");
    ExpectView(camera.GetView(), 500, 600, 980, 960);
    // Even a zero move ends with a clamp, flush with the right and bottom boundaries at 400 − 480
    // = −80 and 300 − 360 = −60.
    camera.MoveBy(0, 0);
    ExpectView(camera.GetView(), -80, -60, 400, 300);
}

TEST(CameraZones, AViewCrossesBetweenZonesOnlyThroughPositionsWhollyInsideOne)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.SetPositiveActivity(true);
    camera.SetZoneCount(2);
    camera.SetZoneData(0, 0, 0, 960, 360);
    camera.SetZoneData(1, 900, 0, 1860, 360);

    world.SetFocus(5000, 180);
    world.Tick(200);
    // The zones overlap only between 900 and 960, which is narrower than the 480-wide view. The
    // view therefore stops at the right edge of zone 0.
    ExpectView(camera.GetView(), 480, 0, 960, 360); // no 480-wide position lies in both

    camera.SetPosition(1000, 0);
    world.SetFocus(-5000, 180);
    world.Tick(200);
    // Starting inside zone 1, the view is held by that zone's left edge at 900.
    ExpectView(camera.GetView(), 900, 0, 1380, 360);
}

TEST(CameraZones, WhichZonesLetTheViewMove)
{
    struct Case
    {
        const char *what;
        bool positiveActivity;
        int32_t zoneCount;
        bool active;
        int32_t left, top, right, bottom; // zone 0
        float expectLeft;                 // after following far to the right
    };
    // The focus target is a left edge of 1400, and 200 ticks of 7 reach exactly 1400 when nothing
    // restricts the view. A 100-wide zone holds the view at left 100, the last position where the
    // view still covers it. A 500-wide zone lets a 480-wide view move 20, so positions flush with
    // its edges are allowed.
    const Case cases[] = {
        {"a zone inside the view holds it while the view covers it", true, 1, true, 100, 100, 200, 200, 100},
        {"edges count", true, 1, true, 0, 0, 500, 360, 20},
        {"an inactive zone holds nothing: the view is frozen", true, 1, false, 0, 0, 5000, 360, 0},
        {"zones are ignored without positive activity", false, 1, true, 0, 0, 500, 360, 1400},
        {"no zones at all restrict nothing", true, 0, true, 0, 0, 0, 0, 1400},
    };
    for (const Case &c : cases)
    {
        CameraWorld world;
        Camera &camera = world.Active();
        OpenBoundaries(camera);
        camera.SetPositiveActivity(c.positiveActivity);
        camera.SetZoneCount(c.zoneCount);
        camera.SetZoneData(0, c.left, c.top, c.right, c.bottom);
        camera.SetZoneActive(0, c.active);
        world.SetFocus(240 + 1400, 180);
        world.Tick(200);
        EXPECT_EQ(camera.GetView().left, c.expectLeft) << c.what;
    }
}

TEST(CameraZones, IndexesOutsideTheArrayAreIgnoredAndANegativeCountFreesIt)
{
    Camera camera(0, 0, 480, 360);
    camera.SetZoneCount(2);
    // Indexes 2 and −1 lie outside a two-zone array, and index 5 is also ignored. Both zones keep
    // their empty, inactive defaults.
    camera.SetZoneData(2, 1, 2, 3, 4);
    camera.SetZoneData(-1, 1, 2, 3, 4);
    camera.SetZoneActive(5, true);
    for (int32_t i = 0; i < 2; i++)
    {
        const CameraZone *zone = camera.GetZone(i);
        ASSERT_NE(zone, nullptr);
        EXPECT_FALSE(zone->active);
        EXPECT_EQ(zone->right, 0.0f);
    }
    // Setting a zone's data also makes it active.
    camera.SetZoneData(1, 1, 2, 3, 4);
    EXPECT_TRUE(camera.GetZone(1)->active);
    EXPECT_EQ(camera.GetZone(1)->bottom, 4.0f);
    // A negative count frees every zone, after which GetZone returns null.
    camera.SetZoneCount(-3);
    EXPECT_EQ(camera.GetZoneCount(), 0);
    EXPECT_EQ(camera.GetZone(0), nullptr);
}

TEST(CameraPolygons, TheFourTestedCornersLetTheViewReachOnePixelPastTheRightAndBottomEdges)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.SetPolygonMode(true);
    camera.AddRectangle(0, 0, 960, 400);

    // Tested points: (left + 1, top), (left, bottom - 1), (right - 1, top) and
    // (right - 1, bottom - 1); points on an edge are inside.
    world.SetFocus(5000, 5000);
    world.Tick(200);
    // The tested points (right − 1, bottom − 1) = (960, 400) lie on the polygon's edge, so the
    // view can reach 961 and 401.
    ExpectView(camera.GetView(), 481, 41, 961, 401);

    // Back left, clear of the corners: (left, bottom - 1) stops the view at 0.
    world.SetFocus(-5000, 200);
    world.Tick(200);
    // Coming back, (left, bottom − 1) must stay at or right of x = 0. The focus at y 200 sets the
    // top to 200 − 180 = 20.
    ExpectView(camera.GetView(), 0, 20, 480, 380);
    world.SetFocus(-5000, -5000);
    world.Tick(200);
    ExpectView(camera.GetView(), 0, 0, 480, 360);
}

TEST(CameraPolygons, TheViewPassesFromOnePolygonIntoAnOverlappingOne)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.SetPolygonMode(true);
    camera.AddRectangle(0, 0, 960, 360);
    camera.AddRectangle(400, 0, 1000, 360);
    world.SetFocus(5000, 180);
    world.Tick(300);
    // Stopping at 921 puts the corner (right − 1, top) at (1400, 0). So the second rectangle
    // reaches x = 400 + 1000, meaning its last two arguments act as a width and a height.
    EXPECT_EQ(camera.GetView().left, 921);
}

TEST(CameraPolygons, PolygonModeWithNoPolygonFreezesTheViewAndTurningItOffForgetsThem)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.SetPolygonMode(true);
    world.SetFocus(1000, 1000);
    // Polygon mode with no polygon allows no position, so ten ticks leave the view still.
    world.Tick(10);
    ExpectView(camera.GetView(), 0, 0, 480, 360);

    camera.AddRectangle(0, 0, 5000, 5000);
    // Switching the mode off discards the 5000-square rectangle, so switching it back on freezes
    // the view again.
    camera.SetPolygonMode(false);
    EXPECT_EQ(camera.GetPolygonCount(), 0);
    camera.SetPolygonMode(true);
    world.Tick(10);
    ExpectView(camera.GetView(), 0, 0, 480, 360);
}

TEST(CameraPolygons, AConvexNonRectangularAreaHoldsTheCorners)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.SetPolygonMode(true);
    // A right-angled triangle, clockwise on screen: its slanted edge runs from
    // (2000, 0) down to (0, 2000), so x + y <= 2000 holds the view.
    const float triangle[] = {0, 0, 2000, 0, 0, 2000};
    // The binding corner (left + 479, 359) must satisfy x + y ≤ 2000.
    camera.AddPolygon(triangle);
    world.SetFocus(5000, 180);
    world.Tick(300);
    // The binding corner is (right - 1, bottom - 1): (left + 479) + 359 <= 2000.
    EXPECT_EQ(camera.GetView().left, 1162);
}

TEST(CameraPushers, AHeroineTouchingTheTriggerEdgeIsPulledTowardsTheTarget)
{
    struct Case
    {
        const char *what;
        float heroineRight; // the pusher's trigger spans x 500 to 600
        float expectLeft;   // after one tick
    };
    // The tick steps the view toward the pusher's target at the step limit, giving −7, or follows
    // the heroine to the right, giving 7. A right edge of 499.9 is cut to 499, one pixel short of
    // the trigger.
    const Case cases[] = {
        {"touching edges overlap", 500.0f, -7.0f},
        {"fractions are cut before the test", 499.9f, 7.0f},
        {"one pixel short follows the heroine", 499.0f, 7.0f},
    };
    for (const Case &c : cases)
    {
        CameraWorld world;
        Camera &camera = world.Active();
        OpenBoundaries(camera);
        // The heroine stands right of the view's centre; the pusher pulls left.
        camera.AddPusher("Left", -2000, -1, 500, 0, 600, 400);
        const HitboxRect box = world.HeroineBox();
        // The heroine is moved so that her box's right edge lands exactly on c.heroineRight.
        world.PlaceHeroineAt(c.heroineRight - (box.right - box.left), 100);
        world.Tick();
        EXPECT_EQ(camera.GetView().left, c.expectLeft) << c.what;
        // The current pusher is cleared once the tick's move has used it.
        EXPECT_EQ(camera.GetCurrentPusher(), nullptr) << "a pull lasts one move";
    }
}

TEST(CameraPushers, TheFirstPusherInListOrderWins)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    // The two pushers have identical triggers. Only the first in the list is taken, so the view
    // moves 7 to the left.
    camera.AddPusher("Left", -1000, -1, 0, 0, 1000, 1000);
    camera.AddPusher("Right", 1000, -1, 0, 0, 1000, 1000);
    world.SetFocus(240, 180);
    camera.CheckPushers(world.HeroineBox());
    ASSERT_NE(camera.GetCurrentPusher(), nullptr);
    EXPECT_EQ(camera.GetCurrentPusher()->name, "Left");
    world.Tick();
    EXPECT_EQ(camera.GetView().left, -7);
}

TEST(CameraPushers, APusherFoundThisTickStillPullsAfterScriptsAddMore)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.AddPusher("Left", -1000, -1, -1000, -1000, 1000, 1000);
    world.SetFocus(240, 180);
    camera.CheckPushers(world.HeroineBox());
    // A hundred pushers are appended after the check. The following move must still use the pusher
    // found earlier and pull left.
    for (int i = 0; i < 100; i++)
        camera.AddPusher("Later", 1000, -1, -1000, -1000, 1000, 1000);
    camera.MoveBy(0, 0);
    EXPECT_EQ(camera.GetView().left, -7);
}

TEST(CameraPushers, AVerticalPullIsAtMostThreePixelsAndLeavesTheHorizontalFollowing)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    // A target x of −1 leaves the horizontal axis following the heroine, while the vertical axis
    // is pulled toward a top of 200.
    camera.AddPusher("Down", -1, 200, -1000, -1000, 5000, 5000);
    world.SetFocus(240 + 100, 180 - 100);
    world.Tick();
    // On the first tick, left follows the heroine by the step limit of 7, while top moves only 3.
    ExpectView(camera.GetView(), 7, 3, 487, 363);
    world.Tick(100);
    EXPECT_EQ(camera.GetView().left, 100);
    EXPECT_EQ(camera.GetView().top, 200);

    // Out of the trigger, the heroine has the camera back.
    world.SetFocus(340, 5180);
    camera.SetStepLimit(10000);
    world.Tick();
    EXPECT_EQ(camera.GetView().top, 5000);
}

TEST(CameraPushers, AHorizontalPullRespectsTheStepLimitAndStopsAtTheTarget)
{
    CameraWorld world;
    Camera &camera = world.Active();
    OpenBoundaries(camera);
    camera.AddPusher("Door", 30, -1, -1000, -1000, 5000, 5000);
    world.SetFocus(240, 180);
    world.Tick();
    EXPECT_EQ(camera.GetView().left, 7);
    // Eleven ticks in all would reach 77, but the pull stops at the target of 30. The y target of
    // −1 leaves the top at 180 − 180 = 0.
    world.Tick(10);
    EXPECT_EQ(camera.GetView().left, 30);
    EXPECT_EQ(camera.GetView().top, 0);
}

TEST(CameraVisibility, ABoxIsVisibleWhenItOverlapsTheViewEdgesIncluded)
{
    struct Case
    {
        float left, top, right, bottom;
        bool visible;
    };
    // Fractions are cut before the test, so 480.9 counts as 480 and −0.5 counts as 0. Both touch
    // the view's 0 to 480 by 0 to 360 edges, which are inclusive, while 481, −1 and 361 fall
    // outside.
    const Case cases[] = {
        {480, 0, 500, 10, true},      {481, 0, 500, 10, false},       {480.9f, 0, 500, 10, true},
        {-20, -20, -1, -1, false},    {-20, -20, -0.5f, -0.5f, true}, {100, 100, 110, 110, true},
        {-10, -10, 1000, 1000, true}, {0, 361, 10, 400, false},       {0, 360, 10, 400, true},
    };
    Camera camera(0, 0, 480, 360);
    for (const Case &c : cases)
        EXPECT_EQ(camera.IsBoxVisible(c.left, c.top, c.right, c.bottom), c.visible)
            << c.left << " " << c.top << " " << c.right << " " << c.bottom;
}

TEST(CameraReset, LeavingTheLevelDropsItsRestrictionsButKeepsTheView)
{
    // The constructor takes a left, a top, a width and a height, which puts the right edge at 10 +
    // 480 = 490.
    Camera camera(10, 20, 480, 360);
    camera.SetBoundaries(0, 0, 1000, 800);
    camera.SetBoundariesSet(true);
    camera.SetPolygonMode(true);
    camera.AddRectangle(0, 0, 100, 100);
    camera.AddPusher("P", 1, 2, 0, 0, 5, 6);
    // The empty heroine box at the origin touches the trigger at (0, 0), so a current pusher
    // exists before the reset.
    camera.CheckPushers(HitboxRect{});
    ASSERT_NE(camera.GetCurrentPusher(), nullptr);
    camera.SetPositiveActivity(true);
    camera.SetZoneCount(3);
    camera.SetControlScript("Data/Scripts/Camera.lua");

    camera.ResetForLevelExit();
    EXPECT_EQ(camera.GetPolygonCount(), 0);
    EXPECT_EQ(camera.GetPusherCount(), 0);
    EXPECT_EQ(camera.GetCurrentPusher(), nullptr);
    EXPECT_FALSE(camera.GetPositiveActivity());
    EXPECT_EQ(camera.GetZoneCount(), 0);
    EXPECT_FALSE(camera.IsScriptControlled());
    EXPECT_EQ(camera.GetControlScript(), nullptr);
    // The level-exit reset keeps polygon mode, the boundaries and the view. It clears the
    // polygons, pushers, zones, activity flag and control script.
    EXPECT_TRUE(camera.GetPolygonMode());
    EXPECT_TRUE(camera.HasBoundariesSet());
    ExpectView(camera.GetBoundaries(), 0, 0, 1000, 800);
    ExpectView(camera.GetView(), 10, 20, 490, 380);
}

TEST(CameraReset, LoadingAMapRestoresTheScreenBoundariesAndSizeAndFollowing)
{
    CameraWorld world;
    Camera &camera = world.Active();
    camera.SetBoundaries(0, 0, 200, 100);
    camera.SetBoundariesSet(true);
    camera.SetPosition(50, 60);
    // The view is halved to 240 by 180 and unlocked, so that the reset can be seen restoring both.
    camera.SetViewSize(240, 180);
    camera.SetLockedToPlayer(false);

    camera.ResetForMapLoad();
    ExpectView(camera.GetBoundaries(), 0, 0, 480, 360);
    EXPECT_EQ(camera.GetMinZoom(), 1.0f);
    EXPECT_FALSE(camera.HasBoundariesSet());
    EXPECT_TRUE(camera.IsLockedToPlayer());
    // The size returns to 480 by 360 from the position 50, 60, which is kept. The boundaries
    // become the 480 by 360 screen, so the minimum zoom falls back to 1.0.
    ExpectView(camera.GetView(), 50, 60, 530, 420);
}
