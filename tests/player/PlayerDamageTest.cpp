// What hurts, heals and kills the heroine: damage zones and death pits,
// projectiles aimed at her, and the invincibility after a hit.
#include "PlayerWorld.h"
#include "entities/DamageZone.h"
#include "entities/RootProjectile.h"
#include "support/TestGlobals.h"

#include <sstream>

namespace
{
// Deleter handed to RegisterSpecialObject along with each zone, so the entity list frees it. The
// untyped pointer is cast back to RootEntity before the delete.
void DeleteEntity(void *entity)
{
    delete static_cast<RootEntity *>(entity);
}

// She stands on the flat level with her feet on row 200 (box 100..119 x 148..200),
// at full health, and has had one tick to take her copy of the controls.
class Damage : public testing::Test
{
  protected:
    // Health is set before the tick, so every test starts from full health, which the expectations
    // read as 18. Clearing the sounds afterwards keeps the setup tick's sounds out of CountOf, so
    // a count of 1 means one sound from the test body.
    Damage() : world(FlatLevel())
    {
        world.Stand(100, 200);
        Pella().SetHealth(Pella().GetMaxHealth());
        world.Tick();
        world.ClearSounds();
    }

    PlayerPony &Pella() { return world.Pella(); }

    // Edges are given as left, top, right and bottom, not as a width and height. The zone goes
    // into the damage zone list, which owns it through DeleteEntity.
    DamageZone *AddZone(float left, float top, float right, float bottom, int32_t damage, bool deathPit = false)
    {
        auto *zone = new DamageZone();
        zone->SetRect(left, top, right, bottom);
        zone->SetDamageToPlayer(damage);
        zone->SetDeathPit(deathPit);
        world.Entities().RegisterSpecialObject(SpecialList::kDamageZones, "Zone", zone, DeleteEntity);
        return zone;
    }

    // A projectile aimed at her that covers the whole level and stays where it is.
    int32_t AddShot(int32_t damage, int32_t invincibleTimer = 0, bool piercing = false)
    {
        // A negative damage makes the shot a pickup that heals, and zero makes it harmless. The ID
        // is returned instead of the pointer because a hit can remove the shot, and Alive looks it
        // up again by that ID.
        auto *shot = new RootProjectile();
        shot->SetBoxOffsets(0.0f, 0.0f, 640.0f, 240.0f);
        shot->SetPosition(0.0f, 0.0f);
        shot->SetKeepOnScreenExit(true);
        shot->SetTargetFlags(ProjectileTarget::kPlayer);
        shot->SetDamage(damage);
        // The piercing flag comes first, then the blink length after the injury. A length of 0
        // gives the blink total that the tests read as 120 ticks.
        shot->SetInvincible(piercing, invincibleTimer);
        world.Entities().RegisterProjectile("Enemy", shot);
        return shot->GetID();
    }

    // False once the shot was used up and removed from the manager, when a kept pointer would no
    // longer be usable.
    bool Alive(int32_t id) { return world.Entities().FindByID(id) != nullptr; }

    // Ticks until the injury is over; returns how many ticks that took.
    int32_t TickUntilRecovered()
    {
        int32_t ticks = 0;
        // An injury timer of -1 means she is not injured. The cap of 100 ticks stops a test that
        // never recovers from looping forever; the helper then returns 100, which fails the
        // 23-tick expectation.
        while (Pella().GetInjuryTimer() != -1 && ticks < 100)
        {
            world.Tick();
            ticks++;
        }
        return ticks;
    }

    // Declared before world, so the options are built first and destroyed after it.
    ScopedOptions options;
    PlayerWorld world;
};
} // namespace

TEST_F(Damage, TouchingZonesCostsTheWorstOneOnceThenTheInjuryProtects)
{
    // Her box 100..119 x 148..200 overlaps both of the first two zones, so health goes 18 - 3 =
    // 15: only the larger damage counts, not the sum of 5.
    AddZone(90, 150, 130, 190, 2);
    AddZone(95, 140, 125, 160, 3);
    AddZone(300, 150, 330, 190, 9); // out of reach
    world.Tick();
    EXPECT_EQ(Pella().GetHealth(), 15);
    EXPECT_NE(Pella().GetInjuryTimer(), -1);
    EXPECT_TRUE(Pella().HasControlLocks());
    EXPECT_EQ(world.CountOf("PellaInjured"), 1);
    // Five more ticks inside both zones change nothing, and the injury sound stays at one.
    world.Tick(5);
    EXPECT_EQ(Pella().GetHealth(), 15);
    EXPECT_EQ(world.CountOf("PellaInjured"), 1);
}

