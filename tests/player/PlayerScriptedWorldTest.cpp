// The heroine driven through script calls while she moves: the calls act on the
// same heroine the world ticks, with every script family available.
#include "player/PlayerWorld.h"

#include <gtest/gtest.h>

namespace
{
struct Where
{
    float x, y;
};

Where PositionOf(PlayerPony &pella)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    pella.GetPosition(x, y, z);
    return {x, y};
}

TEST(PellaScripted, ScriptCallsActOnTheHeroineTheWorldTicks)
{
    PlayerWorld world(FlatLevel());
    world.Stand(100.0f, 200.0f);
    world.Tick(5);

    // Placed in the air by a script, she falls back to the floor on her own.
    EXPECT_EQ(world.RunScript("Player_SetPosition(300, 60, 0)"), "");
    EXPECT_FLOAT_EQ(PositionOf(world.Pella()).y, 60.0f);
    world.Tick(60);
    const Where landed = PositionOf(world.Pella());
    EXPECT_FLOAT_EQ(landed.x, 300.0f);
    EXPECT_FLOAT_EQ(landed.y, 200.0f - 52.0f) << "her feet on the floor";

    // The script reads the position the world's ticks produced.
    const std::string printed = world.RunScript(
        "local x, y = Player_GetPosition() io.stderr:write(string.format('at %g %g', x, y))");
    EXPECT_EQ(printed, "at 300 148");
}

TEST(PellaScripted, AScriptLockHoldsHerUntilTheScriptLetsGo)
{
    PlayerWorld world(FlatLevel());
    world.Stand(100.0f, 200.0f);
    world.Tick(5);
    world.RunScript("Player_AddControlLock('Cutscene')");
    world.Hold("Right");
    world.Tick(20);
    EXPECT_FLOAT_EQ(PositionOf(world.Pella()).x, 100.0f) << "locked, she does not run";

    world.RunScript("Player_RemControlLock('Cutscene')");
    world.Tick(20);
    EXPECT_GT(PositionOf(world.Pella()).x, 120.0f) << "released, the held key runs her";
}

TEST(PellaScripted, WaterSetByAScriptSlowsHerFall)
{
    auto fallAfter = [](bool inWater)
    {
        PlayerWorld world(LevelArt(640, 1200).Floor(1100).Rows());
        world.Stand(100.0f, 1100.0f);
        world.Tick(5);
        world.RunScript("Player_SetPosition(100, 100, 0)");
        if (inWater)
            world.RunScript("Player_SetProperty('IsInWater', true)");
        world.Tick(30);
        return PositionOf(world.Pella()).y - 100.0f;
    };
    const float dry = fallAfter(false), wet = fallAfter(true);
    EXPECT_GT(dry, 0.0f);
    EXPECT_GT(wet, 0.0f);
    EXPECT_LT(wet, dry * 0.7f) << "dry " << dry << ", in water " << wet;
}
} // namespace
