// One tick of the heroine on the benchmark landscape: sensing, the control copy,
// the movement mode, RunMove and the zone and checkpoint scans, as the game runs
// her. The effects she starts run Lua and are not part of this measure (no Lua
// manager is booted, so they are skipped).
#include "BenchLevel.h"

#include "platform/ControlManager.h"
#include "player/PlayerPony.h"

#include <allegro5/keycodes.h>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace
{
enum class Route
{
    Idle,    // standing still on the ground
    Run,     // running right along the ground
    RunJump, // running right, jumping every 40 ticks
};

void BM_HeroineTick(benchmark::State &state)
{
    const auto route = static_cast<Route>(state.range(0));
    bench::BenchLevel::Get().SetClaimingEntities(0);
    ControlManager controls;
    Global().rControlManager = &controls;
    PlayerPony *heroine = Global().rEntityManager->GetPlayer();
    const float startX = 200.0f, groundY = static_cast<float>(bench::kGroundY - 52);

    int64_t tick = 0;
    for (auto _ : state)
    {
        // Back to the start before she reaches the slope, so every tick is alike.
        if (tick % 600 == 0)
            heroine->SetPositionAutoCenter(startX, groundY, 0.0f);
        KeyboardSnapshot keys;
        keys.down[ALLEGRO_KEY_RIGHT] = route != Route::Idle;
        keys.down[ALLEGRO_KEY_Z] = route == Route::RunJump && tick % 40 < 20;
        controls.OnKeyboard(keys);
        controls.Update();
        heroine->Update();
        tick++;
    }
    Global().rControlManager = nullptr;
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_HeroineTick)->Arg(static_cast<int>(Route::Idle));
BENCHMARK(BM_HeroineTick)->Arg(static_cast<int>(Route::Run));
BENCHMARK(BM_HeroineTick)->Arg(static_cast<int>(Route::RunJump));
