// Enemy kinds from data: presets defined by script beside the built-in thirty,
// named by a level's spawn records, and what a level load says about spawns that
// cannot work.
#include "LevelArchiveWorld.h"
#include "world/DefinedPresets.h"
#include "world/SpawnManager.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
// The test writes this file in the scratch directory so the level load finds it. The same text is
// then compared with the spawn point's stored constructor path.
constexpr const char *kSlimeConstructor = "Data/Scripts/Enemies/HoppingSlime/CConstructor.lua";

// Each test gets a level world plus its own SpawnManager, installed as the current one for the
// test's lifetime.
class DefinedPresetLevel : public testing::Test
{
  protected:
    // mSaved is initialised from GetSpawnManager() before the body installs spawns, and the
    // destructor puts it back. world and spawns are declared first, so both exist by then.
    DefinedPresetLevel() : mSaved(GetSpawnManager()) { SetSpawnManager(&spawns); }
    ~DefinedPresetLevel() override { SetSpawnManager(mSaved); }

    void WriteFile(const std::string &path, const std::string &text)
    {
        // std::ofstream does not create folders, so the parent folders are made first. A relative
        // path lands in the scratch directory because world has already changed the working
        // directory.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(path) << text;
    }

    // A flat two-chunk level whose records are the spawns given.
    void WriteSlimeLevel(const std::string &name, std::vector<std::tuple<std::string, int32_t, int32_t>> records)
    {
        TestLevelSpec spec;
        // With the default chunk size of 8, 8 columns give a level 64 pixels wide. The single
        // default row of 8 gives a height of 8.
        spec.columns = 8; // 64 x 8 pixels
        // Wide enough that every record lies inside: a record outside the level is refused.
        const std::string air(64, '.');
        // Seven rows of air over one solid row, each 64 characters, one per pixel column.
        spec.solidRows = {air, air, air, air, air, air, air, std::string(64, '#')};
        spec.spawns = std::move(records);
        world.WriteLevel(name, spec);
    }

    LevelArchiveWorld world;
    SpawnManager spawns;

  private:
    SpawnManager *mSaved;
};
} // namespace

