// The boss door: its solid column, the trigger, the opening, the camera pan that
// pushes the heroine through, the closing, and what a map reload does to it.
#include "enemies/Enemy.h"
#include "entities/Door.h"
#include "entities/MovingContainer.h"
#include "player/PlayerWorld.h"
#include "resources/TindleAnimation.h"
#include "world/Camera.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kLoop = 10; // the test animation: 5 frames of 2 ticks

// A 1000 x 400 level with its floor on row 300. The door's column stands at
// x 400; its trigger is the 60 pixels before it. The camera must creep from
// (0, 0) to the start view (40, 20) and then pans to (360, 20).
class DoorPassage : public testing::Test
{
  protected:
    DoorPassage() : world(FlatLevel(1000, 400, 300)), pella(world.Pella())
    {
        world.EnableScripts();
        sounds = {"BossDoorOpen", "BossDoorClose"};
        for (const char *name : sounds)
        {
            const std::filesystem::path file = std::filesystem::current_path() / (std::string(name) + ".ogg");
            std::ofstream(file) << "RIFF";
            Global().rAudioManager->Register(name, "AsSound", "AsStream", file.string().c_str());
        }
        DataLibrary &library = *Global().rDataLibrary;
        library.AddPath(Door::kAnimationPath);
        auto *animation = new TindleAnimation();
        animation->SetFrameCount(5);
        animation->SetTicksPerFrame(2.0f);
        library.RegisterObject(Door::kAnimationPath, animation);

        Camera *camera = world.Cameras().GetActiveCamera();
        camera->SetBoundaries(0, 0, 1000, 400);
        camera->ForcePosition(0, 0);
        pella.SetHealth(pella.GetMaxHealth());
        world.Stand(330.0f, 300.0f);
        world.Tick(5);

        door = new Door();
        door->SetRenderPos(400.0f, 228.0f);
        door->SetTriggerBox(340.0f, 200.0f, 60.0f, 100.0f);
        door->SetStartCamera(40.0f, 20.0f);
        door->SetEndCamera(360.0f, 20.0f);
        std::ofstream("Closed.lua") << "doorClosedAt = (doorClosedAt or 0) + 1\n";
        door->SetPostExecScript("Closed.lua");
        world.Entities().Register("Door", door);
    }

    // A tick as the game runs it: entities, then the active camera.
    void Tick()
    {
        world.Tick();
        world.Cameras().GetActiveCamera()->Update();
    }

    ViewRect View() { return world.Cameras().GetActiveCamera()->GetView(); }

    PlayerWorld world;
    PlayerPony &pella;
    Door *door = nullptr;
    std::vector<const char *> sounds;
};

TEST(DoorColumn, SolidOverTwentySixByThirtyThreePixelsInEveryState)
{
    Door door;
    door.SetRenderPos(400.0f, 228.0f);
    struct Case
    {
        int x, y;
        bool solid;
    };
    const Case cases[] = {{399, 228, true},  {398, 228, false}, {424, 228, true},  {425, 228, false},
                          {410, 227, false}, {410, 300, true},  {410, 301, false}, {412, 260, true}};
    for (const Case &c : cases)
        EXPECT_EQ(door.IsSolidAt(c.x, c.y), c.solid) << c.x << "," << c.y;
}

