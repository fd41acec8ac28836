// A level with 20,000 spawn records, far more than any real level holds: turning
// the records into spawn points, one spawn-point tick (every point asks whether
// the view's edge reached it), and finding the last point by its identifier (what
// an enemy's death does). All of it must stay linear in the number of points.
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kRecords = 20000;

// Records along a long row below the level's first view, so none of them spawns.
std::vector<SpawnRecord> FarRecords()
{
    std::vector<SpawnRecord> records(kRecords);
    for (int32_t i = 0; i < kRecords; i++)
    {
        std::snprintf(records[i].name, sizeof records[i].name, "%s", i % 2 ? "Wasp" : "Tick");
        records[i].x = 100 * i;
        records[i].y = 5000;
    }
    return records;
}

// Installs an entity manager (the points ask it whether their enemy lives) for the
// benchmark's lifetime.
struct SpawnWorld
{
    SpawnWorld()
    {
        Global().rEntityManager = &entities;
        SetSpawnManager(&spawns);
    }
    ~SpawnWorld()
    {
        SetSpawnManager(nullptr);
        Global().rEntityManager = nullptr;
    }
    EntityManager entities;
    SpawnManager spawns;
};

void BM_SpawnRecordsLoad(benchmark::State &state)
{
    SpawnWorld world;
    const std::vector<SpawnRecord> records = FarRecords();
    for (auto _ : state)
    {
        world.spawns.LoadSpawnRecords(kRecords, records.data());
        world.spawns.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SpawnRecordsTick(benchmark::State &state)
{
    SpawnWorld world;
    const std::vector<SpawnRecord> records = FarRecords();
    world.spawns.LoadSpawnRecords(kRecords, records.data());
    for (auto _ : state)
        world.spawns.Update();
    state.counters["points"] = world.spawns.GetSpawnPointCount();
}

void BM_SpawnRecordsFindLast(benchmark::State &state)
{
    SpawnWorld world;
    const std::vector<SpawnRecord> records = FarRecords();
    world.spawns.LoadSpawnRecords(kRecords, records.data());
    const int32_t lastID = world.spawns.GetSpawnPointAt(kRecords - 1)->GetID();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.spawns.FindByID(lastID));
}
} // namespace

BENCHMARK(BM_SpawnRecordsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpawnRecordsTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpawnRecordsFindLast)->Unit(benchmark::kMicrosecond);
