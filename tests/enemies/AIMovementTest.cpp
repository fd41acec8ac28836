// The movement queue: each kind's positions tick by tick, delays, durations,
// targets, looping, the script-control movement and the queue's limits.
#include "EnemyTestSupport.h"
#include "enemies/AIScriptControl.h"

#include <cmath>
#include <gmock/gmock.h>

namespace
{
// Only x and y are set; the movement handler moves those two fields.
HitboxRect At(float x, float y)
{
    HitboxRect box;
    box.x = x;
    box.y = y;
    return box;
}

// x positions after each of `ticks` updates.
std::vector<float> Walk(AIMovementHandler &handler, HitboxRect &box, int ticks)
{
    std::vector<float> xs;
    for (int i = 0; i < ticks; i++)
    {
        handler.Update(box);
        xs.push_back(box.x);
    }
    return xs;
}
} // namespace

// From 0 at speed 3 the steps reach 3, 6 and 9; the next step would pass 10, so it snaps to 10,
// and the update after that ends the movement.
TEST(AIMovement, StraightFlightStepsThenSnapsAndEndsOnTheFollowingStep)
{
    AIMovementHandler handler;
    AIMovement *flight = handler.AddMovement(MovementKind::Air);
    flight->SetDestinationPosition(10, 0);
    flight->SetSpeed(3, 0);
    HitboxRect box = At(0, 0);
    EXPECT_EQ(Walk(handler, box, 4), (std::vector<float>{3, 6, 9, 10}));
    EXPECT_FALSE(handler.IsDoneMoving());
    handler.Update(box);
    EXPECT_TRUE(handler.IsDoneMoving());
    EXPECT_EQ(box.x, 10);
}

TEST(AIMovement, StraightFlightAwayAcceleratesAndIsCapped)
{
    AIMovementHandler handler;
    AIMovement *flight = handler.AddMovement(MovementKind::Air);
    flight->SetDestinationPosition(0, 0);
    flight->SetSpeed(-1, 0);
    flight->SetAcceleration(-2, 0);
    // Only the first cap value is exercised here, since the flight runs along x.
    flight->SetSpeedCap(4, 8.5f);
    HitboxRect box = At(10, 0);
    // Destination to the left, negative speed: away, to the right, by 1, 3, then 4 (capped).
    EXPECT_EQ(Walk(handler, box, 4), (std::vector<float>{11, 14, 18, 22}));
}

// Two delay ticks stay at 0, three duration ticks move to 1, 2 and 3, and the sixth tick ends the
// flight long before 100.
TEST(AIMovement, DelayDurationAndMissingDestination)
{
    AIMovementHandler handler;
    AIMovement *flight = handler.AddMovement(MovementKind::Air);
    flight->SetDestinationPosition(100, 0);
    flight->SetSpeed(1, 0);
    flight->SetDelay(2);
    flight->SetDuration(3);
    HitboxRect box = At(0, 0);
    EXPECT_EQ(Walk(handler, box, 6), (std::vector<float>{0, 0, 1, 2, 3, 3}));
    EXPECT_TRUE(handler.IsDoneMoving());

    AIMovementHandler still;
    // A duration of 0 ends on the first update without moving, even though a destination is set.
    still.AddMovement(MovementKind::Air)->SetDuration(0);
    still.GetLastMovement()->SetDestinationPosition(5, 5);
    HitboxRect other = At(0, 0);
    still.Update(other);
    EXPECT_TRUE(still.IsDoneMoving());
    EXPECT_EQ(other.x, 0);

    AIMovementHandler lost;
    lost.AddMovement(MovementKind::Air);
    testing::internal::CaptureStderr();
    lost.Update(other);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "AIMovement::Update warning, no destination position or target name was sets.\n");
    // With neither a destination nor a target, the movement warns and counts as done.
    EXPECT_TRUE(lost.IsDoneMoving());
}