TEST_F(Damage, ZonesHealNothingAndAZeroZoneHurtsNobody)
{
    // Negative damage does not heal here, and a zero zone neither starts an injury nor locks the
    // controls.
    AddZone(90, 150, 130, 190, -5);
    AddZone(90, 150, 130, 190, 0);
    world.Tick(3);
    EXPECT_EQ(Pella().GetHealth(), 18);
    EXPECT_EQ(Pella().GetInjuryTimer(), -1);
    EXPECT_FALSE(Pella().HasControlLocks());
}

TEST_F(Damage, BlinkingKeepsZonesOffButNotADeathPit)
{
    // The zone reaches row 200, her feet, so the first tick costs 2 and leaves 16.
    AddZone(0, 0, 640, 200, 2);
    world.Tick();
    ASSERT_EQ(Pella().GetHealth(), 16);
    TickUntilRecovered();
    // After recovery she blinks; the zone still covers her, but the countdown keeps it off.
    ASSERT_GT(Pella().Health().invincibilityCountdown, 0);
    world.Tick(10);
    EXPECT_EQ(Pella().GetHealth(), 16) << "an ordinary zone hurt her while she blinked";

    // Rows 100 to 240 hold her top at 148, so the pit kills her even though she blinks, with
    // health below 1 and the death timer at 0 on the catching tick.
    AddZone(0, 100, 640, 240, 0, true);
    world.Tick();
    EXPECT_TRUE(Pella().Life().dying);
    EXPECT_LT(Pella().GetHealth(), 1);
    EXPECT_EQ(Pella().Life().deathTimer, 0);
    EXPECT_TRUE(Pella().HasControlLocks());
}

TEST_F(Damage, GodModeKeepsHerHealthButStillKnocksHerBack)
{
    // With GodMode the pit does not kill her and health stays 18, but the injury and its sound
    // still happen.
    options.DefineBool("GodMode", true);
    AddZone(0, 100, 640, 240, 0, true);
    world.Tick();
    EXPECT_EQ(Pella().GetHealth(), 18);
    EXPECT_FALSE(Pella().Life().dying);
    EXPECT_NE(Pella().GetInjuryTimer(), -1);
    EXPECT_EQ(world.CountOf("PellaInjured"), 1);
}

TEST_F(Damage, ADeathPitOnlyCatchesHerOnceHerTopIsInside)
{
    // The pit starts at row 190, below her top at 148, so her feet at 190..200 lie inside it, yet
    // nothing happens over three ticks.
    AddZone(0, 190, 640, 240, 0, true); // she only reaches into it with her feet
    world.Tick(3);
    EXPECT_FALSE(Pella().Life().dying);
    EXPECT_EQ(Pella().GetHealth(), 18);
}

TEST_F(Damage, AShotHurtsForTwentyFourTicksThenSheBlinksForItsOwnLength)
{
    // A 60-tick blink: health goes 18 - 4 = 14 on the first tick.
    const int32_t shot = AddShot(4, 60);
    world.Tick();
    EXPECT_EQ(Pella().GetHealth(), 14);
    EXPECT_NE(Pella().GetInjuryTimer(), -1);
    EXPECT_FALSE(Alive(shot)) << "an ownerless shot is used up by the hit";
    EXPECT_EQ(GetPlayerLastHitID(), shot);

    // The hit tick and 23 more.
    EXPECT_EQ(TickUntilRecovered(), 23);
    // On the tick the injury ends, the countdown has already used one of the 60 ticks; 58 more
    // bring it to 1 and the next tick to 0.
    EXPECT_EQ(Pella().Health().invincibilityTotal, 60);
    EXPECT_EQ(Pella().Health().invincibilityCountdown, 59);
    world.Tick(58);
    EXPECT_EQ(Pella().Health().invincibilityCountdown, 1);
    world.Tick();
    EXPECT_EQ(Pella().Health().invincibilityCountdown, 0);
}

TEST_F(Damage, WithoutAnInvincibleTimerSheBlinksForTwoSeconds)
{
    // A timer of 0, so the blink total falls back to 120.
    AddShot(1);
    world.Tick();
    TickUntilRecovered();
    EXPECT_EQ(Pella().Health().invincibilityTotal, 120);
}

