// Spawn points: the preset table, the records of a level archive, the four strips
// around the view that decide when an enemy appears, and respawning.
#include "EnemyTestSupport.h"
#include "world/MapManager.h"

#include <climits>
#include <cstring>
#include <gmock/gmock.h>
#include <vector>

namespace
{
class SpawnPoints : public testing::Test
{
  protected:
    SpawnPoints()
    {
        constructor = world.WriteScript("Foe.lua", "constructed = (constructed or 0) + 1\n"
                                                   "Enemy_SetProperty('BoundingBoxSize', 10, 10)\n"
                                                   "Enemy_SetProperty('PathToLogicScript', '" +
                                                       world.logic + "')");
    }

    // A hand-made spawn point for "Foe" with a 10 x 10 box at (x, y), built by the
    // fixture's constructor unless another is given.
    EnemySpawnTrigger *Point(float x, float y, float canRespawn = 1.0f, const std::string *script = nullptr)
    {
        auto *point = new EnemySpawnTrigger();
        point->GetDataList()->AddText("EnemyName", "Foe", true);
        point->GetDataList()->AddText("PathToConstructorScript", (script ? *script : constructor).c_str(), true);
        point->SetFloat("SpawnPositionX", x);
        point->SetFloat("SpawnPositionY", y);
        point->SetFloat("CanRespawn", canRespawn);
        point->SetTriggerBox(x, y, x + 10, y + 10);
        world.spawns.AddSpawnPoint(point);
        return point;
    }

    static ViewRect View(float left, float top) { return ViewRect{left, top, left + 480, top + 360}; }

    Enemy *Spawned() { return dynamic_cast<Enemy *>(world.Entities().FindByName("Foe")); }

    EnemyWorld world;
    std::string constructor;
};
} // namespace

TEST(SpawnPresets, ThirtyInTheirOrderWithTheOddDirectories)
{
    const auto presets = SpawnManager::Presets();
    ASSERT_EQ(presets.size(), 30u);
    EXPECT_STREQ(presets[0].presetName, "AnglerPony");
    EXPECT_STREQ(presets[29].presetName, "EquiTerra");
    const EnemyPreset *flamingo = SpawnManager::FindPreset("Flamingo");
    ASSERT_NE(flamingo, nullptr);
    EXPECT_STREQ(flamingo->constructorScript, "Data/Scripts/Enemies/FlamingoBot/CConstructor.lua");
    EXPECT_EQ(flamingo->boxWidth, 45);
    EXPECT_EQ(flamingo->boxHeight, 90);
    EXPECT_STREQ(SpawnManager::FindPreset("StalactiteBaseB")->constructorScript,
                 "Data/Scripts/Enemies/StalactiteBases/StalactiteBaseB/CConstructor.lua");
    EXPECT_EQ(SpawnManager::FindPreset("flamingo"), nullptr);
}

TEST(SpawnPresets, RecordNamesCountInTwoCharactersFromZero)
{
    struct Case
    {
        int32_t index;
        const char *name;
    } cases[] = {
        {0, "AutoSpawn00"}, {7, "AutoSpawn07"}, {10, "AutoSpawn10"}, {99, "AutoSpawn99"}, {100, "AutoSpawn:0"}};
    for (const Case &c : cases)
    {
        char name[12];
        MakeAutoSpawnName(c.index, name);
        EXPECT_STREQ(name, c.name);
    }
}

TEST_F(SpawnPoints, RecordsBecomePointsAndUnknownPresetsAreReported)
{
    SpawnRecord records[3] = {};
    std::strcpy(records[0].name, "Tick");
    records[0].x = 40;
    records[0].y = 50;
    std::strcpy(records[1].name, "NoSuchFoe");
    std::memset(records[2].name, 'A', sizeof(records[2].name)); // no terminator
    testing::internal::CaptureStderr();
    world.spawns.LoadSpawnRecords(3, records);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "SpawnManager: Error processing NoSuchFoe to AutoSpawn01\n"
                                                      "SpawnManager: Error processing " +
                                                          std::string(32, 'A') + " to AutoSpawn02\n");
    ASSERT_EQ(world.spawns.GetSpawnPointCount(), 1);
    EnemySpawnTrigger *point = world.spawns.GetSpawnPointAt(0);
    EXPECT_STREQ(point->GetText("EnemyName"), "AutoSpawn00");
    EXPECT_STREQ(point->GetText("PathToConstructorScript"), "Data/Scripts/Enemies/Tick/CConstructor.lua");
    EXPECT_EQ(point->GetFloat("CanRespawn", 0), 1.0f);
    EXPECT_EQ(point->GetTriggerRight(), 71);
    EXPECT_EQ(point->GetTriggerBottom(), 75);
    world.spawns.LoadSpawnRecords(-1, records);
    EXPECT_EQ(world.spawns.GetSpawnPointCount(), 1);
}

