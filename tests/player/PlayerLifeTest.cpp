// The heroine's teleport-in, knockback, death sequence and ladders.
#include "entities/DamageZone.h"
#include "player/PlayerWorld.h"
#include "support/TestGlobals.h"
#include "world/Collision.h"
#include "world/MovementSwitches.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Hit tests read the velocity after one full tick, so the expected vertical speed is the -3.5 lift
// plus one tick of this gravity.
constexpr float kGravity = 0.3875f;

// A failed registration throws, which ends the test with an error instead of running on without a
// zone. The deleter lambda casts back to RootEntity, the type the zone is registered as.
DamageZone *AddDamageZone(PlayerWorld &world, float left, float top, float right, float bottom, int32_t damage,
                          bool deathPit)
{
    auto *zone = new DamageZone();
    zone->SetRect(left, top, right, bottom);
    zone->SetDamageToPlayer(damage);
    zone->SetDeathPit(deathPit);
    if (!world.Entities().RegisterSpecialObject(SpecialList::kDamageZones, "Zone", static_cast<RootEntity *>(zone),
                                                [](void *p) { delete static_cast<RootEntity *>(p); }))
        throw std::runtime_error("no damage zone list");
    return zone;
}

// --- Spawn -----------------------------------------------------------------------

struct DropCase
{
    // Used as the instance's test name.
    const char *name;
    float startX, startY;
    float expectedY; // where the drop leaves her position, and her respawn point
};

// Holds no state; each case builds its own world from the parameter.
class PellaSpawnDrop : public testing::TestWithParam<DropCase>
{
};

// She is 52 rows tall, so standing on row 200 puts her top at 148. At x 400 nothing lies below,
// and the drop stops 256 pixels under the start: 10 + 256 = 266. A start already at 148 stays
// where it is, and the respawn point takes the dropped position.
TEST_P(PellaSpawnDrop, BeginSpawnDropsHerOntoTheGroundBelow)
{
    // Floor under the left half only; under the right half the art's edge, 400
    // pixels down.
    PlayerWorld world(LevelArt(640, 600).Fill(0, 200, 300, 600).Rows());
    PlayerPony &pella = world.Pella();
    const DropCase &c = GetParam();
    pella.SetMapStartPoint(c.startX, c.startY, 0.0f);
    pella.BeginSpawn();
    EXPECT_TRUE(pella.Life().spawning);
    EXPECT_EQ(pella.GetSpawnTimer(), 0);
    EXPECT_EQ(pella.Box().left, c.startX);
    EXPECT_EQ(pella.Box().y, c.expectedY);
    EXPECT_EQ(pella.Box().top, c.expectedY);
    EXPECT_EQ(pella.Box().bottom - pella.Box().top, 52.0f);
    float x = 0.0f, y = 0.0f;
    pella.GetRespawnPoint(x, y);
    EXPECT_EQ(x, c.startX);
    EXPECT_EQ(y, c.expectedY);
}

