// RunMove for the moves a tick typically makes, on the large bench level with a
// box the size of a character (16 x 32). Each iteration starts from the same box.
#include "BenchLevel.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float kBoxWidth = 16.0f, kBoxHeight = 32.0f;

HitboxRect BoxStandingAt(float left, float bottom)
{
    HitboxRect box;
    box.left = left;
    box.right = left + kBoxWidth;
    box.bottom = bottom;
    box.top = bottom - kBoxHeight;
    box.x = box.left;
    box.y = box.top;
    return box;
}

// Times the move, then checks once that it went where the scenario says, so a
// changed level cannot quietly turn one scenario into another.
void RunMoves(benchmark::State &state, const HitboxRect &start, double dx, double dy, const MovementSwitches &switches,
              float expectedDx, float expectedDy)
{
    bench::BenchLevel::Get();
    HitboxRect box = start;
    for (auto _ : state)
    {
        box = start;
        gMovementSwitches = switches;
        RunMove(dx, dy, 0.0, box);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations());
    if (box.left - start.left != expectedDx || box.top - start.top != expectedDy)
        state.SkipWithError("the move did not end where the scenario expects");
}

constexpr MovementSwitches kOnGround{.allowBotSlopes = true};

void BM_RunMoveWalkFlat(benchmark::State &state)
{
    RunMoves(state, BoxStandingAt(1000, bench::kGroundY), 3, 0, kOnGround, 3, 0);
}

void BM_RunMoveFall(benchmark::State &state)
{
    RunMoves(state, BoxStandingAt(1000, bench::kGroundY - 100), 0, 8, {}, 0, 8);
}

void BM_RunMoveWalkUpSlope(benchmark::State &state)
{
    // Resting on the slope by its right-most column; every pixel across climbs one.
    const float left = bench::kSlopeStartX + 100;
    const float bottom = static_cast<float>(bench::SurfaceAt(static_cast<int32_t>(left + kBoxWidth) - 1));
    RunMoves(state, BoxStandingAt(left, bottom), 3, 0, kOnGround, 3, -3);
}

void BM_RunMoveIntoWall(benchmark::State &state)
{
    RunMoves(state, BoxStandingAt(bench::kWallX - kBoxWidth, bench::kGroundY), 3, 0, kOnGround, 0, 0);
}

// A tick of a running jump: sideways and up at once, with fractions to carry.
void BM_RunMoveJumpArc(benchmark::State &state)
{
    RunMoves(state, BoxStandingAt(1000, bench::kGroundY - 200), 2.5, -6.25,
             {.allowTopSlopes = true, .allowAirWalk = true, .ladderTopsSolid = true}, 2, -6);
}
} // namespace

BENCHMARK(BM_RunMoveWalkFlat);
BENCHMARK(BM_RunMoveFall);
BENCHMARK(BM_RunMoveWalkUpSlope);
BENCHMARK(BM_RunMoveIntoWall);
BENCHMARK(BM_RunMoveJumpArc);