// Each refused call prints exactly the one expected line. After all of them, nothing is defined
// and the built-in table is unchanged.
TEST_F(DefinedPresetLevel, RefusedDefinitionsSayWhyAndDefineNothing)
{
    // In Lua, 0/0 is NaN, which the box check refuses like 0. A call with three arguments fails
    // the argument-list check before any value is looked at.
    struct Case
    {
        const char *call;
        const char *message;
    } cases[] = {
        {"SpawnManager_DefinePreset('Tick', 'Mine.lua', 10, 10)",
         "SpawnManager_DefinePreset:  Error, Tick is one of the built-in presets and cannot be redefined\n"},
        {"SpawnManager_DefinePreset('', 'Mine.lua', 10, 10)",
         "SpawnManager_DefinePreset:  Error, a preset name has 1 to 31 characters\n"},
        {"SpawnManager_DefinePreset(string.rep('A', 32), 'Mine.lua', 10, 10)",
         "SpawnManager_DefinePreset:  Error, a preset name has 1 to 31 characters\n"},
        {"SpawnManager_DefinePreset('Mine', '', 10, 10)",
         "SpawnManager_DefinePreset:  Error, preset Mine needs a constructor script path of 1 to 255 characters\n"},
        {"SpawnManager_DefinePreset('Mine', 'Mine.lua', 0, 10)",
         "SpawnManager_DefinePreset:  Error, preset Mine needs a box of 1 to 4096 pixels each way\n"},
        {"SpawnManager_DefinePreset('Mine', 'Mine.lua', 10, 0/0)",
         "SpawnManager_DefinePreset:  Error, preset Mine needs a box of 1 to 4096 pixels each way\n"},
        {"SpawnManager_DefinePreset('Mine', 'Mine.lua', 10)",
         "SpawnManager_DefinePreset: Failed, invalid argument list\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(world.Run(c.call), c.message) << c.call;
    EXPECT_TRUE(DefinedPresets::All().empty());
    // Tick keeps its built-in constructor path and the table still holds 30 presets, so the
    // refused redefinition touched nothing.
    EXPECT_STREQ(SpawnManager::FindPreset("Tick")->constructorScript, "Data/Scripts/Enemies/Tick/CConstructor.lua");
    EXPECT_EQ(SpawnManager::Presets().size(), 30u);
}

TEST_F(DefinedPresetLevel, ADataDefinedKindSpawnsFromALevelsRecordAndRunsItsConstructor)
{
    // HoppingSlime is defined twice. The second call replaces the first, so one preset is left,
    // with kSlimeConstructor and a 24 x 16 box.
    WriteFile(DefinedPresets::kPresetScript, "SpawnManager_DefinePreset('HoppingSlime', 'Old.lua', 5, 5)\n"
                                             "SpawnManager_DefinePreset('HoppingSlime', '" +
                                                 std::string(kSlimeConstructor) + "', 24, 16)\n");
    // The global counts the constructor's runs, so the test can see that Spawn ran it exactly
    // once.
    WriteFile(kSlimeConstructor, "slimesBuilt = (slimesBuilt or 0) + 1\n"
                                 "Enemy_SetProperty('BoundingBoxSize', 24, 16)\n");
    testing::internal::CaptureStderr();
    DefinedPresets::RunPresetScript();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(DefinedPresets::All().size(), 1u) << "a redefinition replaces";

    // The records are a known preset, a near misspelling of it and a name close to nothing. Only
    // the misspelling gets a "did you mean" hint.
    WriteSlimeLevel("Slimes", {{"HoppingSlime", 20, 3}, {"HopingSlime", 5, 6}, {"Zzzzzz", 1, 1}});
    std::string err;
    ASSERT_TRUE(world.Load("Slimes", &err)) << err;
    // The misspelled record is index 1, hence the name AutoSpawn01 in the spawn manager's own
    // error line.
    EXPECT_THAT(err, HasSubstr("SpawnManager: Error processing HopingSlime to AutoSpawn01\n"));
    EXPECT_THAT(err, HasSubstr("Level Slimes: spawn record 1 at 5, 6 names the unknown preset \"HopingSlime\" "
                               "(did you mean \"HoppingSlime\"?)\n"));
    EXPECT_THAT(err, HasSubstr("Level Slimes: spawn record 2 at 1, 1 names the unknown preset \"Zzzzzz\"\n"));
    // No "does not exist" line appears, since the slime's constructor file was written.
    EXPECT_THAT(err, testing::Not(HasSubstr("does not exist")));

    // Only the known preset becomes a spawn point; the two unknown records add none.
    ASSERT_EQ(spawns.GetSpawnPointCount(), 1);
    EnemySpawnTrigger *point = spawns.GetSpawnPointAt(0);
    EXPECT_STREQ(point->GetText("PathToConstructorScript"), kSlimeConstructor);
    // Right = x + box width = 20 + 24 = 44; bottom = y + box height = 3 + 16 = 19.
    EXPECT_EQ(point->GetTriggerRight(), 44);
    EXPECT_EQ(point->GetTriggerBottom(), 19);
    point->Spawn();
    EXPECT_EQ(world.Eval("slimesBuilt"), "1");
    // The entity made by Spawn is found under the name AutoSpawn00, and its type code is then
    // checked.
    ASSERT_NE(Global().rEntityManager->FindByName("AutoSpawn00"), nullptr);
    EXPECT_EQ(Global().rEntityManager->FindByName("AutoSpawn00")->GetType(), 11);

    // Scripts name it too.
    EXPECT_EQ(world.Run("SpawnManager_AddSpawnAuto('HoppingSlime', 'Hopper', 60, 3)"), "");
    EXPECT_EQ(spawns.GetSpawnPointCount(), 2);
}

TEST_F(DefinedPresetLevel, ALoadNamesTheLevelOfSpawnPointsWhoseConstructorIsMissing)
{
    // Ghost's constructor file is never written, so the load's check finds it missing.
    world.Run("SpawnManager_DefinePreset('Ghost', 'Data/Scripts/Enemies/Ghost/CConstructor.lua', 8, 8)");
    // An empty file is enough for the existence check.
    WriteFile(kSlimeConstructor, "");
    world.Run("SpawnManager_DefinePreset('HoppingSlime', '" + std::string(kSlimeConstructor) + "', 8, 8)");
    // The records become AutoSpawn00 (Ghost) and AutoSpawn01 (HoppingSlime). Only the first is
    // reported.
    WriteSlimeLevel("Haunted", {{"Ghost", 20, 3}, {"HoppingSlime", 40, 3}});
    // The map script's own point, made by hand, is looked at too.
    world.WriteMapScript("Haunted", "SpawnManager_AddSpawn('EnemySpawnPoint')\n"
                                    "DataList_SetData('EnemyName', 'S', 'Wisp')\n"
                                    "DataList_SetData('PathToConstructorScript', 'S', 'Nowhere.lua')\n"
                                    "DL_PopActiveObject()\n");
    std::string err;
    ASSERT_TRUE(world.Load("Haunted", &err)) << err;
    EXPECT_THAT(err, HasSubstr("Level Haunted: spawn point AutoSpawn00 (enemy AutoSpawn00) names the constructor "
                               "script Data/Scripts/Enemies/Ghost/CConstructor.lua, which does not exist\n"));
    EXPECT_THAT(err, HasSubstr("Level Haunted: spawn point Unnamed Entity (enemy Wisp) names the constructor script "
                               "Nowhere.lua, which does not exist\n"));
    // The slime's point is not reported, since its constructor exists.
    EXPECT_THAT(err, testing::Not(HasSubstr("AutoSpawn01")));

    // A restart of the same level says it no more.
    ASSERT_TRUE(world.Load("Haunted", &err));
    EXPECT_THAT(err, testing::Not(HasSubstr("does not exist")));
}
