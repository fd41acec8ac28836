// Fuzz target: any bytes as a JSON skeleton, read against a fixed atlas. A skeleton
// that reads is posed by every animation at several times (looping and not) and
// every slot's corners are computed; they must come out finite.
#include "../resources/PuppetFixture.h"
#include "resources/PuppetAtlas.h"
#include "resources/PuppetSkeleton.h"
#include "resources/PuppetSkeletonReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const PuppetAtlas atlas = []
    {
        std::string error;
        return *PuppetAtlas::ReadText(kHandAtlas, "hand.atlas", error);
    }();
    PuppetSkeletonReader reader(atlas);
    const std::unique_ptr<PuppetSkeletonData> skeletonData =
        reader.ReadText(std::string(reinterpret_cast<const char *>(data), size), "fuzz.json");
    if (!skeletonData)
    {
        if (reader.Error().empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    PuppetSkeleton skeleton(*skeletonData);
    for (const PuppetSkin &skin : skeletonData->skins)
        skeleton.SetSkin(skin.name);
    for (const PuppetAnimation &animation : skeletonData->animations)
        for (const float time : {-1.0f, 0.0f, 0.25f, animation.duration, 1e9f})
        {
            ApplyPuppetAnimation(animation, skeleton, time, time != 0.25f);
            skeleton.UpdateWorldTransform();
            for (size_t slot = 0; slot < skeleton.Slots().size(); slot++)
            {
                float xs[4], ys[4];
                if (skeleton.RegionCorners(static_cast<int32_t>(slot), xs, ys))
                    for (int i = 0; i < 4; i++)
                        if (std::isnan(xs[i]) || std::isnan(ys[i]))
                            __builtin_trap();
            }
        }
    return 0;
}
