// An enemy's damage model: the damage table and its three rules, which shots are
// used up, invincibility with its sound and blinking, the second wind, death with
// its script and respawn timer, despawning, and the wait before it wakes.
#include "EnemyTestSupport.h"

#include <gmock/gmock.h>

namespace
{
// Each test gets its own EnemyWorld, which owns the entity list that every enemy and shot made
// here joins; tests that loop over rows call ClearLevel so no enemy or shot carries over into the
// next row.
class EnemyDamage : public testing::Test
{
  protected:
    // An enemy at (100, 100), 20 x 20, well inside the default view.
    Enemy *Foe(int32_t health) { return world.AddEnemy(100, 100, 20, 20, health); }
    // The shot's box, from (105, 105) to (110, 110), lies inside the foe made by Foe, so every
    // shot from here is hit-tested against that foe on its next Update. The damage argument is a
    // table value, not the health it costs.
    RootProjectile *ShotAtFoe(int32_t damage, bool piercing = false)
    {
        return world.AddShot(105, 105, 110, 110, damage, piercing);
    }

    EnemyWorld world;
};
} // namespace

// The rows trace the three rules of DamageFromValue: a negative value gives 0, values 0 to 31 are
// looked up in the enemy's table, and 32 or more come back unchanged, so 200 gives 200.
TEST_F(EnemyDamage, TheTableMapsClassesAndValuesFrom32OnAreTakenAsTheyAre)
{
    Enemy enemy("Table");
    struct Case
    {
        int32_t value, damage;
    } cases[] = {{-5, 0}, {-1, 0}, {0, 1},  {1, 2},  {2, 3},  {3, 3},   {4, 3},   {5, 2},
                 {18, 3}, {19, 2}, {20, 3}, {21, 1}, {31, 1}, {32, 32}, {33, 33}, {200, 200}};
    for (const Case &c : cases)
        EXPECT_EQ(enemy.DamageFromValue(c.value), c.damage) << c.value;
    // SetDamageTakenFrom rewrites one table entry. Index 32 is past the table, so
    // DamageFromValue(32) still falls to the pass-through rule and returns 32.
    enemy.SetDamageTakenFrom(0, 7);
    enemy.SetDamageTakenFrom(32, 9); // outside the table: ignored
    EXPECT_EQ(enemy.DamageFromValue(0), 7);
    EXPECT_EQ(enemy.DamageFromValue(32), 32);
}

// The rows trace the rule. A hit that leaves health above 0, or deals no damage, uses the shot up.
// A fatal hit lets it fly on unless it dealt only 1. Health may go below 0: 3 damage at health 2
// leaves -1.
TEST_F(EnemyDamage, AShotThatWouldKillFliesOnUnlessItIsWeak)
{
    struct Case
    {
        const char *what;
        int32_t value;
        bool piercing;
        int32_t health;
        bool usedUp;
        int32_t healthAfter;
    } cases[] = {
        {"class 0 at health 1: kills and is used up", 0, false, 1, true, 0},
        {"charged class 2 at health 2: passes through and kills", 2, true, 2, false, -1},
        {"charged class 2 at health 5: used up, 2 left", 2, true, 5, true, 2},
        {"class 1 (2 damage) at health 2: passes through and kills", 1, false, 2, false, 0},
        {"class 1 at health 3: used up", 1, false, 3, true, 1},
        {"negative damage: used up, no harm", -3, false, 4, true, 4},
    };
    for (const Case &c : cases)
    {
        Enemy *enemy = Foe(c.health);
        // With death disallowed the enemy stays in place, so its health after a fatal hit can
        // still be read.
        enemy->SetAllowDeath(false);
        RootProjectile *shot = ShotAtFoe(c.value, c.piercing);
        enemy->Update();
        EXPECT_EQ(shot->GetDestruct(), c.usedUp) << c.what;
        EXPECT_EQ(enemy->GetHealth(), c.healthAfter) << c.what;
        // Clearing between rows keeps this row's shot from hitting the next row's foe.
        world.Entities().ClearLevel();
    }
}

// Both shots overlap the foe in one Update. Class 0 would cost 1 and class 3 costs 3, but only the
// larger is taken. Health goes from 10 to 7, not 6, and the weaker shot records 0 dealt yet is
// still used up.
TEST_F(EnemyDamage, TwoShotsInOneTickCostOnlyTheLargerDamageOnce)
{
    Enemy *enemy = Foe(10);
    RootProjectile *weak = ShotAtFoe(0);
    RootProjectile *strong = ShotAtFoe(3); // class 3: 3 damage
    enemy->Update();
    EXPECT_EQ(enemy->GetHealth(), 7);
    EXPECT_EQ(enemy->GetDamageThisTick(), 3);
    EXPECT_EQ(strong->GetDealtDamage(), 3);
    EXPECT_EQ(weak->GetDealtDamage(), 0);
    EXPECT_TRUE(weak->GetDestruct());
    EXPECT_TRUE(strong->GetDestruct());
}

