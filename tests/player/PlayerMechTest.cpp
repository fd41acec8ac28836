// The mech: waiting, powering down and falling; boarding; walking, dashing and
// jumping with it; climbing out and the wait before it can be boarded again.
#include "entities/MechSuit.h"
#include "player/PlayerWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kGravity = 0.3875f;
constexpr float kRun = 3.1f;
constexpr float kDash = 5.425f;
constexpr float kMechRise = -6.975f; // the jump speed held to the vertical limit

// The map manager owns the mech in the game; here the test does, and the entity
// manager's entry only lists it.
void KeepMech(void *)
{
}

class MechWorld : public testing::Test
{
  protected:
    MechWorld() : world(FlatLevel()), pella(world.Pella())
    {
        pella.SetHealth(pella.GetMaxHealth());
        world.Stand(100.0f, 200.0f);
        world.Tick(5);
    }
    ~MechWorld() override { world.Entities().Detach(mech.get()); }

    void AddMech(float x, float y)
    {
        mech = std::make_unique<MechSuit>();
        mech->Place(x, y);
        world.Entities().Register("MechSuit", mech.get(), KeepMech);
    }

    // Walks her into a mech standing at x 200 and lets the boarding finish.
    void Board()
    {
        AddMech(200.0f, 133.0f);
        world.Tick(40); // the power-down of a new mech
        world.Hold("Right");
        int32_t guard = 0;
        while (!pella.GetMechSuit() && guard++ < 60)
            world.Tick();
        world.ReleaseAll();
        ASSERT_EQ(pella.GetMechSuit(), mech.get());
        world.Tick(40);
        ASSERT_FALSE(pella.HasControlLocks());
    }

    const HitboxRect &Her() const { return pella.Box(); }

    PlayerWorld world;
    PlayerPony &pella;
    std::unique_ptr<MechSuit> mech;
};

TEST_F(MechWorld, ANewMechPowersDownAndFallsToTheGround)
{
    AddMech(300.0f, 100.0f);
    for (int32_t tick = 1; tick <= 40; tick++)
    {
        world.Tick();
        if (tick <= 31)
        {
            EXPECT_EQ(mech->GetAnimation(), MechAnimation::kPowerUp) << tick;
            EXPECT_TRUE(mech->IsFrameByTick()) << tick;
            EXPECT_EQ(mech->GetFrameTick(), 32 - tick) << tick;
        }
    }
    EXPECT_EQ(mech->GetAnimation(), MechAnimation::kIdle);
    EXPECT_FALSE(mech->IsFrameByTick());
    EXPECT_EQ(mech->GetFrameIndex(), 1);
    EXPECT_EQ(mech->GetPowerDownTimer(), -1);
    EXPECT_EQ(mech->Box().bottom, 200.0f);
    EXPECT_EQ(mech->Box().right - mech->Box().left, 30.0f);
    EXPECT_EQ(mech->GetFallSpeed(), 5.0f); // kept after landing
}

TEST_F(MechWorld, BoardingTakesHerBoxAndLocksHerFor33Ticks)
{
    AddMech(200.0f, 133.0f);
    world.Tick(40);
    world.Hold("Right");
    testing::internal::CaptureStderr();
    int32_t guard = 0;
    while (!pella.GetMechSuit() && guard++ < 60)
        world.Tick();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(pella.GetMechSuit(), mech.get());
    EXPECT_NE(err.find("Mech control activated!\n"), std::string::npos);
    EXPECT_TRUE(mech->IsMounted());
    EXPECT_EQ(Her().left, 200.0f);
    EXPECT_EQ(Her().top, 133.0f);
    EXPECT_EQ(Her().right, 230.0f);
    EXPECT_EQ(Her().bottom, 200.0f);
    EXPECT_EQ(pella.Motion().velX, 0.0f);

    // Still holding Right: nothing happens for 33 ticks while it powers up.
    for (int32_t tick = 1; tick <= 33; tick++)
    {
        world.Tick();
        EXPECT_EQ(Her().left, 200.0f) << tick;
        EXPECT_EQ(pella.Mech().boardingTimer, tick <= 32 ? 32 - tick : -1) << tick;
    }
    EXPECT_FALSE(pella.HasControlLocks());
    // Then she walks at run speed, the mech on her box.
    std::vector<float> lefts;
    for (int32_t tick = 0; tick < 10; tick++)
    {
        world.Tick();
        lefts.push_back(Her().left);
        EXPECT_EQ(pella.Motion().velX, kRun);
        EXPECT_EQ(mech->Box().left, Her().left);
    }
    EXPECT_EQ(lefts.front(), 203.0f);
    EXPECT_EQ(lefts.back(), 231.0f); // 31 pixels in ten ticks of 3.1
}

