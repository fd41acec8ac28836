// Moving platforms: their path, and how they carry, lift, lower and push the
// heroine and the enemies that touch them, tick by tick.
#include "enemies/AIMovementHandler.h"
#include "enemies/Enemy.h"
#include "entities/MovingContainer.h"
#include "player/PlayerWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The step the platforms' logic makes this tick: it moves the platform and
// reports the step, as a platform's logic script does.
float gStepX = 0.0f, gStepY = 0.0f;

void StepLogic(RootProjectile &shot)
{
    if (gStepX == 0.0f && gStepY == 0.0f)
        return;
    shot.SetPosition(shot.Box().x + gStepX, shot.Box().y + gStepY);
    static_cast<MovingContainer &>(shot).SetMovementData(gStepX, gStepY);
}

// A 64 x 16 platform with its top-left corner at (x, y), registered like the
// creation call does.
MovingContainer *AddPlatform(PlayerWorld &world, float x, float y, float width = 64.0f, float height = 16.0f)
{
    auto *platform = new MovingContainer();
    platform->SetBoxOffsets(0.0f, 0.0f, width, height);
    platform->SetPosition(x, y);
    platform->SetNativeLogic(StepLogic);
    world.Entities().Register("Platform", platform);
    return platform;
}

Enemy *AddEnemy(PlayerWorld &world, float x, float y, bool ignorePlatforms)
{
    auto *enemy = new Enemy("Foe");
    enemy->SetBoundingBoxSize(20.0f, 20.0f);
    enemy->SetPositionAutoCenter(x, y, 0.0f);
    enemy->SetIgnorePlatformCollision(ignorePlatforms);
    world.Entities().Register("Foe", enemy);
    return enemy;
}

// The level is open above row 200; the platform floats with its top on row 150
// and she stands on it, her left edge at 110.
class PlatformRide : public testing::Test
{
  protected:
    PlatformRide() : world(FlatLevel()), pella(world.Pella())
    {
        pella.SetHealth(pella.GetMaxHealth());
        platform = AddPlatform(world, 100.0f, 150.0f);
        world.Stand(110.0f, 150.0f);
        world.Tick(5);
    }

    // One tick with the platform handed a step.
    void Step(float dx, float dy)
    {
        gStepX = dx;
        gStepY = dy;
        world.Tick();
        gStepX = gStepY = 0.0f;
    }

    const HitboxRect &Her() const { return pella.Box(); }

    PlayerWorld world;
    PlayerPony &pella;
    MovingContainer *platform;
};

TEST_F(PlatformRide, StandingHeroineFollowsEveryStep)
{
    ASSERT_TRUE(pella.Contacts().onGround);
    ASSERT_TRUE(platform->IsPlayerOnPlatform());

    struct Case
    {
        const char *what;
        float dx, dy;
        float herDX, herDY; // her move in the same tick
    };
    // Her box is read once per tick: when the platform moves both ways at once the
    // lift is placed from where she stood, so she does not travel sideways.
    const Case cases[] = {
        {"right", 3.0f, 0.0f, 3.0f, 0.0f}, {"left", -2.0f, 0.0f, -2.0f, 0.0f},         {"up", 0.0f, -2.0f, 0.0f, -2.0f},
        {"down", 0.0f, 2.0f, 0.0f, 2.0f},  {"up and right", 3.0f, -2.0f, 0.0f, -2.0f},
    };
    for (const Case &c : cases)
        for (int32_t tick = 0; tick < 4; tick++)
        {
            const float left = Her().left, bottom = Her().bottom;
            const float platformLeft = platform->Box().left, platformTop = platform->Box().top;
            Step(c.dx, c.dy);
            EXPECT_EQ(platform->Box().left, platformLeft + c.dx) << c.what << " tick " << tick;
            EXPECT_EQ(platform->Box().top, platformTop + c.dy) << c.what << " tick " << tick;
            EXPECT_EQ(Her().left, left + c.herDX) << c.what << " tick " << tick;
            EXPECT_EQ(Her().bottom, bottom + c.herDY) << c.what << " tick " << tick;
            EXPECT_EQ(Her().bottom, platform->Box().top) << c.what << " tick " << tick;
        }
}

TEST_F(PlatformRide, NothingIsCarriedWithoutAStep)
{
    // Moved without reporting a step: she stays where she was.
    const float left = Her().left;
    platform->SetPosition(103.0f, 150.0f);
    world.Tick();
    EXPECT_EQ(Her().left, left);
    EXPECT_FALSE(platform->IsMovementPending());
}

TEST_F(PlatformRide, SteppingOffEndsTheRide)
{
    // She walks off the left edge while the platform goes right under her.
    world.Hold("Left");
    int32_t offAt = -1;
    for (int32_t tick = 0; tick < 40 && offAt < 0; tick++)
    {
        Step(1.0f, 0.0f);
        if (Her().right <= platform->Box().left)
            offAt = tick;
    }
    ASSERT_GE(offAt, 0);
    world.Release("Left");
    world.Tick(30);
    EXPECT_TRUE(pella.Contacts().onGround);
    EXPECT_EQ(Her().bottom, 200.0f);
    const float left = Her().left;
    for (int32_t tick = 0; tick < 5; tick++)
        Step(3.0f, 0.0f);
    EXPECT_EQ(Her().left, left);
    EXPECT_FALSE(platform->IsPlayerOnPlatform());
}