// The target is read on the first update, though the delay keeps the box still on that tick; later
// moves of the target are ignored, and a speed of 100 snaps the box to 50.
TEST(AIMovement, ATargetIsSampledOnceOnTheFirstUpdateEvenDuringTheDelay)
{
    EnemyWorld world;
    auto *target = new BoxEntity(50, 0, 60, 10);
    world.Entities().Register("Beacon", target);
    AIMovementHandler handler;
    AIMovement *flight = handler.AddMovement(MovementKind::Air);
    flight->SetDestinationTarget("Beacon");
    flight->SetSpeed(100, 0);
    flight->SetDelay(1);
    HitboxRect box = At(0, 0);
    handler.Update(box);
    EXPECT_EQ(flight->GetDestX(), 50);
    target->box.x = 80; // moves away: not followed
    handler.Update(box);
    EXPECT_EQ(box.x, 50);

    AIMovementHandler missing;
    // An unknown target name warns once and ends the movement.
    missing.AddMovement(MovementKind::Air)->SetDestinationTarget("Nobody");
    testing::internal::CaptureStderr();
    missing.Update(box);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "AIMovement::Update warning, target name does not exist.\n");
    EXPECT_TRUE(missing.IsDoneMoving());
}

// Two one-tick flights, to 1 and back to 0, replay in turn, and looping never removes them from
// the queue.
TEST(AIMovement, ALoopingListReplaysAndTheCurrentIndexRunsZeroOneZeroOne)
{
    AIMovementHandler handler;
    handler.SetLooping(true);
    for (float x : {1.0f, 0.0f})
    {
        AIMovement *m = handler.AddMovement(MovementKind::Air);
        m->SetDestinationPosition(x, 0);
        m->SetSpeed(1, 0);
        m->SetDuration(1);
    }
    HitboxRect box = At(0, 0);
    std::vector<int> indexes;
    std::vector<float> xs;
    for (int i = 0; i < 4; i++)
    {
        handler.Update(box);
        indexes.push_back(handler.GetCurrentIndex());
        xs.push_back(box.x);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(xs, (std::vector<float>{1, 0, 1, 0}));
    EXPECT_EQ(handler.GetMovementCount(), 2);
}

TEST(AIMovement, SineFlightFollowsTheLineWithAFivePixelWave)
{
    AIMovementHandler handler;
    AIMovement *sine = handler.AddMovement(MovementKind::AirSine);
    sine->SetDuration(8);
    // At speed 4 over a duration of 8 ticks, the line covers 32 pixels.
    sine->SetSpeed(4, 0);
    sine->SetDestinationPosition(100, 0);
    HitboxRect box = At(0, 0);
    std::vector<std::pair<float, float>> path;
    for (int i = 0; i < 8; i++)
    {
        handler.Update(box);
        path.emplace_back(box.x, box.y);
    }
    // 32 pixels over 8 ticks along +x; the wave goes to -y (angle - 90 degrees) first.
    for (int tick = 1; tick <= 7; tick++)
    {
        // t is the share of the duration elapsed; at tick 2, t is 0.25, giving x 8 and y -5 at the
        // wave's peak.
        const double t = tick / 8.0;
        EXPECT_NEAR(path[tick - 1].first, 32.0 * t, 1e-4) << tick;
        EXPECT_NEAR(path[tick - 1].second, -5.0 * std::sin(2.0 * M_PI * t), 1e-4) << tick;
    }
    EXPECT_TRUE(handler.IsDoneMoving()); // the eighth step ends it without moving
    // Seven moving ticks at 4 leave x at 28.
    EXPECT_NEAR(path[7].first, 28.0, 1e-4);
}

TEST(AIMovement, GroundWalkFallsOffALedgeAndEndsOnceLandedPastTheDestination)
{
    // Floor at y 20 from x 0 to 29, then a lower floor at y 40.
    ScopedLevel level(200, 100, [](int32_t x, int32_t y) { return (x < 30 && y >= 20) || y >= 40; });
    AIMovementHandler handler;
    AIMovement *walk = handler.AddMovement(MovementKind::Ground);
    walk->SetDestinationPosition(40, 0);
    walk->SetSpeed(2, 0);
    walk->SetIgnoreEnvironment(false);
    walk->SetMovementFlags(false, false, true);
    HitboxRect box;
    box.x = 10;
    box.y = 10;
    box.left = 10;
    box.right = 19;
    box.top = 10;
    box.bottom = 18; // stands on the floor at 20 (the row two below its bottom)
    std::vector<float> ys;
    // The 40-tick bound makes a walk that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 40 && !handler.IsDoneMoving(); i++)
    {
        handler.Update(box);
        ys.push_back(box.y);
    }
    EXPECT_TRUE(handler.IsDoneMoving());
    EXPECT_GE(box.x, 40);
    EXPECT_EQ(box.bottom, 40); // on the lower floor
    // Falling, the vertical speed grew by 0.25 a tick; it never passes 4.5.
    EXPECT_GT(walk->GetSpeedY(), 2.0f);
    EXPECT_LE(walk->GetSpeedY(), 4.5f);
}

TEST(AIMovement, TheTwentyFirstMovementIsRefused)
{
    AIMovementHandler handler;
    for (int i = 0; i < 20; i++)
        ASSERT_NE(handler.AddMovement(MovementKind::Air), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(handler.AddMovement(MovementKind::Air), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "AIMovementHandler::AddMovement warning, max number of movements that can be created reached. Check "
              "your scripts\n");
    // The refused movement leaves the count at 20.
    EXPECT_EQ(handler.GetMovementCount(), 20);
}

TEST(AIMovement, AMovementTakesItsOwnersFlagsWhenAdded)
{
    Enemy enemy("Walker");
    enemy.MovementFlags().allowAirWalk = true;
    AIMovement *walk = enemy.Movement().AddMovement(MovementKind::Ground);
    EXPECT_EQ(walk->GetGravity(), 0.25f);
    // Adding through the enemy's handler records the enemy as the handler's owner.
    EXPECT_EQ(enemy.Movement().GetOwner(), &enemy);
}

TEST(AIScriptControlMovement, TheScriptRunsEachTickWithTheMovementActiveAndCountsItsRuns)
{
    EnemyWorld world;
    Enemy *enemy = world.AddEnemy(100, 100, 10, 10, 1);
    // The script defines Step as an 'N' property, sets it to 2.75, records each run's Timer, and
    // moves its owner 3 pixels a run.
    const std::string script = world.WriteScript("Control.lua", R"(
        if AISC_GetProperty('Step') == nil then AISC_DefineProperty('Step', 'N', 0) AISC_SetProperty('Step', 2.75) end
        timers = (timers or '') .. AISC_GetProperty('Timer') .. ','
        AISC_PushOwner()
        Enemy_ExecMove(3, 0, 0)
        DL_PopActiveObject()
        step = AISC_GetProperty('Step')
    )");
    world.Activate(enemy);
    // The script-control movement is at index 0 and the air flight after it is the newest.
    EXPECT_EQ(world.Run("Enemy_PushPropertyAsActiveObject('AIMovementHandler')\n"
                        "AIMovementHandler_AddMovement('SCRIPT CONTROL')\n"
                        "AIMovementHandler_AddMovement('AIR_MOVEMENT')\n"
                        "DL_PopActiveObject()"),
              "");
    world.Activate(nullptr);
    auto *control = dynamic_cast<AIScriptControl *>(enemy->Movement().GetMovementAt(0));
    ASSERT_NE(control, nullptr);
    control->SetScript(script.c_str());
    enemy->MovementFlags().allowAirWalk = true;
    // A level where nothing is solid.
    ScopedLevel level(1000, 1000, [](int32_t, int32_t) { return false; });
    for (int i = 0; i < 3; i++)
        enemy->Update();
    // Timer counts the script's runs, one for each enemy update.
    EXPECT_EQ(world.Eval("timers"), "1,2,3,");
    // The 2.75 stored in the 'N' property is expected to read back as 2.
    EXPECT_EQ(world.Eval("step"), "2");
    // Three runs of 3 pixels take x from 100 to 109.
    EXPECT_EQ(enemy->Box().x, 109);
    // The script control does not end on its own, so the flight queued after it is never reached.
    EXPECT_FALSE(enemy->Movement().IsDoneMoving());
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);

    world.Activate(control);
    // Setting Timer to 10 makes the next run report 11.
    world.Run("AISC_SetProperty('Timer', 10)");
    // Through the handler, the calls reach its newest movement when that is script control.
    Enemy second("Second");
    second.Movement().AddMovement(MovementKind::ScriptControl);
    world.Activate(&second.Movement());
    // The second enemy's script-control movement has never run, so its Timer is 0.
    EXPECT_EQ(world.Eval("AISC_GetProperty('Timer')"), "0");
    world.Activate(&enemy->Movement()); // its newest is a flight
    EXPECT_EQ(world.Run("AISC_GetProperty('Timer')"),
              "AISC_GetProperty: Failed, rActiveObject was wrong type, or NULL.\n");
    world.Activate(nullptr);
    world.Activate(nullptr);
    enemy->Update();
    // The run count continues from the value set to 10.
    EXPECT_EQ(world.Eval("timers"), "1,2,3,11,");
}