TEST_F(EnemyDamage, IgnoringDamageOrStandingOffScreenTakesNone)
{
    Enemy *ignoring = Foe(5);
    ignoring->SetIgnoreDamage(true);
    ShotAtFoe(0);
    ignoring->Update();
    EXPECT_EQ(ignoring->GetHealth(), 5);

    // Off the view (but within the despawn margin): nothing is evaluated.
    Enemy *away = world.AddEnemy(500, 100, 20, 20, 5, "Away");
    RootProjectile *shot = world.AddShot(505, 105, 510, 110, 0);
    away->Update();
    EXPECT_EQ(away->GetHealth(), 5);
    EXPECT_FALSE(shot->GetDestruct());
}

// The first hit takes health from 10 to 9, plays "Hurt" and starts 30 ticks of invincibility. Each
// of the next 29 hits is cancelled and plays "Clink" instead, so 1 + 29 = 30 sounds are played.
TEST_F(EnemyDamage, InvincibilityCancelsHitsPlaysItsSoundAndBlinksThreeOnThreeOff)
{
    Enemy *enemy = Foe(10);
    enemy->SetInvincibleMaxTime(30);
    enemy->SetDamageSound("Hurt");
    enemy->SetInvincibleSound("Clink");
    ShotAtFoe(0);
    enemy->Update();
    EXPECT_EQ(enemy->GetHealth(), 9);
    EXPECT_EQ(world.played, std::vector<std::string>{"Hurt"});
    EXPECT_TRUE(enemy->Appearance().GetFlash());

    // One sample per tick, '#' while flashing. The first hit's tick already flashed, so the string
    // opens with the last two ticks of that first three-tick run.
    std::string blink;
    for (int tick = 0; tick < 29; tick++)
    {
        ShotAtFoe(0);
        enemy->Update();
        blink += enemy->Appearance().GetFlash() ? '#' : '.';
    }
    EXPECT_EQ(enemy->GetHealth(), 9);
    EXPECT_EQ(world.played.size(), 30u);
    EXPECT_EQ(std::count(world.played.begin(), world.played.end(), "Clink"), 29);
    EXPECT_EQ(blink, "##...###...###...###...###...");

    // The 31st update: the timer ran out and the hit lands again.
    ShotAtFoe(0);
    enemy->Update();
    EXPECT_EQ(enemy->GetHealth(), 8);
    EXPECT_EQ(world.played.back(), "Hurt");
}

// This flag differs from the invincibility timer: no health is lost, no damage is recorded for the
// tick, no sound plays, and the hit reaction never runs, so the Lua global hits stays nil.
TEST_F(EnemyDamage, TheInvincibleFlagKeepsHealthAndSkipsSoundAndHitReaction)
{
    Enemy *enemy = Foe(4);
    enemy->Health().SetInvincible(true);
    enemy->SetDamageSound("Hurt");
    enemy->SetHitReactionScript(world.WriteScript("Hit.lua", "hits = (hits or 0) + 1").c_str());
    ShotAtFoe(2);
    enemy->Update();
    EXPECT_EQ(enemy->GetHealth(), 4);
    EXPECT_FALSE(enemy->Health().WasDamagedThisTick());
    EXPECT_TRUE(world.played.empty());
    EXPECT_EQ(world.Eval("hits"), "nil");
}

// The script's Enemy_GetProperty('Name') returns "Foe", which requires the enemy to be the
// library's active object while the reaction runs. Afterwards the active object is back to null.
TEST_F(EnemyDamage, TheHitReactionRunsWithTheEnemyActive)
{
    Enemy *enemy = Foe(4);
    enemy->SetHitReactionScript(world.WriteScript("Hit.lua", "hitName = Enemy_GetProperty('Name')").c_str());
    ShotAtFoe(0);
    enemy->Update();
    EXPECT_EQ(world.Eval("hitName"), "Foe");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
}

// Three health against 10 damage would be fatal, so health becomes 1 and the second wind is spent.
// The next blow of 1 reaches 0 as usual, and a blow of 0 does not count as damage this tick.
TEST(EnemyHealthRules, SecondWindTurnsTheFirstFatalBlowIntoOnePointOnce)
{
    EnemyHealth health;
    health.SetHealth(3);
    health.SetSecondWind(true);
    health.ApplyDamage(10);
    EXPECT_EQ(health.GetHealth(), 1);
    EXPECT_FALSE(health.HasSecondWind());
    health.ApplyDamage(1);
    EXPECT_EQ(health.GetHealth(), 0);
    health.ApplyDamage(0);
    EXPECT_FALSE(health.WasDamagedThisTick());
}

