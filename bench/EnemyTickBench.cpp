// The in-level tick with a crowd: 50 scripted enemies flying looping patrols and
// 100 projectiles (the heroine's shots crossing them and enemy shots), through the
// entity manager's update and end-of-tick passes. Goal: under 1 ms per tick.
#include "core/GlobalState.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHealth.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace
{
void BM_InLevelTickWithEnemies(benchmark::State &state)
{
    GlobalState &g = Global();
    auto library = std::make_unique<DataLibrary>();
    auto lua = std::make_unique<LuaManager>();
    auto entities = std::make_unique<EntityManager>();
    g.rDataLibrary = library.get();
    g.rLuaManager = lua.get();
    g.rEntityManager = entities.get();
    RegisterAllScriptFamilies(lua->GetState());

    // A logic script of the usual size: read a property, look at the queue.
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("zx-bench-enemy-" + std::to_string(getpid()) + ".lua");
    std::ofstream(script) << "local x, y = Enemy_GetProperty('Position')\n"
                             "Enemy_PushPropertyAsActiveObject('AIMovementHandler')\n"
                             "local idle = AIMovementHandler_IsDoneMoving()\n"
                             "DL_PopActiveObject()\n";
    for (int32_t i = 0; i < 50; i++)
    {
        auto *enemy = new Enemy("Crowd");
        enemy->SetBoundingBoxSize(24, 24);
        const float x = 20.0f + static_cast<float>(i % 10) * 45.0f, y = 20.0f + static_cast<float>(i / 10) * 60.0f;
        enemy->SetPositionAutoCenter(x, y, 0.0f);
        enemy->Health().SetHealth(1000000);
        enemy->SetLogicScript(script.c_str());
        AIMovementHandler &movement = enemy->Movement();
        movement.SetLooping(true);
        for (float dx : {30.0f, 0.0f})
        {
            AIMovement *leg = movement.AddMovement(MovementKind::Air);
            leg->SetDestinationPosition(x + dx, y);
            leg->SetSpeed(1.0f, 0.0f);
        }
        entities->Register(enemy->GetName(), enemy);
    }
    for (int32_t i = 0; i < 100; i++)
    {
        auto *shot = new RootProjectile();
        // Between the rows of enemies: every query runs, and the crowd stays the same every tick.
        const float x = static_cast<float>(i % 20) * 24.0f, y = static_cast<float>(i / 20) * 60.0f + 50.0f;
        shot->SetBoxOffsets(0, 0, 8, 8);
        shot->SetPosition(x, y);
        shot->SetTargetFlags(i % 2 == 0 ? ProjectileTarget::kEnemies : ProjectileTarget::kPlayer);
        shot->SetDamage(1);
        shot->SetKeepOnScreenExit(true);
        entities->RegisterProjectile("Shot", shot);
    }
    for (auto _ : state)
    {
        entities->Update();
        entities->EndTick();
    }
    state.SetItemsProcessed(state.iterations());
    entities.reset();
    g.rEntityManager = nullptr;
    g.rLuaManager = nullptr;
    g.rDataLibrary = nullptr;
    std::filesystem::remove(script);
}
} // namespace

BENCHMARK(BM_InLevelTickWithEnemies)->Unit(benchmark::kMicrosecond);
