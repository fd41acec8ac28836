// A puppet's tick: posing a 30-bone, 30-slot skeleton from an animation that keys
// every bone, then the corners of every slot (what the enemy hitboxes ask for each
// tick). Goal: well under 50 us per tick, so a screen of puppets stays cheap.
#include "resources/PuppetAtlas.h"
#include "resources/PuppetSkeleton.h"
#include "resources/PuppetSkeletonReader.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
// Serves as both the bone count and the slot count, as the skeleton has one slot per bone.
constexpr int kBones = 30;

std::string ThirtyBoneSkeleton()
{
    std::string bones = "{\"name\":\"b0\"}", slots, skin, timelines;
    // Bone i hangs from bone (i - 1) / 2, a binary tree: b1 and b2 under b0, b3 and b4 under b1,
    // so the 30 bones lie five levels deep.
    for (int i = 1; i < kBones; i++)
        bones += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string((i - 1) / 2) +
                 "\",\"x\":" + std::to_string(10 + i) + ",\"rotation\":" + std::to_string(i * 7) + "}";
    for (int i = 0; i < kBones; i++)
    {
        const std::string n = std::to_string(i);
        slots += std::string(i ? "," : "") + "{\"name\":\"s" + n + "\",\"bone\":\"b" + n + "\",\"attachment\":\"r\"}";
        skin += std::string(i ? "," : "") + "\"s" + n + "\":{\"r\":{\"width\":8,\"height\":4,\"x\":2}}";
        // Every bone is keyed: rotation 0, 30, 0 at times 0, 1 and 2, and a translation reaching
        // (3, 1) at time 2.
        timelines += std::string(i ? "," : "") + "\"b" + n +
                     "\":{\"rotate\":[{\"time\":0,\"angle\":0},{\"time\":1,\"angle\":30},{\"time\":2,\"angle\":0}],"
                     "\"translate\":[{\"time\":0},{\"time\":2,\"x\":3,\"y\":1}]}";
    }
    return "{\"bones\":[" + bones + "],\"slots\":[" + slots + "],\"skins\":{\"default\":{" + skin +
           "}},\"animations\":{\"walk\":{\"bones\":{" + timelines + "}}}}";
}

void BM_PuppetPoseAndCorners(benchmark::State &state)
{
    std::string error;
    const PuppetAtlas atlas =
        *PuppetAtlas::ReadText("page.png\nsize: 16,16\nr\n  xy: 0, 0\n  size: 8, 4\n", "bench.atlas", error);
    PuppetSkeletonReader reader(atlas);
    const auto data = reader.ReadText(ThirtyBoneSkeleton(), "bench.json");
    if (!data)
    {
        state.SkipWithError(reader.Error().c_str());
        return;
    }
    PuppetSkeleton skeleton(*data);
    const PuppetAnimation &walk = data->animations.front();
    float time = 0.0f, sum = 0.0f;
    for (auto _ : state)
    {
        // Advances one 60th of a time unit per tick, so the rotation peaks after 60 ticks.
        time += 1.0f / 60.0f;
        ApplyPuppetAnimation(walk, skeleton, time, true);
        // Runs after the pose is applied and before the corners are read, so the corners come from
        // this tick's pose.
        skeleton.UpdateWorldTransform();
        for (int32_t slot = 0; slot < kBones; slot++)
        {
            float xs[4], ys[4];
            skeleton.RegionCorners(slot, xs, ys);
            // Summing one corner from each slot keeps the corner work from being optimized away.
            sum += xs[0] + ys[2];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PuppetPoseAndCorners);
} // namespace
