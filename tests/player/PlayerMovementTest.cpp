// The heroine's ground, air and wall movement, tick by tick, on small levels.
#include "player/PlayerWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{
constexpr float kGravity = 0.3875f;
constexpr float kRun = 3.1f;
constexpr float kDash = 5.425f;
constexpr float kJump = -8.06f;

// A flat level; she stands at x 100 with her feet on row 200 and has had a few
// ticks to settle (her first ground tick counts as a landing).
class PellaMovement : public testing::Test
{
  protected:
    // The level art is a parameter so the wall and shaft fixtures can pass their own levels.
    // Health goes to the maximum first. Stand puts her feet on row 200 at x 100, and five ticks
    // let her first ground tick, which counts as a landing, pass. ClearSounds then drops that
    // landing's sounds, so every CountOf and TicksOf in a test counts from zero.
    explicit PellaMovement(std::vector<std::string> art = FlatLevel()) : world(art), pella(world.Pella())
    {
        pella.SetHealth(pella.GetMaxHealth());
        world.Stand(100.0f, 200.0f);
        world.Tick(5);
        world.ClearSounds();
    }

    const PlayerMotion &Motion() const { return pella.Motion(); }
    const PlayerFlags &Flags() const { return pella.Flags(); }
    const HitboxRect &Box() const { return pella.Box(); }

    PlayerWorld world;
    // Bound to the world's heroine; it is declared after world, so the world is built before this
    // reference is taken.
    PlayerPony &pella;
};

TEST_F(PellaMovement, StandingStillStaysPut)
{
    // Besides standing still, no sound may be raised in the ticks since the fixture cleared them.
    EXPECT_TRUE(pella.Contacts().onGround);
    EXPECT_TRUE(Flags().idle);
    EXPECT_EQ(Box().left, 100.0f);
    EXPECT_EQ(Box().bottom, 200.0f);
    EXPECT_EQ(Motion().velX, 0.0f);
    EXPECT_TRUE(world.Sounds().empty());
}

TEST_F(PellaMovement, HeldJumpRisesUnderGravityAndLandsOnce)
{
    // Her box carries the fraction of a pixel not yet moved, so the rise measured in whole pixels
    // below has to allow for what was carried before the jump.
    const float carriedBefore = Box().remainderY;
    world.Hold("Jump");
    world.Tick();
    // Gravity is already added on the jump's first tick: -8.06 + 0.3875 = -7.6725.
    EXPECT_EQ(Motion().velY, kJump + kGravity);
    EXPECT_TRUE(Flags().jumping);
    EXPECT_FALSE(pella.Contacts().onGround);
    EXPECT_EQ(world.TicksOf("Jump"), std::vector<int32_t>{world.TickCount()});

    // Nothing but gravity until the top of the arc.
    float expected = kJump + kGravity;
    float highestTop = Box().top, carriedAtTop = Box().remainderY;
    // Each tick must add exactly kGravity. The compare is an exact float equality, so the test
    // keeps a running sum the same way rather than computing k times gravity.
    while (Motion().velY < 0.0f)
    {
        world.Tick();
        expected += kGravity;
        ASSERT_EQ(Motion().velY, expected);
        // The top and carried fraction are recorded only while she still rises, so they hold the
        // peak once the speed turns non-negative.
        if (Motion().velY < 0.0f)
        {
            highestTop = Box().top;
            carriedAtTop = Box().remainderY;
        }
    }
    // The rise is the sum of the upward speeds; the fractions not yet moved are
    // carried in the box.
    float rise = 0.0f;
    // The expected rise is the sum of the upward speeds 7.6725, 7.285, ... down to the last
    // negative one.
    for (float v = kJump + kGravity; v < 0.0f; v += kGravity)
        rise -= v;
    // 148 is her standing top: feet on row 200 and a box 52 pixels tall.
    EXPECT_NEAR(148.0f - highestTop, rise - carriedBefore + carriedAtTop, 0.001f);
    world.Tick();
    EXPECT_FALSE(Flags().jumping);
    EXPECT_TRUE(Flags().falling);

    // Jump stays held through the fall and the landing; after it is released only one Land and one
    // Jump are expected.
    for (int32_t i = 0; i < 60 && !pella.Contacts().onGround; i++)
        world.Tick();
    world.Release("Jump");
    world.Tick(3);
    EXPECT_EQ(Box().bottom, 200.0f);
    EXPECT_EQ(world.CountOf("Land"), 1);
    EXPECT_EQ(world.CountOf("Jump"), 1) << "a held jump does not jump again on landing";
}