TEST_F(Damage, ShotsPassTheFirstFifteenBlinkingTicksThenOnlyPiercingOnesHurtAtHalf)
{
    // The first hit and its recovery leave the countdown at 59, the start of the blink.
    AddShot(4, 60);
    world.Tick();
    TickUntilRecovered();
    ASSERT_EQ(Pella().GetHealth(), 14);

    const int32_t plain = AddShot(4, 60);
    // Through these 15 blinking ticks the plain shot overlaps her and survives; on the 16th it is
    // removed without damage or a new injury.
    world.Tick(15);
    EXPECT_TRUE(Alive(plain)) << "a shot touched her in the first blinking ticks";
    EXPECT_EQ(Pella().GetHealth(), 14);
    world.Tick();
    EXPECT_FALSE(Alive(plain)) << "later a shot is used up on contact";
    EXPECT_EQ(Pella().GetHealth(), 14);
    EXPECT_EQ(Pella().GetInjuryTimer(), -1);

    // Piercing shots still hurt during the blink, at half: 5 halved and rounded down is 2, so 14
    // becomes 12, and the hit starts a new injury.
    const int32_t piercing = AddShot(5, 60, true);
    world.Tick();
    EXPECT_EQ(Pella().GetHealth(), 12);
    EXPECT_NE(Pella().GetInjuryTimer(), -1);
    EXPECT_FALSE(Alive(piercing));
}

TEST_F(Damage, WhileInjuredShotsPassThroughHer)
{
    // The zone injures her on the first tick, leaving 16; a shot added during the injury overlaps
    // her for five ticks without being used up or hurting her.
    AddZone(0, 0, 640, 240, 2);
    world.Tick();
    const int32_t shot = AddShot(4);
    world.Tick(5);
    EXPECT_TRUE(Alive(shot));
    EXPECT_EQ(Pella().GetHealth(), 16);
}

TEST_F(Damage, TheFirstPickupTouchedHealsAndIsUsedUp)
{
    // Both pickups touch her on the same tick, but only the first is taken. Its 6 go to the
    // pending heal, and health itself is still 18 at the end of the tick.
    const int32_t first = AddShot(-6);
    const int32_t second = AddShot(-4);
    world.Tick();
    EXPECT_EQ(Pella().GetPendingHeal(), 6);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    EXPECT_EQ(Pella().GetHealth(), 18);
    EXPECT_EQ(Pella().GetInjuryTimer(), -1);
}

TEST_F(Damage, AHarmlessShotNeitherHurtsNorIsUsedUp)
{
    // With damage 0 no hit is recorded, so the last hit ID stays 0 and the shot remains.
    const int32_t shot = AddShot(0);
    world.Tick(3);
    EXPECT_TRUE(Alive(shot));
    EXPECT_EQ(Pella().GetHealth(), 18);
    EXPECT_EQ(Pella().GetInjuryTimer(), -1);
    EXPECT_EQ(GetPlayerLastHitID(), 0);
}

TEST_F(Damage, TheStrongestShotHitsAndAPiercingOneAmongThemDoesNotChangeThat)
{
    // Both shots overlap her on one tick: the plain shot's 5 beats the piercing 2, giving 13. Only
    // the strong shot is used up, and its 30-tick blink is the one applied.
    const int32_t weak = AddShot(2, 10, true);
    const int32_t strong = AddShot(5, 30);
    world.Tick();
    EXPECT_EQ(Pella().GetHealth(), 13);
    EXPECT_TRUE(Alive(weak));
    EXPECT_FALSE(Alive(strong));
    EXPECT_EQ(GetPlayerLastHitID(), strong);
    TickUntilRecovered();
    EXPECT_EQ(Pella().Health().invincibilityTotal, 30);
}

TEST_F(Damage, RunningOutOfHealthStartsTheDeath)
{
    // Health 3 minus 3 reaches 0, so she starts dying instead of being injured, and the injury
    // sound still plays once.
    Pella().SetHealth(3);
    AddShot(3);
    world.Tick();
    EXPECT_TRUE(Pella().Life().dying);
    EXPECT_EQ(Pella().GetInjuryTimer(), -1);
    EXPECT_EQ(world.CountOf("PellaInjured"), 1);
}

