// Spawn faults a modder makes reach the screen beside their log lines: an unknown
// preset in the level's records or in a script's call, and a spawn point whose
// constructor script is missing, named by the spawn point that asked.
#include "EnemyTestSupport.h"
#include "core/ScreenNotices.h"
#include "world/MapManager.h"

#include <cstring>
#include <gmock/gmock.h>

using testing::HasSubstr;

// The level's records hold a known preset at index 0 and an unknown one at index 1, which is named
// AutoSpawn01 because record names count from zero; a script then asks for a misspelled preset, so
// exactly two notices are expected, the record's first.
TEST(SpawnErrorsOnScreen, UnknownPresetsOfRecordsAndScriptsAreShown)
{
    EnemyWorld world;
    // The notices are shared beyond one world, so they are emptied before the test and again at
    // its end, leaving no lines for the next test to count.
    ScreenNotices().Clear();
    SpawnRecord records[2] = {};
    std::strcpy(records[0].name, "Tick");
    std::strcpy(records[1].name, "HoppingSlime");
    // Capture spans both the record load and the script run, so both log lines are checked in the
    // one captured text.
    testing::internal::CaptureStderr();
    world.spawns.LoadSpawnRecords(2, records);
    const std::string script = world.WriteScript("Place.lua", "SpawnManager_AddSpawnAuto('HopingSlime', 'S', 1, 2)\n");
    world.Lua().ExecuteFile(script.c_str());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("SpawnManager: Error processing HoppingSlime to AutoSpawn01\n"));
    EXPECT_THAT(log, HasSubstr("SpawnManager_AddSpawnAuto:  Error, no preset HopingSlime\n"));
    const auto &lines = ScreenNotices().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, NoticeKind::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("unknown preset HoppingSlime in spawn record AutoSpawn01"));
    // A script-made fault names the asker by the full path of the script that ran the call.
    EXPECT_THAT(lines[1].text, HasSubstr("unknown preset HopingSlime (asked by " + script + ")"));
    ScreenNotices().Clear();
}

// The constructor path points at no written file, so spawning cannot open it; the notice must
// carry both that path and the spawn point's own name.
TEST(SpawnErrorsOnScreen, AMissingConstructorNamesTheSpawnPoint)
{
    EnemyWorld world;
    ScreenNotices().Clear();
    auto *point = new EnemySpawnTrigger();
    point->SetName("SlimeSpawn");
    point->GetDataList()->AddText("EnemyName", "Slime", true);
    point->GetDataList()->AddText("PathToConstructorScript", "Data/Scripts/Enemies/Slime/CConstructor.lua", true);
    point->SetFloat("SpawnPositionX", 10.0f);
    point->SetFloat("SpawnPositionY", 20.0f);
    point->SetFloat("CanRespawn", 1.0f);
    world.spawns.AddSpawnPoint(point);
    testing::internal::CaptureStderr();
    point->Spawn();
    // The log text is thrown away here; only the screen line is checked.
    testing::internal::GetCapturedStderr();
    const auto &lines = ScreenNotices().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, HasSubstr("cannot open Data/Scripts/Enemies/Slime/CConstructor.lua"));
    EXPECT_THAT(lines[0].text, HasSubstr("(asked by spawn point SlimeSpawn)"));
    ScreenNotices().Clear();
}