TEST(PlatformPush, SideOfAPlatformShovesHerAlong)
{
    // On the floor, her right edge one pixel short of the platform's left edge.
    PlayerWorld world(FlatLevel());
    PlayerPony &pella = world.Pella();
    pella.SetHealth(pella.GetMaxHealth());
    MovingContainer *platform = AddPlatform(world, 200.0f, 160.0f, 32.0f, 40.0f);
    world.Stand(180.0f, 200.0f);
    world.Tick(5);
    ASSERT_EQ(pella.Box().right, 199.0f);
    auto step = [&](float dx)
    {
        gStepX = dx;
        world.Tick();
        gStepX = 0.0f;
    };
    for (int32_t tick = 0; tick < 6; tick++)
    {
        step(-2.0f);
        // Touching or overlapped, she is put flush against its left side.
        EXPECT_LE(pella.Box().right, platform->Box().left) << tick;
    }
    EXPECT_EQ(pella.Box().right, platform->Box().left);
    EXPECT_EQ(pella.Box().left, 188.0f - 19.0f);

    // Going the other way, she is not pulled along unless she walks after it.
    step(4.0f);
    EXPECT_EQ(pella.Box().right, 188.0f);
    world.Hold("Right");
    world.Tick();
    step(4.0f);
    EXPECT_EQ(pella.Box().right, platform->Box().left);
}

TEST(PlatformEnemies, EnemiesRideButAreNeverLoweredOrDragged)
{
    struct Case
    {
        const char *what;
        bool ignorePlatforms;
        float dx, dy;
        float enemyDX, enemyDY;
    };
    const Case cases[] = {
        {"carried right", false, 3.0f, 0.0f, 3.0f, 0.0f},
        {"lifted", false, 0.0f, -2.0f, 0.0f, -2.0f},
        {"not lowered", false, 0.0f, 2.0f, 0.0f, 0.0f},
        {"ignores platforms", true, 3.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const Case &c : cases)
    {
        PlayerWorld world(FlatLevel());
        world.Pella().SetHealth(world.Pella().GetMaxHealth());
        world.Stand(500.0f, 200.0f);
        MovingContainer *platform = AddPlatform(world, 100.0f, 150.0f);
        Enemy *enemy = AddEnemy(world, 120.0f, 130.0f, c.ignorePlatforms);
        world.Tick();
        EXPECT_EQ(platform->IsEnemyOnPlatform(), !c.ignorePlatforms) << c.what;
        HitboxRect before;
        enemy->GetHitbox(before);
        gStepX = c.dx;
        gStepY = c.dy;
        world.Tick();
        gStepX = gStepY = 0.0f;
        HitboxRect after;
        enemy->GetHitbox(after);
        EXPECT_EQ(after.left, before.left + c.enemyDX) << c.what;
        EXPECT_EQ(after.top, before.top + c.enemyDY) << c.what;
    }
}

TEST(PlatformPath, MovementQueueDrivesThePlatformAndTheCarryFollowsOneTickBehind)
{
    PlayerWorld world(FlatLevel());
    PlayerPony &pella = world.Pella();
    pella.SetHealth(pella.GetMaxHealth());
    const std::string err = world.RunScript(R"(
        MovingContainer_Create("Lift")
        Proj_SetProperty("Dimensions", 0, 0, 64, 16)
        Proj_SetProperty("Position", 100, 150)
        MovingContainer_PushPropertyAsActiveObject("AIMovementHandler")
        AIMovementHandler_AddMovement("AIR_MOVEMENT")
        AIMovementHandler_SetProperty("DestinationPosition", 130, 150)
        AIMovementHandler_SetProperty("Speed", 2, 0)
        AIMovementHandler_SetProperty("IgnoreEnvironmentCollision", true)
        DL_PopActiveObject()
        DL_PopActiveObject()
    )");
    EXPECT_EQ(err, "");
    auto *platform = dynamic_cast<MovingContainer *>(world.Entities().FindByName("Lift"));
    ASSERT_NE(platform, nullptr);
    world.Stand(110.0f, 150.0f);

    std::vector<float> platformLefts, herLefts;
    for (int32_t tick = 0; tick < 18; tick++)
    {
        world.Tick();
        platformLefts.push_back(platform->Box().left);
        herLefts.push_back(pella.Box().left);
    }
    // Two pixels a tick to x 130; she is carried by the step of the tick before.
    const std::vector<float> expectedPlatform = {102, 104, 106, 108, 110, 112, 114, 116, 118,
                                                 120, 122, 124, 126, 128, 130, 130, 130, 130};
    EXPECT_EQ(platformLefts, expectedPlatform);
    EXPECT_EQ(herLefts.back() - 110.0f, 30.0f - 2.0f);
}
} // namespace
