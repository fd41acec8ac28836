// Fuzz target: any bytes as a text atlas. A refusal must say why; an atlas that
// reads has a page and regions of no negative size.
#include "resources/PuppetAtlas.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string error;
    const std::optional<PuppetAtlas> atlas =
        PuppetAtlas::ReadText(std::string(reinterpret_cast<const char *>(data), size), "fuzz.atlas", error);
    if (!atlas)
    {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    if (atlas->PageName().empty())
        __builtin_trap();
    for (const PuppetAtlasRegion &region : atlas->Regions())
        if (region.width < 0 || region.height < 0 || atlas->FindRegion(region.name) != &region)
            __builtin_trap();
    return 0;
}
