// Numbers at the edges of the integers that a script can hand an enemy and its AI,
// followed by the tick that uses them: nothing overflows, each ends at a sound value.
#include "EnemyTestSupport.h"
#include "enemies/AIScriptControl.h"

#include <climits>

namespace
{
class EnemyNumberEdges : public testing::Test
{
  protected:
    EnemyNumberEdges() { enemy = world.AddEnemy(100, 100, 20, 20, 5); }

    std::string OnEnemy(const std::string &calls)
    {
        world.Activate(enemy);
        const std::string written = world.Run(calls);
        world.Activate(nullptr);
        return written;
    }

    EnemyWorld world;
    Enemy *enemy = nullptr;
    ScopedLevel level{1000, 1000, [](int32_t, int32_t) { return false; }};
};
} // namespace

TEST_F(EnemyNumberEdges, ADurationAtTheLowestIntegerHasNoLimitAndNeverWraps)
{
    OnEnemy("Enemy_PushPropertyAsActiveObject('AIMovementHandler')\n"
            "AIMovementHandler_AddMovement('AIR_MOVEMENT')\n"
            "AIMovementHandler_SetProperty('DestinationPosition', 900, 100)\n"
            "AIMovementHandler_SetProperty('Speed', 1, 0)\n"
            "AIMovementHandler_SetProperty('DurationToMove', -2147483648)\n"
            "DL_PopActiveObject()");
    AIMovement *flight = enemy->Movement().GetMovementAt(0);
    ASSERT_NE(flight, nullptr);
    for (int i = 0; i < 3; i++)
        enemy->Update();
    EXPECT_EQ(flight->GetDurationTimer(), INT32_MIN);
    EXPECT_FALSE(flight->IsDone());
    EXPECT_EQ(enemy->Box().x, 103);
}

TEST_F(EnemyNumberEdges, AHugeBoxReadsBackAtTheCoordinateLimit)
{
    OnEnemy("Enemy_SetProperty('BoundingBoxSize', 3e9, 1e300)\n"
            "w, h = Enemy_GetProperty('BoundingBoxSize')");
    EXPECT_EQ(world.Eval("w .. ',' .. h"), "16777216,16777216");
}

TEST_F(EnemyNumberEdges, AFrameAtTheTopOfTheIntegersHoldsThereTickAfterTick)
{
    OnEnemy("Enemy_OverrideAppearance(0, 2147483647, 1)");
    for (int i = 0; i < 3; i++)
        enemy->Update();
    EXPECT_EQ(enemy->Appearance().GetAnimTicks(), INT32_MAX);
}

TEST_F(EnemyNumberEdges, HealthAtTheLowestIntegerStaysThereWhenHitWithDeathOff)
{
    OnEnemy("Enemy_SetProperty('AllowDeath', false)\n"
            "Enemy_SetProperty('Health', -2147483648)");
    world.AddShot(100, 100, 110, 110, 1);
    enemy->Update();
    EXPECT_EQ(enemy->GetHealth(), INT32_MIN);
    EXPECT_TRUE(world.Alive(enemy));
}

TEST_F(EnemyNumberEdges, TheScriptControlTimerIsReadCheckedAndWrapsPastItsTop)
{
    const std::string script = world.WriteScript("Count.lua", "seen = AISC_GetProperty('Timer')");
    auto *control = dynamic_cast<AIScriptControl *>(enemy->Movement().AddMovement(MovementKind::ScriptControl));
    ASSERT_NE(control, nullptr);
    control->SetScript(script.c_str());
    struct Case
    {
        const char *set;
        const char *seenInTheNextRun;
    } cases[] = {
        {"1e10", "2147483648"},         // clamped to the top of a signed timer, then one run more
        {"2147483647", "2147483648"},   // counted on as the unsigned number it is read as
        {"4294967295.0", "2147483648"}, // beyond the signed range: clamped like any integer argument
        {"-1", "0"},                    // all bits set, read unsigned: the next run wraps to 0
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.set);
        world.Activate(control);
        EXPECT_EQ(world.Run(std::string("AISC_SetProperty('Timer', ") + c.set + ")"), "");
        world.Activate(nullptr);
        enemy->Update();
        EXPECT_EQ(world.Eval("seen"), c.seenInTheNextRun);
    }
}
