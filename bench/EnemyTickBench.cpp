// The in-level tick with a crowd: 50 enemies of the six scripted kinds, running
// the game's own constructor and logic scripts, their spawn points, and 100
// projectiles (the heroine's shots and enemy shots lying in the floor, where every
// overlap query runs and none hits), through the entity manager's update, the
// spawn points' update and the end-of-tick pass. Goal: under 1 ms per tick.
#include "core/GlobalState.h"
#include "core/NamedList.h"
#include "core/OptionsManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHealth.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "platform/ControlManager.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "world/LineartLevel.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kWidth = 480, kHeight = 360, kFloorY = 300;

// Every animation the enemy scripts name, one frame each, as the game registers them.
void RegisterEnemyAnimations(DataLibrary &library, std::vector<std::unique_ptr<Bitmap>> &frames)
{
    const char *names[] = {"Wasp/Fly",        "Wasp/Shoot",      "Wasp/Sting",        "Tick/Walk",
                           "Buzzshot/Hover",  "Buzzshot/Launch", "Butterfly/Flutter", "DrillJumper/Crouch",
                           "DrillJumper/Hop", "Sentinel/Watch",  "Sentinel/Fire",     "Sentinel/Bolt"};
    for (const char *name : names)
    {
        const std::string path = std::string("Root/Animations/Enemies/") + name;
        auto *animation = new TindleAnimation();
        animation->SetFrameCount(1);
        animation->SetFrame(0, frames.emplace_back(std::make_unique<Bitmap>()).get());
        library.AddPath(path.c_str());
        library.RegisterObject(path.c_str(), animation);
    }
}

void BM_InLevelTickWithEnemies(benchmark::State &state)
{
    // The enemy scripts name their files relative to the game's data directory.
    const std::filesystem::path savedDirectory = std::filesystem::current_path();
    std::filesystem::current_path(ZX_SOURCE_DATA_DIR);
    GlobalState &g = Global();
    auto options = std::make_unique<OptionsManager>();
    auto library = std::make_unique<DataLibrary>();
    auto directories = std::make_unique<NamedList>(true);
    auto controls = std::make_unique<ControlManager>();
    auto lua = std::make_unique<LuaManager>();
    g.rOptionsManager = options.get();
    g.rDataLibrary = library.get();
    g.rDirectoryStack = directories.get();
    g.rControlManager = controls.get();
    g.rLuaManager = lua.get();
    RegisterAllScriptFamilies(lua->GetState());
    std::vector<std::unique_ptr<Bitmap>> frames;
    RegisterEnemyAnimations(*library, frames);

    // One view of level, walled, with a floor.
    std::vector<uint8_t> solid(static_cast<size_t>(kWidth) * kHeight, 0);
    for (int32_t y = 0; y < kHeight; y++)
        for (int32_t x = 0; x < kWidth; x++)
            solid[static_cast<size_t>(y) * kWidth + x] = y >= kFloorY || x < 8 || x >= kWidth - 8;
    auto level = std::make_unique<LineartLevel>(1, 1, kWidth, kHeight);
    level->SetSolidPixels(kWidth, kHeight, solid);
    MapManager map;
    map.SetLevel(std::move(level));
    g.rMapManager = &map;

    auto entities = std::make_unique<EntityManager>();
    g.rEntityManager = entities.get();
    auto spawns = std::make_unique<SpawnManager>();
    SetSpawnManager(spawns.get());
    PlayerPony &pella = *entities->GetPlayer();
    pella.SetPositionAutoCenter(20, kFloorY - 52, 0.0f);

    // 50 spawn points of the six kinds, each spawned at once and made tough.
    const char *kinds[] = {"Wasp", "Tick", "Buzzshot", "Butterfly", "DrillJumper", "Sentinel"};
    std::vector<SpawnRecord> records(50);
    for (int32_t i = 0; i < 50; i++)
    {
        SpawnRecord &record = records[i];
        std::snprintf(record.name, sizeof record.name, "%s", kinds[i % 6]);
        const bool grounded = i % 6 == 1 || i % 6 == 4 || i % 6 == 5;
        record.x = 60 + (i % 10) * 38;
        record.y = grounded ? kFloorY - 40 : 30 + (i / 10) * 40;
    }
    spawns->LoadSpawnRecords(static_cast<int32_t>(records.size()), records.data());
    for (int32_t i = 0; i < spawns->GetSpawnPointCount(); i++)
    {
        EnemySpawnTrigger *point = spawns->GetSpawnPointAt(i);
        point->Spawn();
        if (auto *enemy = dynamic_cast<Enemy *>(entities->FindByName(point->GetName())))
        {
            enemy->Health().SetHealth(1000000);
            enemy->SetDoNotDespawnOffScreen();
        }
    }
    for (int32_t i = 0; i < 100; i++)
    {
        auto *shot = new RootProjectile();
        const float x = 10.0f + static_cast<float>(i % 25) * 18.0f,
                    y = kFloorY + 8.0f + static_cast<float>(i / 25) * 10.0f;
        shot->SetBoxOffsets(0, 0, 8, 8);
        shot->SetPosition(x, y);
        shot->SetTargetFlags(i % 2 == 0 ? ProjectileTarget::kEnemies : ProjectileTarget::kPlayer);
        shot->SetDamage(0);
        shot->SetKeepOnScreenExit(true);
        entities->RegisterProjectile("Shot", shot);
    }
    for (auto _ : state)
    {
        pella.SetHealth(pella.GetMaxHealth());
        entities->Update();
        spawns->Update();
        entities->EndTick();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entities"] = static_cast<double>(entities->GetEntityCount());

    entities.reset();
    g.rEntityManager = nullptr;
    SetSpawnManager(nullptr);
    spawns.reset();
    g.rMapManager = nullptr;
    g.rLuaManager = nullptr;
    lua.reset();
    g.rControlManager = nullptr;
    g.rDirectoryStack = nullptr;
    g.rDataLibrary = nullptr;
    library.reset();
    g.rOptionsManager = nullptr;
    std::filesystem::current_path(savedDirectory);
}
} // namespace

BENCHMARK(BM_InLevelTickWithEnemies)->Unit(benchmark::kMicrosecond);