// The lambda names each instance after its case, so a failure reports e.g. AlreadyStanding.
INSTANTIATE_TEST_SUITE_P(Spawn, PellaSpawnDrop,
                         testing::Values(DropCase{"OntoTheFloor", 100.0f, 0.0f, 148.0f},
                                         DropCase{"AlreadyStanding", 100.0f, 148.0f, 148.0f},
                                         DropCase{"AtMost256Pixels", 400.0f, 10.0f, 266.0f}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PellaSpawn, TheRespawnPointWinsOverTheStartCoordinateByCoordinate)
{
    PlayerWorld world(FlatLevel());
    PlayerPony &pella = world.Pella();
    pella.SetMapStartPoint(100.0f, 20.0f, 0.0f);
    // The x of 300 replaces the start's 100. The y of -1 leaves the start's 20, from which she
    // drops to the floor at 200.
    pella.SetRespawnPoint(300.0f, -1.0f);
    pella.BeginSpawn();
    EXPECT_EQ(pella.Box().left, 300.0f);
    EXPECT_EQ(pella.Box().bottom, 200.0f);
}

class PellaTeleportIn : public LogBalancedTest
{
  protected:
    // pella is declared after world, so the reference binds to a world that is already built.
    PlayerWorld world{FlatLevel()};
    PlayerPony &pella = world.Pella();
};

TEST_F(PellaTeleportIn, Takes180TicksWithoutMovingThenStandsUnlocked)
{
    // Low health and a door lock are set first to show that the spawn restores full health and
    // clears every lock.
    pella.SetHealth(3);
    pella.AddControlLock("DoorControl");
    pella.SetMapStartPoint(100.0f, 0.0f, 0.0f);
    pella.BeginSpawn();
    world.Hold("Right");
    std::vector<int32_t> overlayTicks;
    // Right is held the whole time, yet she never moves. Spawning stays true through tick 179 and
    // ends on tick 180.
    for (int32_t tick = 1; tick <= 180; tick++)
    {
        world.Tick();
        if (world.Map().IsOverlayOn())
            overlayTicks.push_back(tick);
        ASSERT_EQ(pella.Life().spawning, tick < 180) << "tick " << tick;
        ASSERT_EQ(pella.Box().left, 100.0f) << "tick " << tick;
    }
    // The overlay is on exactly for ticks 1 to 90, and the TeleportIn sound plays on tick 100.
    ASSERT_EQ(overlayTicks.size(), 90u);
    EXPECT_EQ(overlayTicks.front(), 1);
    EXPECT_EQ(overlayTicks.back(), 90);
    EXPECT_EQ(pella.GetHealth(), pella.GetMaxHealth());
    EXPECT_EQ(world.TicksOf("TeleportIn"), std::vector<int32_t>{100});
    EXPECT_FALSE(pella.HasControlLocks());
    EXPECT_TRUE(pella.Flags().idle);
    EXPECT_FALSE(pella.Flags().facingLeft);
    // She leaves the spawn with the ground timer at 100, the idle timer at 4 and the step timer at
    // 0; the test then expects no landing sound.
    EXPECT_EQ(pella.Timers().ground, 100);
    EXPECT_EQ(pella.Timers().idle, 4);
    EXPECT_EQ(pella.Timers().step, 0);

    world.Tick(2);
    // Two ticks later, the held Right gives her the walking speed of 3.1.
    EXPECT_EQ(pella.Motion().velX, 3.1f) << "the controls work again";
    EXPECT_EQ(world.CountOf("Land"), 0) << "she was standing already";
}

// --- Hurt and death ------------------------------------------------------------------

class PellaHurt : public testing::Test
{
  protected:
    // Five ticks let her settle on row 200 before the sounds are cleared.
    PellaHurt()
    {
        pella.SetHealth(pella.GetMaxHealth());
        world.Stand(100.0f, 200.0f);
        world.Tick(5);
        world.ClearSounds();
    }

    // Default member initializers run before the constructor body, so the world and the reference
    // exist when the body uses them.
    PlayerWorld world{FlatLevel()};
    PlayerPony &pella = world.Pella();
};

TEST_F(PellaHurt, AHitThrowsHerBackAndLocksTheControlsFor24Ticks)
{
    // The zone covers columns 110..130, and her box 100..119 overlaps it. Holding Right makes her
    // face right, so the knockback is -2 in x.
    AddDamageZone(world, 110.0f, 150.0f, 130.0f, 199.0f, 2, false);
    world.Hold("Right");
    world.Tick();
    EXPECT_EQ(pella.GetHealth(), pella.GetMaxHealth() - 2);
    EXPECT_EQ(pella.Motion().velX, -2.0f) << "away from her facing";
    EXPECT_EQ(pella.Motion().velY, -3.5f + kGravity);
    // The knockback trigger is used up within the hit tick.
    EXPECT_FALSE(pella.Flags().knockbackTrigger);
    ASSERT_TRUE(pella.HasControlLocks());

    // Ticks 2 to 23 keep the push and the locks. The 24th ends the injury and starts the 120-tick
    // blink, which already reads 119.
    for (int32_t tick = 2; tick <= 23; tick++)
    {
        world.Tick();
        EXPECT_EQ(pella.Motion().velX, -2.0f) << "tick " << tick;
        EXPECT_TRUE(pella.HasControlLocks()) << "tick " << tick;
    }
    // She may still be airborne from the knockback or already landed; the test accepts both.
    EXPECT_TRUE(pella.Flags().knockbackAirborne || pella.Contacts().onGround);
    world.Tick();
    EXPECT_EQ(pella.GetInjuryTimer(), -1);
    EXPECT_FALSE(pella.HasControlLocks());
    EXPECT_EQ(pella.Health().invincibilityTotal, 120);
    EXPECT_EQ(pella.Health().invincibilityCountdown, 119);
    EXPECT_EQ(pella.GetHealth(), pella.GetMaxHealth() - 2) << "no second hit while hurt";
}

TEST_F(PellaHurt, AKnockbackInTheAirLiftsHerAndStopsAnyDash)
{
    // Four ticks of Jump put her in the air before the zone catches her; the zone spans the whole
    // width down to row 199.
    world.Hold("Jump");
    world.Tick(4);
    AddDamageZone(world, 0.0f, 0.0f, 640.0f, 199.0f, 1, false);
    world.Tick();
    EXPECT_EQ(pella.Motion().velX, -2.0f);
    EXPECT_EQ(pella.Motion().velY, -3.5f + kGravity);
    EXPECT_TRUE(pella.Flags().knockbackAirborne);
    // The hit sets the dash timer to 1000.
    EXPECT_EQ(pella.Timers().dash, 1000);
}

TEST_F(PellaHurt, DeathLasts168TicksStandingStillThenSheSpawnsAgain)
{
    pella.SetMapStartPoint(400.0f, 20.0f, 0.0f);
    // The pit spans columns 0..300 and rows 100..240, so it holds her top at 148 on the first
    // tick.
    AddDamageZone(world, 0.0f, 100.0f, 300.0f, 240.0f, 0, true);
    world.Hold("Right");
    world.Tick();
    ASSERT_TRUE(pella.Life().dying);
    const HitboxRect where = pella.Box();
    const int32_t hit = world.TickCount();
    // For 167 more ticks she stays dying and does not move, though Right is held; the 168th tick
    // ends the death and begins a respawn.
    std::string written = CaptureStderrOf(
        [&]
        {
            for (int32_t i = 1; i < 168; i++)
            {
                world.Tick();
                ASSERT_TRUE(pella.Life().dying) << "death tick " << i;
                ASSERT_EQ(pella.Box().left, where.left);
                ASSERT_EQ(pella.Box().top, where.top);
            }
            world.Tick();
        });
    (void)written; // the restart without a loaded map may complain
    EXPECT_FALSE(pella.Life().dying);
    EXPECT_EQ(pella.Life().deathTimer, -1);
    EXPECT_TRUE(pella.Life().spawning) << "the respawn begins a new spawn";
    EXPECT_FALSE(pella.HasControlLocks());
    // Sounds are timed from the catching tick: the dying sound comes 31 ticks later, the
    // teleport-out 55 ticks later.
    EXPECT_EQ(world.TicksOf("PellaDying"), std::vector<int32_t>{hit + 31});
    EXPECT_EQ(world.TicksOf("TeleportOut"), std::vector<int32_t>{hit + 55});
    // 168 BusterCharging entries are expected over the death.
    EXPECT_EQ(static_cast<int32_t>(world.TicksOf("BusterCharging", true).size()), 168);
    // The respawn drops her from the start point (400, 20) onto the floor at 200.
    EXPECT_EQ(pella.Box().left, 400.0f) << "back at the map's start";
    EXPECT_EQ(pella.Box().bottom, 200.0f);
}

// Her normal mode still runs while she dies and sets the movement switches, but no
// move uses them up: a ladder's top must not turn solid for whatever moves next.
TEST_F(PellaHurt, WhileDyingSheLeavesNoMovementSwitchOnForTheNextMover)
{
    // The ladder stands outside the pit's columns, so only switches left on by her death could
    // make its top row solid.
    world.AddLadder(400.0f, 120.0f, 416.0f, 200.0f);
    AddDamageZone(world, 0.0f, 100.0f, 300.0f, 240.0f, 0, true);
    world.Tick();
    ASSERT_TRUE(pella.Life().dying);
    for (int32_t tick = 1; tick <= 20; tick++)
    {
        world.Tick();
        ASSERT_TRUE(pella.Life().dying);
        // Checked after every tick: the top row at x 405 stays open, and all four movement
        // switches are off.
        ASSERT_FALSE(IsBlocked(405, 120)) << "the ladder's top row, death tick " << tick;
        const MovementSwitches &s = gMovementSwitches;
        ASSERT_FALSE(s.allowBotSlopes || s.allowTopSlopes || s.allowAirWalk || s.ladderTopsSolid)
            << "death tick " << tick;
    }
}

// --- Ladders -------------------------------------------------------------------------

// A ladder from row 100 down into the floor (row 200), columns 200 to 216.
class PellaLadder : public testing::Test
{
  protected:
    PellaLadder()
    {
        // The ladder runs below the floor to row 232. Standing at 190, her box reaches into its
        // columns 200..216.
        ladder = world.AddLadder(200.0f, 100.0f, 216.0f, 232.0f);
        world.Stand(190.0f, 200.0f);
        world.Tick(5);
        world.ClearSounds();
    }

    PlayerWorld world{FlatLevel()};
    PlayerPony &pella = world.Pella();
    LadderZone *ladder = nullptr;
};

TEST_F(PellaLadder, ClimbingToTheTopLeavesHerStandingOnItWithoutALandingSound)
{
    world.Hold("Up");
    // One tick of Up grabs the ladder, centres her at left 200.5 and starts the ladder timer at 0.
    world.Tick();
    ASSERT_TRUE(pella.Flags().onLadder);
    EXPECT_EQ(pella.GetLadder(), ladder);
    EXPECT_EQ(pella.Box().left, 200.5f) << "centred on the ladder";
    EXPECT_EQ(pella.Timers().ladderTime, 0);

    // Eleven ticks to get a grip, then 2 pixels a tick until her feet are within
    // 16 pixels of the top: 42 climbing ticks.
    world.Tick(11);
    EXPECT_EQ(pella.Box().bottom, 200.0f);
    // 41 climbing ticks at 2 pixels lift her feet from 200 to 118.
    world.Tick(41);
    EXPECT_TRUE(pella.Flags().onLadder);
    EXPECT_EQ(pella.Box().bottom, 118.0f);
    EXPECT_EQ(pella.Timers().ladderPose, 1);
    EXPECT_EQ(pella.Motion().spriteOffsetY, -46.0f);
    // The next tick puts her on the top at row 100, standing, with the standing sprite offset.
    world.Tick();
    EXPECT_FALSE(pella.Flags().onLadder);
    EXPECT_EQ(pella.Box().bottom, 100.0f);
    EXPECT_TRUE(pella.Contacts().onGround);
    EXPECT_EQ(pella.Motion().spriteOffsetY, -30.0f);

    // Holding Up on the top does not grab the ladder again, and no landing sound plays.
    world.Tick(5);
    world.Release("Up");
    world.Tick(5);
    EXPECT_EQ(pella.Box().bottom, 100.0f);
    EXPECT_FALSE(pella.Flags().onLadder);
    EXPECT_TRUE(world.Sounds().empty());
}

TEST_F(PellaLadder, GoingDownFromTheTopStartsInTheTopPose)
{
    // Row 100, the ladder's top, holds her like floor.
    world.Stand(190.0f, 100.0f);
    world.Tick(3);
    ASSERT_TRUE(pella.Contacts().onGround) << "the ladder's top row is floor";
    world.Hold("Down");
    world.Tick();
    ASSERT_TRUE(pella.Flags().onLadder);
    // Grabbing from the top starts the timer at 12, past the 11-tick grip, and moves her top 16
    // below the standing top of 48 (100 - 52).
    EXPECT_EQ(pella.Timers().ladderTime, 12) << "ready to climb at once";
    EXPECT_EQ(pella.Box().top, 48.0f + 16.0f);
    EXPECT_EQ(pella.Motion().spriteOffsetY, -46.0f);
    world.Tick();
    // The first step adds 2, to 66, and the climb counter drops to -1.
    EXPECT_EQ(pella.Box().top, 66.0f);
    EXPECT_EQ(pella.Timers().climbCounter, -1);
}

// A ladder hanging from a ledge at row 100 down to row 180, above a floor at 300.
TEST(PellaLadderDown, SheClimbsDownTwoPixelsATickLetsGoAtTheBottomAndDropsToTheFloor)
{
    // A ledge fills columns 0..200 over rows 100..110, and the floor is at 300.
    PlayerWorld world(LevelArt(640, 400).Fill(0, 100, 200, 110).Floor(300).Rows());
    PlayerPony &pella = world.Pella();
    pella.SetHealth(pella.GetMaxHealth());
    world.AddLadder(200.0f, 100.0f, 216.0f, 180.0f);
    world.Stand(190.0f, 100.0f);
    world.Tick(5);
    ASSERT_TRUE(pella.Contacts().onGround);
    world.ClearSounds();

    world.Hold("Down");
    world.Tick();
    ASSERT_TRUE(pella.Flags().onLadder);
    EXPECT_EQ(pella.Box().bottom, 116.0f) << "from the top pose, 16 lower";
    float bottom = pella.Box().bottom;
    int32_t ticks = 0;
    // Each descent tick adds exactly 2. The cap of 200 ticks stops the loop if she never lets go.
    while (pella.Flags().onLadder && ticks < 200)
    {
        world.Tick();
        ticks++;
        ASSERT_EQ(pella.Box().bottom, bottom + 2.0f) << "descent tick " << ticks;
        bottom = pella.Box().bottom;
    }
    // She lets go once the ladder ends 32 pixels above her feet.
    EXPECT_EQ(ticks, 48);
    // 48 ticks from 116 end at 116 + 96 = 212, which is 32 below the ladder's end at 180. There
    // she lets go, with the counter at -48, one per tick.
    EXPECT_EQ(pella.Box().bottom, 212.0f);
    EXPECT_EQ(pella.GetLadder(), nullptr);
    EXPECT_EQ(pella.Motion().spriteOffsetY, -30.0f);
    EXPECT_EQ(pella.Timers().climbCounter, -48);

    world.Release("Down");
    // The fall is capped at 60 ticks, and she lands with her feet on 300.
    for (int32_t i = 0; i < 60 && !pella.Contacts().onGround; i++)
        world.Tick();
    EXPECT_EQ(pella.Box().bottom, 300.0f);
    world.Tick(2); // the landing is heard on her first ground tick
    EXPECT_FALSE(pella.Flags().onLadder) << "the ladder is not grabbed again on the way down";
    EXPECT_EQ(world.CountOf("Land"), 1);
}

TEST_F(PellaLadder, JumpLetsGoAndShesBackOnTheFloor)
{
    world.Hold("Up");
    world.Tick(20);
    ASSERT_TRUE(pella.Flags().onLadder);
    world.Release("Up");
    world.Tap("Jump");
    // The jump tick releases the ladder; 30 ticks later she has landed at 200, with one landing
    // sound.
    world.Tick();
    EXPECT_FALSE(pella.Flags().onLadder);
    EXPECT_EQ(pella.GetLadder(), nullptr);
    world.Tick(30);
    EXPECT_EQ(pella.Box().bottom, 200.0f);
    EXPECT_EQ(world.CountOf("Land"), 1);
}

TEST_F(PellaLadder, TheLadderIsOutOfReachFromBesideIt)
{
    // Standing at 260, her box starts past the ladder's right edge at 216, so Up does nothing.
    world.Stand(260.0f, 200.0f);
    world.Tick();
    world.Hold("Up");
    world.Tick(3);
    EXPECT_FALSE(pella.Flags().onLadder);
}
} // namespace