TEST_F(Damage, AHitLetsGoOfTheLadder)
{
    // The ladder spans her columns, and two ticks of Up grab it before the hit.
    world.AddLadder(100, 60, 120, 200);
    world.Hold("Up");
    world.Tick(2);
    world.Release("Up");
    ASSERT_TRUE(Pella().Flags().onLadder);
    AddShot(2);
    world.Tick();
    EXPECT_FALSE(Pella().Flags().onLadder);
    EXPECT_EQ(Pella().GetLadder(), nullptr);
}

namespace
{
// The lines of the projectile block as written, indentation dropped.
std::vector<std::string> ProjectileBlockLines(const std::string &log)
{
    // Leading spaces are cut before comparing, so indented lines match. A block starts at the
    // header and ends with the first line that begins with the completion prefix, which is
    // included. Later blocks in the same log are appended, and a log without the header gives an
    // empty vector.
    std::vector<std::string> lines;
    std::istringstream in(log);
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        line.erase(0, line.find_first_not_of(' '));
        if (line == "[Player] Running Projectile Collisions.")
            inside = true;
        if (inside)
            lines.push_back(line);
        // rfind with a start of 0 can only match at position 0, which makes it a prefix test.
        if (inside && line.rfind("[Player] Completed", 0) == 0)
            inside = false;
    }
    return lines;
}
} // namespace

TEST_F(Damage, TheProjectileBlockTracesEachStepUnderItsCategory)
{
    // With no shot, the block ends right after the hitbox check with the empty-list line.
    options.DefineBool("Debug_Player", true);
    EXPECT_EQ(ProjectileBlockLines(CaptureStderrOf([&] { world.Tick(); })),
              (std::vector<std::string>{"[Player] Running Projectile Collisions.", "Updating coordinates.",
                                        "Checking hitbox in EM.", "[Player] Completed, projectile list was empty."}));
    AddShot(2);
    EXPECT_EQ(ProjectileBlockLines(CaptureStderrOf([&] { world.Tick(); })),
              (std::vector<std::string>{"[Player] Running Projectile Collisions.", "Updating coordinates.",
                                        "Checking hitbox in EM.", "Begin iteration...", "Checking damage cases.",
                                        "Checking healing case.", "Checking god mode.", "Beginning hit reaction.",
                                        "[Player] Completed Projectile Collisions."}));
    // The output of these ticks is thrown away, so the next capture holds one tick only. Recovery
    // plus 15 blinking ticks puts the next shot past the window in which shots pass through her.
    CaptureStderrOf(
        [&]
        {
            TickUntilRecovered();
            world.Tick(15);
        });
    AddShot(2);
    // A plain shot in the later blink ends the block at the knockback case, right after the
    // healing check.
    EXPECT_EQ(ProjectileBlockLines(CaptureStderrOf([&] { world.Tick(); })),
              (std::vector<std::string>{"[Player] Running Projectile Collisions.", "Updating coordinates.",
                                        "Checking hitbox in EM.", "Begin iteration...", "Checking damage cases.",
                                        "Checking healing case.", "[Player] Completed, knockback case."}));
    // Off, the block writes nothing.
    options.Get().SetOptionBool("Debug_Player", false);
    AddShot(2);
    EXPECT_EQ(ProjectileBlockLines(CaptureStderrOf([&] { world.Tick(); })), std::vector<std::string>{});
}

TEST(DamageWithoutLists, EachMissingPieceIsReportedOrSkipped)
{
    // Debug output is on, so both missing-list messages get written.
    PlayerWorld world(FlatLevel());
    ScopedOptions options;
    options.DefineBool("Debug_Player", true);
    EntityManager *entities = Global().rEntityManager;
    PlayerPony &pella = world.Pella();
    // The global entity manager is nulled for one Update only and put back before any check runs.
    Global().rEntityManager = nullptr;
    const std::string log = CaptureStderrOf([&] { pella.Update(); });
    Global().rEntityManager = entities;
    EXPECT_NE(log.find("[Player] Completed, no projectile list returned.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("PlayerPony::CheckpointUpdate warning, checkpoint list does not exist.\n"), std::string::npos)
        << log;
}

TEST_F(Damage, SubtanksAreAbsentSoTheirFillIsDropped)
{
    // With no subtanks present the fill is dropped: there is no SubtankFill sound, and the first
    // level stays 0.
    Pella().SubtankFill(10);
    EXPECT_EQ(world.CountOf("SubtankFill"), 0);
    EXPECT_EQ(Pella().Health().subtankLevels[0], 0.0f);
}