TEST_F(DoorPassage, WalkingInRunsTheWholeSequence)
{
    auto *foe = new Enemy("Foe");
    foe->SetBoundingBoxSize(20.0f, 20.0f);
    foe->SetPositionAutoCenter(100.0f, 200.0f, 0.0f);
    world.Entities().Register("Foe", foe);
    auto *platform = new MovingContainer();
    platform->SetBoxOffsets(0.0f, 0.0f, 32.0f, 8.0f);
    platform->SetPosition(100.0f, 100.0f);
    world.Entities().Register("Platform", platform);

    // Only a box wholly inside the trigger fires it: she walks until it does.
    world.Hold("Right");
    int32_t guard = 0;
    while (!door->IsActive() && guard++ < 60)
        Tick();
    world.Release("Right");
    ASSERT_TRUE(door->IsActive());
    EXPECT_GE(pella.Box().left, 340.0f);
    EXPECT_LE(pella.Box().right, 400.0f);
    const int32_t triggered = world.TickCount();
    EXPECT_EQ(world.TicksOf("BossDoorOpen"), std::vector<int32_t>{triggered});
    EXPECT_EQ(door->GetState(), Door::kOpening);
    EXPECT_TRUE(pella.HasControlLocks());
    EXPECT_STREQ(world.Cameras().GetActiveCamera()->GetControlScript(), Camera::kHoldScript);
    // The room behind goes: the enemy and the platform are removed in the same pass.
    EXPECT_EQ(world.Entities().FindByName("Foe"), nullptr);
    EXPECT_EQ(world.Entities().FindByName("Platform"), nullptr);

    // Opening: the animation plays while the view creeps to the start view at
    // seven pixels a tick; passing begins once both are done.
    const float herLeft = pella.Box().left;
    int32_t openingTicks = 0;
    while (door->GetState() == Door::kOpening && openingTicks < 100)
    {
        Tick();
        openingTicks++;
        EXPECT_EQ(pella.Box().left, herLeft);
    }
    EXPECT_EQ(openingTicks, kLoop);
    EXPECT_EQ(View().left, 40.0f);
    EXPECT_EQ(View().top, 20.0f);

    // Passing: a straight pan over 120 ticks; two pushes of one pixel every
    // three ticks, 76 in all; the closing sound at the 90th tick.
    const int32_t passingStart = world.TickCount();
    std::vector<float> lefts;
    while (door->GetState() == Door::kPassing && lefts.size() < 400)
    {
        Tick();
        lefts.push_back(pella.Box().left);
        const float t = std::min(1.0f, static_cast<float>(door->GetPanTimer()) / 120.0f);
        if (door->GetState() == Door::kPassing)
        {
            ASSERT_EQ(View().left, 40.0f + 320.0f * t) << lefts.size();
        }
    }
    EXPECT_EQ(lefts.size(), 120u);
    EXPECT_EQ(lefts[0], herLeft + 1.0f);
    EXPECT_EQ(lefts[1], herLeft + 1.0f);
    EXPECT_EQ(lefts[2], herLeft + 2.0f);
    EXPECT_EQ(lefts[3], herLeft + 3.0f);
    EXPECT_EQ(lefts[113], herLeft + 76.0f);
    EXPECT_EQ(lefts.back(), herLeft + 76.0f);
    EXPECT_EQ(world.TicksOf("BossDoorClose"), std::vector<int32_t>{passingStart + 90});
    EXPECT_EQ(View().left, 360.0f);
    EXPECT_TRUE(door->IsOpened());
    EXPECT_EQ(door->GetRenderX(), 424.0f);
    EXPECT_EQ(world.Cameras().GetActiveCamera()->GetStepLimit(), Camera::kDefaultStepLimit);

    // Closing: the animation plays back; then her controls return and the script runs.
    int32_t closingTicks = 0;
    while (door->IsActive() && closingTicks < 100)
    {
        EXPECT_TRUE(pella.HasControlLocks());
        Tick();
        closingTicks++;
    }
    EXPECT_EQ(closingTicks, kLoop - 1);
    EXPECT_EQ(door->GetState(), Door::kWaiting);
    EXPECT_FALSE(pella.HasControlLocks());
    EXPECT_TRUE(world.Cameras().GetActiveCamera()->GetPositiveActivity());
    EXPECT_EQ(world.RunScript("io.stderr:write(tostring(doorClosedAt))"), "1");
    // The camera stays held until a script gives it back.
    EXPECT_STREQ(world.Cameras().GetActiveCamera()->GetControlScript(), Camera::kHoldScript);
}

TEST_F(DoorPassage, ATriggerHerBoxDoesNotFitNeverFires)
{
    door->SetTriggerBox(340.0f, 260.0f, 60.0f, 30.0f); // wide enough, too low for her 52 rows
    world.Hold("Right");
    for (int32_t tick = 0; tick < 30; tick++)
        Tick();
    EXPECT_FALSE(door->IsActive());
    EXPECT_TRUE(world.TicksOf("BossDoorOpen").empty());
}

