// The point the camera centres on while it follows the heroine, in each follow mode.
#include "PlayerWorld.h"
#include "world/Camera.h"

namespace
{
class CameraFocus : public testing::Test
{
  protected:
    CameraFocus() : world(LevelArt(4000, 400).Floor(300).Rows())
    {
        world.Stand(400, 300);
        world.Tick(3);
        camera().SetBoundaries(0, 0, 4000, 400);
        camera().SetBoundariesSet(true);
        // A view centred at (440, 180) from a corner at (200, 0) is 480 by 360.
        camera().SetPosition(200, 0); // view centre (440, 180)
    }

    PlayerPony &Pella() { return world.Pella(); }
    Camera &camera() { return *world.Cameras().GetActiveCamera(); }

    // Where the plain focus is: the box centre, 20 pixels up.
    float PlainX() { return (Pella().Box().left + Pella().Box().right) / 2.0f; }
    // Trace after standing at (400, 300): the box centre is 409.5 across and 274 down, so the
    // plain focus is (409.5, 254).
    float PlainY() { return (Pella().Box().top + Pella().Box().bottom) / 2.0f - 20.0f; }
    // 9.5 is half her 19-pixel box width, so the plain focus x lands on x.
    void PlaceFocusX(float x) { world.Place(x - 9.5f, Pella().Box().top); }

    float FocusX()
    {
        float x = 0, y = 0;
        // GetCameraFocus is not a pure read, because in lead modes each call moves horizontalLead.
        // FocusX is therefore called in loops to step the lead.
        Pella().GetCameraFocus(x, y);
        return x;
    }

    PlayerWorld world;
};
} // namespace

TEST_F(CameraFocus, WithoutAModeItIsTheBoxCentreTwentyPixelsUp)
{
    float x = 0, y = 0;
    Pella().GetCameraFocus(x, y);
    EXPECT_EQ(x, 409.5f);
    EXPECT_EQ(y, 254.0f);
}

TEST_F(CameraFocus, AWindowKeepsTheCameraStillUntilSheLeavesIt)
{
    // Mode 1 with a window of -40 to 40 around centre 440 covers focus x from 400 to 480; inside
    // it the focus is the camera centre.
    Pella().SetCameraVars(1, -40, 40, 0, 0, 0);
    ASSERT_EQ(camera().GetCentreX(), 440.0f);
    for (float inside : {400.0f, 440.0f, 470.0f, 480.0f})
    {
        PlaceFocusX(inside);
        EXPECT_EQ(FocusX(), 440.0f) << inside;
    }
    PlaceFocusX(485.0f);
    // 485 is 5 past 480, so the focus moves 5 to 445. At 390, 10 short of 400, it moves 10 back to
    // 430.
    EXPECT_EQ(FocusX(), 445.0f);
    PlaceFocusX(485.75f);
    EXPECT_EQ(FocusX(), 445.0f) << "whole pixels only";
    PlaceFocusX(390.0f);
    EXPECT_EQ(FocusX(), 430.0f);

    // The camera itself: still inside the window, five pixels along once she is 45 right.
    PlaceFocusX(470.0f);
    world.Cameras().Update();
    EXPECT_EQ(camera().GetCentreX(), 440.0f);
    PlaceFocusX(485.0f);
    world.Cameras().Update();
    EXPECT_EQ(camera().GetCentreX(), 445.0f);
}

TEST_F(CameraFocus, AVerticalWindowWorksTheSameWay)
{
    Pella().SetCameraVars(0, 0, 0, 1, -10, 10);
    float x = 0, y = 0;
    Pella().GetCameraFocus(x, y); // plain y 254, centre 180: 74 below, 64 past the window
    EXPECT_EQ(y, 244.0f);
}

TEST_F(CameraFocus, ALinearLeadGrowsAPixelPerUpdateWhileSheRunsAndHolds)
{
    Pella().SetCameraVars(2, 0, 48, 0, 0, 0);
    world.Hold("Right");
    world.Tick(3);
    ASSERT_GT(Pella().Motion().velX, 0.0f);
    for (int i = 0; i < 10; i++)
        FocusX();
    // Ten calls plus the one in the comparison give 11 pixels of lead.
    EXPECT_EQ(FocusX() - PlainX(), 11.0f);
    for (int i = 0; i < 60; i++)
        FocusX();
    EXPECT_EQ(Pella().CameraFollow().horizontalLead, 48.0f);

    world.Release("Right");
    world.Tick(2);
    ASSERT_EQ(Pella().Motion().velX, 0.0f);
    EXPECT_EQ(FocusX() - PlainX(), 48.0f) << "standing still keeps the lead";

    // A negative mode keeps the lead built up; a positive one starts from nothing.
    Pella().SetCameraVars(-2, 0, 48, 0, 0, 0);
    EXPECT_EQ(FocusX() - PlainX(), 48.0f);
    Pella().SetCameraVars(2, 0, 48, 0, 0, 0);
    // The positive mode starts the lead again from 0.
    EXPECT_EQ(FocusX() - PlainX(), 0.0f);

    world.Hold("Left");
    world.Tick(3);
    for (int i = 0; i < 100; i++)
        FocusX();
    // Running left, the lead falls a pixel per call from 48 to -48, a 96-pixel swing within 100
    // calls.
    EXPECT_EQ(Pella().CameraFollow().horizontalLead, -48.0f);
}

TEST_F(CameraFocus, AnEasedLeadClosesThreePercentOfTheGapAtMostThreePixelsAtATime)
{
    Pella().SetCameraVars(3, 0, 48, 0, 0, 0);
    world.Hold("Right");
    world.Tick(3);
    // The first call closes 3% of the 48-pixel gap, which is 1.44.
    EXPECT_NEAR(FocusX() - PlainX(), 1.44f, 1e-4);
    FocusX();
    EXPECT_NEAR(Pella().CameraFollow().horizontalLead, 1.44f + (48.0f - 1.44f) * 0.03f, 1e-4);
    float previous = Pella().CameraFollow().horizontalLead;
    for (int i = 0; i < 300; i++)
    {
        FocusX();
        const float lead = Pella().CameraFollow().horizontalLead;
        ASSERT_GE(lead, previous);
        ASSERT_LE(lead, 48.0f);
        previous = lead;
    }
    EXPECT_GT(previous, 47.0f);

    Pella().SetCameraVars(3, 0, 200, 0, 0, 0);
    FocusX();
    // The lead was reset, so the gap is 200 and 3% of it is 6, which is over the cap of 3.
    EXPECT_EQ(Pella().CameraFollow().horizontalLead, 3.0f) << "a large gap is closed three pixels at a time";
}