// A count beyond any real level is a corrupt archive: its every tick would stall.
TEST_F(SpawnPoints, MoreRecordsThanTheLimitAreRefusedWholeWithAMessage)
{
    std::vector<SpawnRecord> records(SpawnManager::kMaxSpawnRecords + 1);
    for (SpawnRecord &record : records)
        std::strcpy(record.name, "Tick");
    testing::internal::CaptureStderr();
    world.spawns.LoadSpawnRecords(static_cast<int32_t>(records.size()), records.data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SpawnManager: Error, 65537 spawn records are above the limit of 65536; none were loaded.\n");
    EXPECT_EQ(world.spawns.GetSpawnPointCount(), 0);
}

// A record may hold any integer: its point stays within the world's coordinates,
// and the view test on it stays exact.
TEST_F(SpawnPoints, RecordPositionsAtTheIntegerEdgesAreClampedToTheCoordinateLimit)
{
    SpawnRecord records[2] = {};
    std::strcpy(records[0].name, "Tick");
    records[0].x = INT32_MAX;
    records[0].y = INT32_MIN;
    std::strcpy(records[1].name, "Tick");
    records[1].x = INT32_MIN;
    records[1].y = INT32_MAX;
    world.spawns.LoadSpawnRecords(2, records);
    ASSERT_EQ(world.spawns.GetSpawnPointCount(), 2);
    EnemySpawnTrigger *first = world.spawns.GetSpawnPointAt(0), *second = world.spawns.GetSpawnPointAt(1);
    EXPECT_EQ(first->GetTriggerLeft(), 16777216.0f);
    EXPECT_EQ(first->GetTriggerTop(), -16777216.0f);
    EXPECT_EQ(second->GetFloat("SpawnPositionX", 0), -16777216.0f);
    EXPECT_EQ(second->GetFloat("SpawnPositionY", 0), 16777216.0f);
    // Reached by a view at the far right edge: the left strip's outer line crosses it.
    EXPECT_TRUE(first->ShouldSpawn(View(16777216.0f + 30.0f, -16777216.0f)));
}

// Spawning runs the constructor outside the entities' update pass, where anything
// the script removes is destroyed at once: the enemy is found again, not assumed.
TEST_F(SpawnPoints, AConstructorThatDestroysItsEnemyLeavesNothingToPlace)
{
    lua_register(world.State(), "TestClearLevel",
                 [](lua_State *)
                 {
                     Global().rEntityManager->ClearLevel();
                     return 0;
                 });
    const std::string clearing = world.WriteScript("Vanish.lua", "TestClearLevel()");
    EnemySpawnTrigger *point = Point(200, 100, 1.0f, &clearing);
    point->Spawn();
    EXPECT_EQ(Spawned(), nullptr);
    EXPECT_EQ(point->GetFloat("HasSpawned", 0), 1.0f);
}

TEST_F(SpawnPoints, APointInsideTheViewWaitsForAStripsOuterLineToCrossIt)
{
    EnemySpawnTrigger *point = Point(200, 100);
    // Inside the view: nothing, however long.
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(point->ShouldSpawn(View(0, 0)));
    // The view moves right so that the point enters the left strip (L - 30 .. L - 10)
    // from inside: near, its outer line still left of the box, no spawn.
    EXPECT_FALSE(point->ShouldSpawn(View(215, 0))); // strip 185..205 overlaps 200..210
    EXPECT_EQ(point->GetFloat("IsActivated", -1), 1.0f);
    // Further on the outer line crosses it, but this approach came from inside.
    EXPECT_FALSE(point->ShouldSpawn(View(235, 0)));
    // Away from every strip: deactivated.
    EXPECT_FALSE(point->ShouldSpawn(View(600, 0)));
    EXPECT_EQ(point->GetFloat("IsActivated", -1), 0.0f);
    // Approached from outside: the outer line L - 30 = 205 lies within 200..210.
    EXPECT_TRUE(point->ShouldSpawn(View(235, 0)));
    // Already activated on this approach.
    EXPECT_FALSE(point->ShouldSpawn(View(235, 0)));
}

TEST_F(SpawnPoints, EachStripsOuterLineCrossesOnItsOwnAxis)
{
    struct Case
    {
        const char *strip;
        float x, y;
        ViewRect view;
    } cases[] = {
        {"left", 200, 100, View(230, 0)},  // L - 30 = 200
        {"top", 100, 200, View(0, 230)},   // T - 30 = 200
        {"right", 505, 100, View(-5, 0)},  // R + 30 = 505
        {"bottom", 100, 385, View(0, -5)}, // B + 30 = 385
    };
    for (const Case &c : cases)
    {
        EnemySpawnTrigger *point = Point(c.x, c.y);
        EXPECT_TRUE(point->ShouldSpawn(c.view)) << c.strip;
        world.spawns.Clear();
    }
}

TEST_F(SpawnPoints, SpawningRunsTheConstructorThenPlacesTheEnemy)
{
    EnemySpawnTrigger *point = Point(200, 100);
    point->Spawn();
    Enemy *enemy = Spawned();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(world.Eval("constructed"), "1");
    EXPECT_EQ(enemy->Box().x, 200);
    EXPECT_EQ(enemy->Box().right, 210);
    EXPECT_EQ(enemy->GetSpawnPointID(), point->GetID());
    EXPECT_EQ(enemy->GetSpawnPointX(), 200);
    EXPECT_EQ(point->GetFloat("HasSpawned", 0), 1.0f);
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    // Alive: the condition says no even on a crossing.
    EXPECT_FALSE(point->ShouldSpawn(View(230, 0)));
}

// A constructor tells a hatched enemy from a placed one by its script arguments, so
// a spawn point must not hand it the arguments some other script ran with last.
TEST_F(SpawnPoints, TheConstructorRunsWithoutTheArgumentsOfTheLastScript)
{
    const std::string counting = world.WriteScript("Counting.lua", "arguments = LM_GetNumOfArgs()\n"
                                                                   "Enemy_SetProperty('BoundingBoxSize', 10, 10)");
    EnemySpawnTrigger *point = Point(200, 100, 1.0f, &counting);
    LuaManager &lua = *Global().rLuaManager;
    lua.SetArgumentCount(1);
    lua.AddArgumentString("Hatched");
    point->Spawn();
    ASSERT_NE(Spawned(), nullptr);
    EXPECT_EQ(world.Eval("arguments"), "0");
}

TEST_F(SpawnPoints, AfterDeathTheEnemyReturnsNoSoonerThan240TicksAndOnlyOnANewApproach)
{
    EnemySpawnTrigger *point = Point(200, 100);
    ASSERT_TRUE(point->ShouldSpawn(View(230, 0)));
    point->Spawn();
    world.spawns.StartRespawnTimer(point->GetID());
    world.Entities().ClearLevel();
    int ticks = 0;
    while (!point->ShouldSpawn(View(230, 0)) && ticks < 1000)
        ticks++;
    // Still activated from the first approach: the timer runs out, but it waits.
    EXPECT_EQ(ticks, 1000);
    EXPECT_LE(point->GetFloat("RespawnTimer", 1), 0.0f);
    EXPECT_FALSE(point->ShouldSpawn(View(900, 0)));
    EXPECT_TRUE(point->ShouldSpawn(View(230, 0)));

    // Timed from the death with the view kept away: 239 more ticks say no, the 240th may spawn.
    point->Spawn();
    world.spawns.StartRespawnTimer(point->GetID());
    world.Entities().ClearLevel();
    point->ShouldSpawn(View(900, 0));
    int waited = 1;
    while (!point->ShouldSpawn(View(230, 0)))
    {
        point->ShouldSpawn(View(900, 0));
        waited += 2;
        ASSERT_LT(waited, 1000);
    }
    EXPECT_GE(waited, 240);
}

TEST_F(SpawnPoints, WithoutRespawnTheEnemyComesOnlyOnce)
{
    EnemySpawnTrigger *point = Point(200, 100, 0.0f);
    point->Spawn();
    world.Entities().ClearLevel();
    point->Spawn();
    EXPECT_EQ(Spawned(), nullptr);
    EXPECT_EQ(world.Eval("constructed"), "1");
}

TEST_F(SpawnPoints, ScriptsAddPointsFromPresetsAndByHand)
{
    EXPECT_EQ(world.Run("SpawnManager_AddSpawnAuto('Tick', 'Ticker', 10, 20)"), "");
    EXPECT_EQ(world.Run("SpawnManager_AddSpawnAuto('Nope', 'Ticker', 10, 20)"),
              "SpawnManager_AddSpawnAuto:  Error, no preset Nope\n");
    ASSERT_EQ(world.spawns.GetSpawnPointCount(), 1);
    EXPECT_STREQ(world.spawns.GetSpawnPointAt(0)->GetText("EnemyName"), "Ticker");

    EXPECT_EQ(world.Run("SpawnManager_AddSpawn('EnemySpawnPoint')\n"
                        "DataList_SetData('EnemyName', 'S', 'Hand')\n"
                        "DL_PopActiveObject()"),
              "");
    ASSERT_EQ(world.spawns.GetSpawnPointCount(), 2);
    EXPECT_STREQ(world.spawns.GetSpawnPointAt(1)->GetText("EnemyName"), "Hand");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);

    EXPECT_EQ(world.Run("SpawnManager_Clear()"), "");
    EXPECT_EQ(world.spawns.GetSpawnPointCount(), 0);
}

TEST_F(SpawnPoints, AConstructorThatClearsThePointsDoesNotPullTheGroundFromUnderTheSpawn)
{
    const std::string clearing = world.WriteScript("Clear.lua", "SpawnManager_Clear()");
    EnemySpawnTrigger *point = Point(200, 100);
    point->GetDataList()->AddText("PathToConstructorScript", clearing.c_str(), true);
    point->SetFloat("IsActivated", 0.0f);
    // Through the manager's update, with a camera-less view at the origin and the
    // point on the left strip's outer line.
    point->SetTriggerBox(-30, 100, -20, 110);
    world.spawns.Update();
    EXPECT_EQ(world.spawns.GetSpawnPointCount(), 0);
    EXPECT_NE(Spawned(), nullptr);
}
