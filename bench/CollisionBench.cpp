// IsBlocked on a large level: solid pixels answered by the mask, free pixels
// that go on to ask every pixel-claiming entity.
#include "BenchLevel.h"
#include "world/Collision.h"

#include <benchmark/benchmark.h>
#include <random>
#include <utility>
#include <vector>

namespace
{
// Pixels spread over the whole level, all solid or all free, in a fixed order.
std::vector<std::pair<int32_t, int32_t>> SamplePixels(bool solid)
{
    std::mt19937 random(solid ? 1u : 2u);
    std::uniform_int_distribution<int32_t> column(0, bench::kWidth - 1), row(0, bench::kHeight - 1);
    std::vector<std::pair<int32_t, int32_t>> pixels;
    while (pixels.size() < 4096)
    {
        const int32_t x = column(random), y = row(random);
        if ((y >= bench::SurfaceAt(x)) == solid)
            pixels.emplace_back(x, y);
    }
    return pixels;
}

void RunIsBlocked(benchmark::State &state, bool solid)
{
    bench::BenchLevel::Get().SetClaimingEntities(static_cast<int32_t>(state.range(0)));
    const auto pixels = SamplePixels(solid);
    size_t i = 0;
    for (auto _ : state)
    {
        const auto &[x, y] = pixels[i];
        benchmark::DoNotOptimize(IsBlocked(x, y));
        i = (i + 1) % pixels.size();
    }
    state.SetItemsProcessed(state.iterations());
    bench::BenchLevel::Get().SetClaimingEntities(0);
}

void BM_IsBlockedHit(benchmark::State &state)
{
    RunIsBlocked(state, true);
}
void BM_IsBlockedMiss(benchmark::State &state)
{
    RunIsBlocked(state, false);
}
} // namespace

// The argument is the number of pixel-claiming entities besides the heroine.
BENCHMARK(BM_IsBlockedHit)->Arg(0)->Arg(16);
BENCHMARK(BM_IsBlockedMiss)->Arg(0)->Arg(16);
