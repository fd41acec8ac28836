// The entity manager's update pass over many entities: the walk, the enabled
// gate, the destruct check and, with churn, removal during the pass, with as many
// newcomers registered before the next one.
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace
{
// A light entity: a counter, and with a lifetime it flags itself when that runs out.
class Ticker : public RootEntity
{
public:
    explicit Ticker(int32_t lifetime) : mLifetime(lifetime) {}
    void Update() override
    {
        mTicks++;
        if (mLifetime > 0 && mTicks >= mLifetime)
            SetDestruct(true);
    }

private:
    int32_t mLifetime;
    int32_t mTicks = 0;
};

// range(0): entities in the list; range(1): entities replaced every tick (each
// lives range(0) / range(1) ticks, and a newcomer is registered for each death).
void BM_EntityUpdatePass(benchmark::State &state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    const auto churn = static_cast<int32_t>(state.range(1));
    const int32_t lifetime = churn > 0 ? count / churn : 0;
    EntityManager manager;
    for (int32_t i = 0; i < count; i++)
    {
        // Staggered ages, so the same number of entities leaves every tick.
        auto *ticker = new Ticker(lifetime > 0 ? 1 + i % lifetime : 0);
        ticker->SetEnabled(i % 8 != 0);
        manager.Register("Ticker", ticker);
    }
    for (auto _ : state)
    {
        manager.Update();
        for (int32_t i = manager.GetEntityCount() - 1; i < count; i++)
            manager.Register("Ticker", new Ticker(lifetime));
        manager.EndTick();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(BM_EntityUpdatePass)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 50})
    ->Args({10000, 500})
    ->Unit(benchmark::kMicrosecond);