TEST_F(EnemyDamage, DeathRunsTheDestructionScriptAndStartsTheSpawnPointTimer)
{
    auto *point = new EnemySpawnTrigger();
    world.spawns.AddSpawnPoint(point);
    Enemy *enemy = Foe(1);
    enemy->SetSpawnPointID(point->GetID());
    enemy->SetDestructionScript(world.WriteScript("Boom.lua", "boomName = Enemy_GetProperty('Name')").c_str());
    RootProjectile *contact = enemy->ContactProjectile();
    ASSERT_NE(contact, nullptr);
    ShotAtFoe(0);
    world.Entities().Update();
    EXPECT_EQ(world.Eval("boomName"), "Foe");
    // The second argument is the value returned when RespawnTimer is unset. Reading 240 shows that
    // death wrote the timer.
    EXPECT_EQ(point->GetFloat("RespawnTimer", 0.0f), 240.0f);
    EXPECT_FALSE(world.Alive(enemy));
    EXPECT_TRUE(contact->GetDestruct());
    // The contact box was registered before its enemy: it goes in the next pass.
    world.Entities().Update();
    EXPECT_FALSE(world.Alive(contact));
}

// Enemy_SelfDestruct acts on the active object, so each enemy is activated before the call; an
// empty log means no error. The stubborn enemy drops to 0 health but stays, while the mortal one
// is removed and its script runs once.
TEST_F(EnemyDamage, SelfDestructKillsOnlyWhenDeathIsAllowed)
{
    Enemy *stubborn = Foe(3);
    stubborn->SetAllowDeath(false);
    Enemy *mortal = world.AddEnemy(200, 100, 20, 20, 3, "Mortal");
    mortal->SetDestructionScript(world.WriteScript("Boom.lua", "booms = (booms or 0) + 1").c_str());
    for (Enemy *enemy : {stubborn, mortal})
    {
        world.Activate(enemy);
        EXPECT_EQ(world.Run("Enemy_SelfDestruct()"), "");
    }
    world.Activate(nullptr);
    world.Entities().Update();
    EXPECT_TRUE(world.Alive(stubborn));
    EXPECT_EQ(stubborn->GetHealth(), 0);
    EXPECT_FALSE(world.Alive(mortal));
    EXPECT_EQ(world.Eval("booms"), "1");
}

// Two passes are needed because the contact box goes one pass after its enemy. Neither the
// destruction script nor the respawn timer runs, so booms stays nil and the fallback of -1 comes
// back.
TEST_F(EnemyDamage, KillAllRemovesEnemiesWithoutDestructionScriptsOrTimers)
{
    auto *point = new EnemySpawnTrigger();
    world.spawns.AddSpawnPoint(point);
    Enemy *enemy = Foe(1);
    enemy->SetSpawnPointID(point->GetID());
    enemy->SetDestructionScript(world.WriteScript("Boom.lua", "booms = 1").c_str());
    RootProjectile *contact = enemy->ContactProjectile();
    EXPECT_EQ(world.Run("Enemy_KillAllEnemies()"), "");
    world.Entities().Update();
    world.Entities().Update();
    EXPECT_FALSE(world.Alive(enemy));
    EXPECT_FALSE(world.Alive(contact));
    EXPECT_EQ(world.Eval("booms"), "nil");
    EXPECT_EQ(point->GetFloat("RespawnTimer", -1.0f), -1.0f);
}

// An enemy stays only while its box is strictly inside the view grown by 125 on every side, from
// (-125, -125) to (605, 485). At y -145 the bottom edge is at -125, and at y 485 the top edge is
// at 485, so both are removed. Despawning never runs the destruction script.
TEST_F(EnemyDamage, LeavingTheViewByMoreThan125PixelsRemovesItSilently)
{
    // The view is (0, 0) - (480, 360). The box is 20 x 20.
    struct Case
    {
        float x, y;
        bool stays;
    } cases[] = {
        {-144, 100, true},  // right edge at -124
        {-145, 100, false}, // right edge at -125: not strictly inside
        {604, 100, true},   // left edge at 604 < 605
        {605, 100, false},  {100, -145, false}, {100, -144, true}, {100, 484, true}, {100, 485, false},
    };
    for (const Case &c : cases)
    {
        Enemy *enemy = world.AddEnemy(c.x, c.y, 20, 20, 1);
        enemy->SetDestructionScript(world.WriteScript("Boom.lua", "booms = 1").c_str());
        world.Entities().Update();
        EXPECT_EQ(world.Alive(enemy), c.stays) << c.x << ", " << c.y;
        world.Entities().ClearLevel();
    }
    EXPECT_EQ(world.Eval("booms"), "nil");

    Enemy *kept = world.AddEnemy(2000, 2000, 20, 20, 1);
    // This keeps even an enemy at (2000, 2000), far past the margin.
    kept->SetDoNotDespawnOffScreen();
    world.Entities().Update();
    EXPECT_TRUE(world.Alive(kept));
}