TEST_F(PellaMovement, ReleasingJumpWhileRisingCutsTheRise)
{
    world.Hold("Jump");
    // Three held ticks leave her still rising. Releasing Jump on the fourth zeroes the speed and
    // then adds one tick of gravity.
    world.Tick(3);
    ASSERT_LT(Motion().velY, 0.0f);
    world.Release("Jump");
    world.Tick();
    EXPECT_EQ(Motion().velY, kGravity) << "zero for the tick, then gravity";
    world.Tick();
    EXPECT_FALSE(Flags().jumping);
    EXPECT_TRUE(Flags().falling);
    EXPECT_EQ(Motion().velY, 2.0f * kGravity);
}

TEST_F(PellaMovement, RunningTurnsInPlaceForOneTick)
{
    world.Hold("Right");
    world.Tick(3);
    EXPECT_EQ(Motion().velX, kRun);
    EXPECT_FALSE(Flags().idle);
    const float before = Box().left;
    // 100 + 3 × 3.1 is 109.3. She has moved 109 whole pixels, and the 0.3 is carried in the box.
    EXPECT_EQ(before, 100.0f + 3.0f * kRun - 0.3f) << "three ticks at 3.1, fractions carried";

    world.Release("Right");
    world.Hold("Left");
    // With Left held, the first tick keeps the old rightward speed, the second stands her still,
    // and from the third she runs left. facingLeft is already set on the first tick.
    const std::vector<float> expected = {kRun, 0.0f, -kRun, -kRun};
    for (size_t i = 0; i < expected.size(); i++)
    {
        world.Tick();
        EXPECT_EQ(Motion().velX, expected[i]) << "tick " << i + 1 << " of holding Left";
        EXPECT_TRUE(Flags().facingLeft);
    }
}

// runUp lists the expected speed on each tick Right is held, and stopping lists the speeds after
// it is released.
struct StopCase
{
    const char *name;
    float slideFactor; // 1: ordinary ground
    std::vector<float> runUp, stopping;
};

class PellaStopping : public PellaMovement, public testing::WithParamInterface<StopCase>
{
};

TEST_P(PellaStopping, SpeedRisesAndFallsByTheSlideFactor)
{
    const StopCase &c = GetParam();
    // The slide zone spans the whole width and rows 190 to 205 around her feet on row 200. It is
    // added only for factors below 1, so the ordinary case runs on plain ground.
    if (c.slideFactor < 1.0f)
        world.AddSlide(0.0f, 190.0f, 640.0f, 205.0f, c.slideFactor);
    world.Hold("Right");
    for (float v : c.runUp)
    {
        world.Tick();
        EXPECT_FLOAT_EQ(Motion().velX, v);
    }
    world.Release("Right");
    for (float v : c.stopping)
    {
        world.Tick();
        EXPECT_FLOAT_EQ(Motion().velX, v);
        // She counts as idle even on ticks where a slippery floor still carries her.
        EXPECT_TRUE(Flags().idle);
    }
}

