// IsBlocked with boss doors and moving platforms claiming pixels, against the
// same query on a map without them: free pixels ask every claiming entity, so
// the level furniture adds its cost to every mover's every pixel.
#include "BenchLevel.h"
#include "entities/Door.h"
#include "entities/EntityManager.h"
#include "entities/MovingContainer.h"
#include "world/Collision.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{
std::vector<std::pair<int32_t, int32_t>> FreePixels()
{
    std::mt19937 random(3u);
    std::uniform_int_distribution<int32_t> column(0, bench::kWidth - 1), row(0, bench::kHeight - 1);
    std::vector<std::pair<int32_t, int32_t>> pixels;
    while (pixels.size() < 4096)
    {
        const int32_t x = column(random), y = row(random);
        if (y < bench::SurfaceAt(x))
            pixels.emplace_back(x, y);
    }
    return pixels;
}

// count doors and count platforms spread along the level, in the air.
std::unique_ptr<EntityManager> Furnished(int32_t count)
{
    auto entities = std::make_unique<EntityManager>();
    for (int32_t i = 0; i < count; i++)
    {
        auto *door = new Door();
        door->SetRenderPos(static_cast<float>(150 + 300 * i), 20.0f);
        entities->Register("Door", door);
        auto *platform = new MovingContainer();
        platform->SetBoxOffsets(0.0f, 0.0f, 64.0f, 16.0f);
        platform->SetPosition(static_cast<float>(50 + 300 * i), 40.0f);
        entities->Register("Platform", platform);
    }
    return entities;
}

void BM_IsBlockedFurnished(benchmark::State &state)
{
    bench::BenchLevel::Get();
    std::unique_ptr<EntityManager> entities = Furnished(static_cast<int32_t>(state.range(0)));
    EntityManager *saved = Global().rEntityManager;
    Global().rEntityManager = entities.get();
    const auto pixels = FreePixels();
    size_t i = 0;
    for (auto _ : state)
    {
        const auto &[x, y] = pixels[i];
        benchmark::DoNotOptimize(IsBlocked(x, y));
        i = (i + 1) % pixels.size();
    }
    state.SetItemsProcessed(state.iterations());
    Global().rEntityManager = saved;
}
} // namespace

// The argument is the number of doors, and of platforms: 0 is the empty map.
BENCHMARK(BM_IsBlockedFurnished)->Arg(0)->Arg(4)->Arg(16);