// With a wait of 3, the first two Updates skip the logic script while the timer is still above 0,
// and the third runs it once.
TEST_F(EnemyDamage, TheWaitTimerSkipsUpdatesAndHidesTheEnemy)
{
    Enemy *enemy = Foe(1);
    enemy->SetWaitTime(3);
    enemy->Update();
    EXPECT_EQ(world.LogicRuns(), 0);
    enemy->Update();
    EXPECT_EQ(world.LogicRuns(), 0);
    EXPECT_GT(enemy->GetWaitTimer(), 0);
    enemy->Update();
    EXPECT_EQ(world.LogicRuns(), 1);
}

// Without a logic script, the overlapping shot costs nothing, and an enemy moved to x 3000
// survives the list's pass.
TEST_F(EnemyDamage, WithoutALogicScriptItNeitherTakesDamageNorDespawns)
{
    Enemy *enemy = Foe(1);
    enemy->SetLogicScript(nullptr);
    ShotAtFoe(0);
    enemy->SetPositionAutoCenter(100, 100, 0);
    enemy->Update();
    EXPECT_EQ(enemy->GetHealth(), 1);
    enemy->SetPositionAutoCenter(3000, 100, 0);
    world.Entities().Update();
    EXPECT_TRUE(world.Alive(enemy));
}

TEST_F(EnemyDamage, TheContactProjectileFollowsTheEnemyAndTellsItOfHits)
{
    Enemy *enemy = Foe(1);
    world.Activate(enemy);
    // The second call, with -1, leaves the damage at 3, so a negative contact damage is not
    // stored.
    EXPECT_EQ(world.Run("Enemy_SetProperty('ContactDamage', 3)\nEnemy_SetProperty('ContactDamage', -1)"), "");
    world.Activate(nullptr);
    RootProjectile *contact = enemy->ContactProjectile();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->GetDamage(), 3);
    EXPECT_EQ(contact->GetTargetFlags(), ProjectileTarget::kPlayer);
    EXPECT_TRUE(contact->IsKeptOnScreenExit());
    EXPECT_TRUE(contact->IsImmuneToInterception());
    // The contact projectile's name is "PROJ|", then the enemy's name, "|" and the projectile's
    // own ID.
    EXPECT_EQ(world.Entities().FindByName(("PROJ|Foe|" + std::to_string(contact->GetID())).c_str()), contact);

    enemy->SetPositionAutoCenter(150, 120, 0);
    // Update copies the enemy's box onto the contact projectile: 150 to 170 by 120 to 140, keeping
    // the 20 x 20 size.
    enemy->Update();
    EXPECT_EQ(contact->Box().left, 150);
    EXPECT_EQ(contact->Box().top, 120);
    EXPECT_EQ(contact->Box().right, 170);
    EXPECT_EQ(contact->Box().bottom, 140);

    // A hit reported by the contact projectile marks the enemy as having hit the player, but only
    // until EndTick clears the mark.
    contact->NotifyOwner();
    EXPECT_TRUE(enemy->GetHitPlayer());
    enemy->EndTick();
    EXPECT_FALSE(enemy->GetHitPlayer());

    // Once the bounding box no longer serves as hitbox, the contact projectile targets nothing.
    enemy->SetUseBoundingBoxAsHitbox(false);
    EXPECT_EQ(contact->GetTargetFlags(), ProjectileTarget::kNone);
}

TEST_F(EnemyDamage, AnOverrideShowsItsFrameWithoutAdvancingThatTick)
{
    Enemy *enemy = Foe(1);
    enemy->Appearance().AllocateSlots(2);
    // The override's tick shows animation 1 facing left with the tick count left at 0. Only the
    // following Update advances the count, to 1.
    enemy->OverrideAppearance(1, 0, 1);
    enemy->Update();
    EXPECT_EQ(enemy->Appearance().GetAnimationIndex(), 1);
    EXPECT_EQ(enemy->Appearance().GetAnimTicks(), 0);
    EXPECT_EQ(enemy->Appearance().GetFacing(), Facing::kLeft);
    enemy->Update();
    EXPECT_EQ(enemy->Appearance().GetAnimTicks(), 1);
}