// At half grip she reaches 1.55 (half of 3.1) on the first tick and full speed on the second, then
// keeps 1.55 for one tick after letting go. Quarter grip gives 0.775 and then 1.55.
INSTANTIATE_TEST_SUITE_P(Ground, PellaStopping,
                         testing::Values(StopCase{"Ordinary", 1.0f, {kRun, kRun}, {0.0f, 0.0f}},
                                         StopCase{"HalfGrip", 0.5f, {1.55f, kRun, kRun}, {1.55f, 0.0f, 0.0f}},
                                         StopCase{"QuarterGrip", 0.25f, {0.775f, 1.55f}, {0.775f, 0.0f}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PellaMovement, GroundDashLasts36TicksWithDustEveryFourth)
{
    world.RecordEffects();
    // start is the number the dash's first tick will have, so the dash's ticks are numbered from
    // 1.
    const int32_t start = world.TickCount() + 1;
    world.Hold("Dash");
    std::vector<int32_t> dashingTicks;
    for (int32_t i = 0; i < 40; i++)
    {
        world.Tick();
        if (Flags().dashing)
        {
            dashingTicks.push_back(world.TickCount() - start + 1);
            EXPECT_EQ(Motion().velX, kDash);
        }
    }
    ASSERT_EQ(dashingTicks.size(), 36u);
    EXPECT_EQ(dashingTicks.front(), 1);
    EXPECT_EQ(dashingTicks.back(), 36);
    // The Dash sound plays once, on the first tick, even though Dash stays held for all 40 ticks.
    EXPECT_EQ(world.TicksOf("Dash"), std::vector<int32_t>{start});

    // The kick-up at the start, behind her, from where she stood.
    const std::vector<EffectEvent> kickups = world.EffectsNamed("DashKickup");
    ASSERT_EQ(kickups.size(), 1u);
    EXPECT_EQ(kickups[0].text, "X");
    // Both positions are offsets from her standing box, left 100 and top 148.
    EXPECT_EQ(kickups[0].x, 100.0f - 70.0f);
    EXPECT_EQ(kickups[0].y, 148.0f - 12.0f);
    EXPECT_EQ(kickups[0].flag, 0.0f);

    // Dust at dash timer 8, 12, ..., 32: the dash's ticks 9, 13, ..., 33.
    std::vector<int32_t> dust;
    for (const EffectEvent &e : world.EffectsNamed("DustCloud"))
    {
        dust.push_back(e.tick - start + 1);
        // 148 + 44 = 192, a little above her feet on row 200.
        EXPECT_EQ(e.y, 148.0f + 44.0f);
    }
    EXPECT_EQ(dust, (std::vector<int32_t>{9, 13, 17, 21, 25, 29, 33}));
}

// A wall 30 pixels ahead of her.
class PellaBeforeAWall : public PellaMovement
{
  protected:
    // The fill starts at column 149. Her box is 19 wide, so her right edge at 119 leaves a
    // 30-pixel gap.
    PellaBeforeAWall() : PellaMovement(LevelArt(640, 240).Floor(200).Fill(149, 0, 160, 200).Rows()) {}
};

TEST_F(PellaBeforeAWall, DashIntoTheWallEndsTheDash)
{
    world.Hold("Dash");
    // Twelve ticks at 5.425 would carry her about 65 pixels, well past the wall. Instead she stops
    // flush at 149, and the dash timer is reset to -1.
    world.Tick(12);
    EXPECT_FALSE(Flags().dashing);
    EXPECT_EQ(Box().right, 149.0f);
    EXPECT_EQ(pella.Timers().dash, -1);
}

struct CooldownCase
{
    // For example, with pressTick 5: tick 1 is the dash, tick 2 its release, ticks 3 and 4 are
    // idle, and the tap lands on tick 5.
    int32_t pressTick; // counting the tick of a one-tick dash as tick 1
    bool dashes;
};

class PellaDashCooldown : public PellaMovement, public testing::WithParamInterface<CooldownCase>
{
};

TEST_P(PellaDashCooldown, ASecondDashNeedsMoreThanFourTicksOfCooldown)
{
    world.Tap("Dash");
    world.Tick();
    ASSERT_TRUE(Flags().dashing);
    world.Tick(); // the release ends it
    ASSERT_FALSE(Flags().dashing);
    world.Tick(GetParam().pressTick - 3);
    world.Tap("Dash");
    world.Tick();
    EXPECT_EQ(Flags().dashing, GetParam().dashes);
}

// A press on tick 5 is refused and one on tick 6 dashes.
INSTANTIATE_TEST_SUITE_P(Ground, PellaDashCooldown, testing::Values(CooldownCase{5, false}, CooldownCase{6, true}));

TEST_F(PellaMovement, GroundDashEndsAtTheFirstAirborneTickButKeepsItsSpeed)
{
    world.Hold("Right");
    world.Hold("Dash");
    world.Tick(2);
    world.Hold("Jump");
    // The third tick is the jump's ground tick. dashJump is set while the dash is still running.
    world.Tick();
    EXPECT_TRUE(Flags().dashJump);
    EXPECT_TRUE(Flags().dashing) << "still dashing in the jump's own ground tick";
    // On the first airborne tick the dash flag drops, but velX stays at the dash speed for the
    // jump.
    world.Tick();
    EXPECT_FALSE(Flags().dashing);
    EXPECT_TRUE(Flags().dashJump);
    EXPECT_EQ(Motion().velX, kDash);
    // A dash jump allows no air dash.
    world.Release("Dash");
    // One tick with Dash released comes first, so the next tap is a fresh press.
    world.Tick();
    world.Tap("Dash");
    world.Tick();
    EXPECT_FALSE(Flags().dashing);
}

TEST_F(PellaMovement, AirDashHoldsHeightFor28TicksOncePerFlight)
{
    world.Hold("Jump");
    // Eight held ticks put her well into the rise before the air dash starts.
    world.Tick(8);
    world.Hold("Dash");
    world.Tick();
    ASSERT_TRUE(Flags().dashing);
    const float height = Box().top;
    for (int32_t i = 2; i <= 28; i++)
    {
        world.Tick();
        ASSERT_TRUE(Flags().dashing) << "dash tick " << i;
        EXPECT_EQ(Motion().velY, 0.0f);
        EXPECT_EQ(Motion().velX, kDash);
    }
    // For 28 ticks vertical speed stays zero, so her top is exactly where the dash began.
    EXPECT_EQ(Box().top, height);
    EXPECT_FALSE(Flags().airDashAvailable);
    world.Tick();
    EXPECT_FALSE(Flags().dashing);
    // On the tick after the air dash ends, she starts from zero vertical speed and gains one tick
    // of gravity.
    EXPECT_EQ(Motion().velY, kGravity);

    world.Release("Dash");
    world.Tick();
    world.Hold("Dash");
    world.Tick();
    EXPECT_FALSE(Flags().dashing) << "one air dash per airborne period";
    // Only the first Dash sound is recorded, because the second press did nothing.
    EXPECT_EQ(world.CountOf("Dash"), 1);
}

// A wall from x 300 to 320 reaching down to the floor at row 200; she starts in
// the air against it, falling, with "Right" held.
class PellaOnAWall : public PellaMovement
{
  protected:
    // She first stands at x 281, her right edge on the wall at x 300 and her feet on the floor at
    // 380. After settling she is placed high up at y 20, so she starts in the air beside the wall.
    // Right is held, which presses her into it.
    PellaOnAWall() : PellaMovement(LevelArt(640, 400).Floor(380).Fill(300, 0, 320, 380).Rows())
    {
        world.Stand(281.0f, 380.0f);
        world.Tick(5);
        world.Place(281.0f, 20.0f);
        world.ClearSounds();
        world.Hold("Right");
    }

    // Slides until the clinging ticks are over.
    void StartSliding()
    {
        // Seven ticks cover the three before the slide starts and its four clinging ticks.
        world.Tick(7);
        ASSERT_TRUE(Flags().wallSliding);
    }
};

TEST_F(PellaOnAWall, SlideStartsOnTheThirdTickClingsThenSlidesAtTheLimit)
{
    world.Tick(2);
    EXPECT_FALSE(Flags().wallSliding);
    EXPECT_TRUE(world.Sounds().empty());
    world.Tick();
    EXPECT_TRUE(Flags().wallSliding);
    // The slide's start raises the Land sound on the same tick, and only once during the whole
    // slide.
    EXPECT_EQ(world.TicksOf("Land"), std::vector<int32_t>{world.TickCount()});
    for (int32_t i = 0; i < 4; i++)
    {
        // 0.001 after gravity is added back.
        EXPECT_EQ(Motion().velY, (0.001f - kGravity) + kGravity) << "clinging tick " << i + 1;
        world.Tick();
    }
    EXPECT_GT(Motion().velY, 0.3f);
    world.Tick(20);
    // After the cling, the slide speed settles at 2.7125, which is seven times kGravity, while her
    // right edge stays on the wall at 300.
    EXPECT_EQ(Motion().velY, 2.7125f);
    EXPECT_EQ(Box().right, 300.0f);
    EXPECT_EQ(world.CountOf("Land"), 1);
}

TEST_F(PellaOnAWall, SlidingRaisesDustEverySixTicksBesideHer)
{
    world.RecordEffects();
    std::vector<int32_t> ticks;
    for (int32_t tick = 1; tick <= 25; tick++)
    {
        // The position is read before the tick, because the dust is placed relative to where she
        // was when the tick began.
        const float x = Box().x, y = Box().y;
        world.Tick();
        if (world.Effects().size() > ticks.size())
        {
            ticks.push_back(tick);
            EXPECT_EQ(world.Effects().back().name, "DustCloudSlide");
            EXPECT_EQ(world.Effects().back().x, x + 9.0f);
            EXPECT_EQ(world.Effects().back().y, y + 44.0f);
        }
    }
    EXPECT_EQ(ticks, (std::vector<int32_t>{13, 19, 25})) << "slide timer 12, 18, 24";
}

TEST_F(PellaOnAWall, LettingGoOfTheWallTurnsHerAround)
{
    StartSliding();
    ASSERT_FALSE(Flags().facingLeft);
    world.Release("Right");
    // Letting go drops her off the wall, turns her away from it, and restarts her fall from zero
    // plus one tick of gravity.
    world.Tick();
    EXPECT_FALSE(Flags().wallSliding);
    EXPECT_TRUE(Flags().facingLeft);
    EXPECT_EQ(Motion().velY, kGravity);
}

struct WallJumpCase
{
    const char *name;
    bool dashHeld;
    // The horizontal speed on leaving the wall: -6.2 is twice the run speed, and -10.85 twice the
    // dash speed. It is negative because the wall is on her right.
    float kick;
};

class PellaWallJump : public PellaOnAWall, public testing::WithParamInterface<WallJumpCase>
{
};

TEST_P(PellaWallJump, ClingsFiveTicksThenKicksAwayFromTheWall)
{
    StartSliding();
    world.ClearSounds();
    world.Release("Right");
    world.Hold("Jump");
    if (GetParam().dashHeld)
        world.Hold("Dash");
    // The jump is taken on the first tick; the Jump sound is counted then, not when she kicks off.
    world.Tick();
    ASSERT_TRUE(Flags().wallJumping);
    EXPECT_TRUE(Flags().wallJumpRightWall);
    EXPECT_EQ(world.CountOf("Jump"), 1);
    const float x = Box().left, y = Box().top;
    for (int32_t i = 2; i <= 5; i++)
    {
        world.Tick();
        EXPECT_EQ(Motion().velX, 0.0f) << "clinging tick " << i;
        EXPECT_EQ(Motion().velY, 0.0f) << "clinging tick " << i;
    }
    EXPECT_EQ(Box().left, x);
    EXPECT_EQ(Box().top, y);
    // On the sixth tick she kicks off with the full jump speed, gravity already added, and moves
    // left of where she clung.
    world.Tick();
    EXPECT_FLOAT_EQ(Motion().velX, GetParam().kick);
    EXPECT_EQ(Motion().velY, kJump + kGravity);
    EXPECT_EQ(Flags().dashJump, GetParam().dashHeld);
    EXPECT_LT(Box().left, x);
}

INSTANTIATE_TEST_SUITE_P(Air, PellaWallJump,
                         testing::Values(WallJumpCase{"Plain", false, -6.2f}, WallJumpCase{"DashHeld", true, -10.85f}),
                         [](const auto &info) { return std::string(info.param.name); });

struct DoubleTapCase
{
    const char *name;
    bool startFacingLeft;
    std::vector<int32_t> pressTicks; // ticks at which "Left" goes down (held one tick)
    bool dashes;
};

class PellaDoubleTap : public PellaMovement, public testing::WithParamInterface<DoubleTapCase>
{
};

TEST_P(PellaDoubleTap, TwoPressesWithinTwentyTicksDash)
{
    const DoubleTapCase &c = GetParam();
    if (c.startFacingLeft)
    {
        world.Tap("Left");
        // Thirty ticks let the turning tap settle before the presses being tested begin.
        world.Tick(30);
        ASSERT_TRUE(Flags().facingLeft);
    }
    int32_t tick = 0;
    bool dashed = false;
    for (int32_t press : c.pressTicks)
    {
        // The idle ticks are chosen so that each one-tick tap falls exactly on its listed press
        // tick.
        world.Tick(press - tick - 1);
        world.Tap("Left");
        world.Tick();
        tick = press;
        // A dash on any press counts for the case.
        dashed = dashed || Flags().dashing;
    }
    EXPECT_EQ(dashed, c.dashes);
    EXPECT_EQ(world.CountOf("Dash"), c.dashes ? 1 : 0);
}

// Two presses 20 ticks apart dash, and 21 apart do not. When she faces right, the first Left press
// only turns her, so 1 and 6 do not dash, but a third press at 11 pairs with the one at 6.
INSTANTIATE_TEST_SUITE_P(Ground, PellaDoubleTap,
                         testing::Values(DoubleTapCase{"TwentyApart", true, {1, 21}, true},
                                         DoubleTapCase{"TwentyOneApart", true, {1, 22}, false},
                                         DoubleTapCase{"FirstPressTurnsHer", false, {1, 6}, false},
                                         DoubleTapCase{"ThirdPressAfterTurning", false, {1, 6, 11}, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PellaMovement, DoubleTapDashRunsWhileTheDirectionIsHeld)
{
    world.Tap("Left");
    world.Tick(30);
    world.Tap("Left");
    world.Tick(3);
    // The tap on the fourth tick after the previous one is the second press within twenty ticks.
    // Holding it keeps the dash going past that tick.
    world.Hold("Left");
    world.Tick();
    ASSERT_TRUE(Flags().dashing);
    world.Tick(10);
    EXPECT_TRUE(Flags().dashing);
    EXPECT_EQ(Motion().velX, -kDash);
    world.Release("Left");
    world.Tick();
    EXPECT_FALSE(Flags().dashing);
}

TEST_F(PellaMovement, AFreezeHoldsHerForOneTick)
{
    world.Hold("Right");
    // She is held in place for the next tick, and the frozen flag is cleared by the end of it.
    pella.Freeze(false);
    world.Tick();
    EXPECT_EQ(Box().left, 100.0f);
    EXPECT_EQ(Motion().velX, 0.0f);
    EXPECT_FALSE(pella.Look().frozen);
    world.Tick();
    EXPECT_EQ(Motion().velX, kRun);
}

TEST_F(PellaMovement, PushZonesAndPushesAddToHerSpeed)
{
    world.AddPush(0.0f, 0.0f, 640.0f, 240.0f, 1.5f, 0.0f);
    world.Tick();
    EXPECT_EQ(Motion().velX, 1.5f);
    // The zone's 1.5 and this one-time 2.0 add up to 3.5 while she stands still.
    pella.ApplyPush(2.0f, 0.0f, 0.0f);
    world.Tick();
    EXPECT_EQ(Motion().velX, 3.5f);
    EXPECT_EQ(Motion().pushX, 0.0f) << "the accumulator empties every tick";
}

} // namespace

// --- Long drops, dry and in water --------------------------------------------------------

namespace
{
struct DropCase
{
    const char *name;
    bool inWater;
    float gravity;  // added to the fall speed each tick
    float terminal; // the fall speed limit
    float jumpTop;  // how far above the floor her feet get with a held jump
};

// A deep shaft: she starts near the top and falls about 900 pixels to the floor.
class PellaDrop : public testing::TestWithParam<DropCase>
{
  protected:
    // The floor is on row 980 of a 1000-row level. Water is set only after the settling ticks, so
    // she settles on dry ground.
    PellaDrop() : world(LevelArt(200, 1000).Floor(980).Rows()), pella(world.Pella())
    {
        pella.SetHealth(pella.GetMaxHealth());
        world.Stand(100.0f, 980.0f);
        world.Tick(5);
        world.ClearSounds();
        pella.SetInWater(GetParam().inWater);
    }

    PlayerWorld world;
    PlayerPony &pella;
};
} // namespace

TEST_P(PellaDrop, TheFallSpeedGrowsByGravityUpToItsLimitAndSheLandsOnce)
{
    const DropCase &c = GetParam();
    world.Place(100.0f, 20.0f);
    // Standing, she kept one tick of gravity that the floor did not let her use.
    float expected = pella.Motion().velY;
    int32_t ticksAtLimit = 0;
    // The loop stops on the landing tick, so the speed is checked only on airborne ticks.
    for (int32_t i = 0; i < 1000; i++)
    {
        const float top = pella.Box().top;
        world.Tick();
        if (pella.Contacts().onGround)
            break;
        expected = std::min(expected + c.gravity, c.terminal);
        ASSERT_NEAR(pella.Motion().velY, expected, 1e-4f) << "tick " << world.TickCount();
        // She moves in whole pixels and carries the fraction, so per tick the distance can differ
        // from the speed by up to one pixel.
        ASSERT_NEAR(pella.Box().top - top, expected, 1.0f) << "whole pixels moved, fractions carried";
        ticksAtLimit += pella.Motion().velY == c.terminal ? 1 : 0;
    }
    EXPECT_GT(ticksAtLimit, 50) << "a long drop spends most of its time at the limit";
    EXPECT_EQ(pella.Box().bottom, 980.0f);
    world.Tick(2);
    // Two more ticks on the floor give no second landing.
    EXPECT_EQ(world.CountOf("Land"), 1);
}

TEST_P(PellaDrop, AHeldJumpRisesHigherWhereGravityIsWeaker)
{
    world.Hold("Jump");
    float highest = pella.Box().bottom;
    // 120 ticks are enough for the rise and the return to the floor in both dry and water cases.
    for (int32_t i = 0; i < 120; i++)
    {
        world.Tick();
        highest = std::min(highest, pella.Box().bottom);
    }
    // The tolerance allows for fractions of a pixel being carried rather than moved.
    EXPECT_NEAR(980.0f - highest, GetParam().jumpTop, 2.0f) << "fractions of a pixel are carried";
    EXPECT_EQ(pella.Box().bottom, 980.0f) << "back on the floor";
}

// In water gravity and the fall limit are 0.55 of the dry ones. Jump heights: the
// first tick rises 8.06 - 0.3875 (gravity is the ground's there), then the
// speed grows by the air's gravity until it turns.
INSTANTIATE_TEST_SUITE_P(Air, PellaDrop,
                         testing::Values(DropCase{"Dry", false, 0.3875f, 6.975f, 79.85f},
                                         DropCase{"InWater", true, 0.3875f * 0.55f, 6.975f * 0.55f, 141.94f}),
                         [](const auto &info) { return std::string(info.param.name); });