TEST_F(DoorPassage, MapReloadClosesOnlyTheDoorsAheadOfHer)
{
    struct Case
    {
        const char *what;
        float herLeft;
        bool opened;
        float renderXAfter;
        bool openedAfter;
    };
    const Case cases[] = {
        {"ahead, opened: moves back once", 100.0f, true, 400.0f, false},
        {"ahead, closed: stays", 100.0f, false, 400.0f, false},
        {"behind her: left alone", 500.0f, true, 424.0f, true},
    };
    for (const Case &c : cases)
    {
        door->SetRenderPos(400.0f, 228.0f);
        door->SkipToClose();
        if (c.opened)
        {
            // Through once, by hand: passing ends with the door 24 pixels aside.
            door->ResetForMapLoad();
            world.Place(350.0f, 248.0f);
            while (!door->IsOpened() && world.TickCount() < 2000)
                Tick();
            while (door->IsActive() && world.TickCount() < 2000)
                Tick();
            ASSERT_TRUE(door->IsOpened()) << c.what;
        }
        world.Place(c.herLeft, 248.0f);
        world.Entities().ResetDoors();
        world.Entities().ResetDoors();
        EXPECT_EQ(door->GetRenderX(), c.renderXAfter) << c.what;
        EXPECT_EQ(door->IsOpened(), c.openedAfter) << c.what;
        if (c.herLeft < 340.0f)
        {
            EXPECT_FALSE(door->IsActive()) << c.what;
            EXPECT_EQ(door->GetFrame(), 0) << c.what;
        }
        pella.RemoveAllControlLocks();
        world.Cameras().GetActiveCamera()->SetControlScript(nullptr);
    }
}

TEST_F(DoorPassage, SkipToCloseOnlyPlaysTheClosing)
{
    door->SkipToClose();
    EXPECT_EQ(door->GetState(), Door::kClosing);
    EXPECT_EQ(door->GetFrame(), kLoop - 1);
    int32_t ticks = 0;
    while (door->IsActive() && ticks < 100)
    {
        Tick();
        ticks++;
    }
    EXPECT_EQ(ticks, kLoop - 1); // it stops when the frame falls below 1
    EXPECT_FALSE(door->IsSkippingToClose());
    EXPECT_FALSE(pella.HasControlLocks());
    EXPECT_EQ(world.RunScript("io.stderr:write(tostring(doorClosedAt))"), "nil");
}

TEST_F(DoorPassage, ScriptCallsConfigureTheDoorAndReportMisuse)
{
    const std::string err = world.RunScript(R"(
        Door_Create("Gate")
        Door_SetProperty("RenderPos", 700, 228)
        Door_SetProperty("Hitbox", 640, 200, 60, 100)
        Door_SetProperty("StartCamera", 300, 20)
        Door_SetProperty("EndCamera", 620, 20)
        Door_SetProperty("PostExecScript", "After.lua")
        Door_SetProperty("Hitbox", 1, 2)
        Door_SetProperty("Open")
        DL_PopActiveObject()
    )");
    EXPECT_EQ(err, "Door_SetProperty:  Failed, cannot resolve Hitbox with 3 args\n"
                   "Door_SetProperty:  Failed, cannot resolve Open with 1 args\n");
    auto *gate = dynamic_cast<Door *>(world.Entities().FindByName("Gate"));
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetRenderX(), 700.0f);
    EXPECT_EQ(gate->GetTriggerBox().right, 700.0f);
    EXPECT_EQ(gate->GetTriggerBox().bottom, 300.0f);
    EXPECT_STREQ(gate->GetPostExecScript(), "After.lua");
}
} // namespace

namespace
{
// Without its animation the door still lets her through, opening as soon as the
// camera is in place and closing on the next tick, and hands her controls back.
TEST(DoorWithoutArt, StillLetsHerThroughAndGivesHerControlsBack)
{
    PlayerWorld world(FlatLevel(1000, 400, 300));
    PlayerPony &pella = world.Pella();
    pella.SetHealth(pella.GetMaxHealth());
    Camera *camera = world.Cameras().GetActiveCamera();
    camera->SetBoundaries(0, 0, 1000, 400);
    camera->ForcePosition(0, 0);
    world.Stand(350.0f, 300.0f);
    world.Tick(5);
    auto *door = new Door();
    door->SetRenderPos(400.0f, 228.0f);
    door->SetTriggerBox(340.0f, 200.0f, 60.0f, 100.0f);
    door->SetEndCamera(320.0f, 0.0f);
    world.Entities().Register("Door", door);

    const float left = pella.Box().left;
    int32_t ticks = 0;
    world.Tick();
    camera->Update();
    ASSERT_TRUE(door->IsActive());
    while (door->IsActive() && ticks++ < 400)
    {
        world.Tick();
        camera->Update();
    }
    EXPECT_FALSE(door->IsActive());
    EXPECT_TRUE(door->IsOpened());
    EXPECT_EQ(pella.Box().left, left + 76.0f);
    EXPECT_FALSE(pella.HasControlLocks());
    // The opening ends at once (the view is already in place), the pan takes its
    // 120 ticks and the closing one.
    EXPECT_EQ(ticks, 1 + 120 + 1);
}
} // namespace