TEST_F(MechWorld, DashRunsThirtySixTicksThenSlowsOverEight)
{
    Board();
    world.Hold("Dash");
    std::vector<float> speeds;
    for (int32_t tick = 0; tick < 46; tick++)
    {
        world.Tick();
        speeds.push_back(pella.Motion().velX);
    }
    std::vector<float> expected(36, kDash);
    for (int32_t i = 1; i <= 8; i++)
        expected.push_back((1.0f - static_cast<float>(i) / 8.0f) * kDash);
    expected.push_back(0.0f);
    expected.push_back(0.0f);
    ASSERT_EQ(speeds.size(), expected.size());
    for (size_t i = 0; i < speeds.size(); i++)
        EXPECT_FLOAT_EQ(speeds[i], expected[i]) << i;
    EXPECT_FALSE(pella.Flags().dashing);

    // Letting go of Dash ends a dash at once.
    world.Release("Dash");
    world.Tick();
    world.Hold("Dash");
    world.Tick(3);
    world.Release("Dash");
    world.Tick();
    EXPECT_FALSE(pella.Flags().dashing);
    world.Tick(); // the walk step stops her on the next tick
    EXPECT_EQ(pella.Motion().velX, 0.0f);
}

TEST_F(MechWorld, JumpHasNoVariableHeight)
{
    Board();
    // The same arc whether Jump is tapped or held.
    std::vector<std::vector<float>> arcs;
    for (bool hold : {false, true})
    {
        if (hold)
            world.Hold("Jump");
        else
            world.Tap("Jump");
        std::vector<float> speeds;
        for (int32_t tick = 0; tick < 80 && (speeds.empty() || !pella.Contacts().onGround); tick++)
        {
            world.Tick();
            speeds.push_back(pella.Motion().velY);
            if (tick == 0)
            {
                EXPECT_EQ(pella.Motion().velY, kMechRise);
            }
            if (tick == 1)
            {
                EXPECT_FLOAT_EQ(pella.Motion().velY, kMechRise + kGravity);
            }
        }
        world.ReleaseAll();
        world.Tick(20);
        arcs.push_back(speeds);
    }
    EXPECT_EQ(arcs[0], arcs[1]);
    EXPECT_EQ(pella.GetMechSuit(), mech.get());
}

TEST_F(MechWorld, ClimbingOutNeedsUpAloneAndTheMechWaitsBeforeTakingHerAgain)
{
    Board();
    // Up and Down together with Jump: a jump, not a climb-out.
    world.Hold("Up");
    world.Hold("Down");
    world.Tap("Jump");
    world.Tick();
    EXPECT_EQ(pella.GetMechSuit(), mech.get());
    EXPECT_EQ(pella.Motion().velY, kMechRise);
    world.ReleaseAll();
    world.Tick(60);
    ASSERT_TRUE(pella.Contacts().onGround);

    const float left = Her().left, top = Her().top;
    world.Hold("Up");
    world.Tap("Jump");
    testing::internal::CaptureStderr();
    world.Tick();
    const std::string err = testing::internal::GetCapturedStderr();
    world.ReleaseAll();
    EXPECT_NE(err.find("Mech control deactivated!\n"), std::string::npos);
    EXPECT_EQ(pella.GetMechSuit(), nullptr);
    EXPECT_FALSE(mech->IsMounted());
    EXPECT_EQ(Her().left, left);
    EXPECT_NEAR(Her().top, top, 1.0f); // the rest of the tick moves her by gravity
    EXPECT_EQ(Her().right - Her().left, 19.0f);
    EXPECT_EQ(Her().bottom - Her().top, 52.0f);
    EXPECT_EQ(mech->GetRemountCooldown(), 179);

    // She stands inside it, yet it takes her again only when the 180 ticks are over.
    int32_t ticks = 1;
    while (!pella.GetMechSuit() && ticks < 400)
    {
        world.Tick();
        ticks++;
    }
    EXPECT_EQ(ticks, 180);
}
} // namespace

namespace
{
TEST_F(MechWorld, LeavingTheMapWhileRidingGivesHerBackHerOwnBoxAndControls)
{
    AddMech(200.0f, 133.0f);
    world.Tick(40);
    world.Hold("Right");
    int32_t guard = 0;
    while (!pella.GetMechSuit() && guard++ < 60)
        world.Tick();
    world.ReleaseAll();
    ASSERT_TRUE(pella.HasControlLocks()); // still powering up
    // A new map forgets the old map's state, the mech she rides included.
    world.Entities().ResetSpecialLists();
    EXPECT_EQ(pella.GetMechSuit(), nullptr);
    EXPECT_FALSE(mech->IsMounted());
    EXPECT_EQ(Her().right - Her().left, 19.0f);
    EXPECT_EQ(Her().bottom - Her().top, 52.0f);
    EXPECT_FALSE(pella.HasControlLocks());
}
} // namespace
