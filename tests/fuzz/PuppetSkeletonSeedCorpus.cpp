// Writes the seed corpus of the Skeleton reader's fuzz target into the directory
// given: the hand-written puppet files and a few shapes of the newer exports.
#include "../resources/PuppetFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::vector<std::string> seeds = {
        kHandSkeleton,
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"bar"}],)"
        R"("skins":[{"name":"default","attachments":{"s":{"bar":{"width":4,"height":2}}}}],)"
        R"("animations":{"a":{"bones":{"root":{"rotate":[{"value":5,"curve":[0.2,0,0.8,1]},{"time":1}]}}}}})",
        R"({"bones":[{"name":"root","scaleX":0}],"animations":{"b":{"bones":{"root":{"scale":[{"curve":0.5,"c2":0,"c3":0.5,"c4":1},{"time":2,"x":3}]}}}}})",
    };
    for (size_t i = 0; i < seeds.size(); i++)
        std::ofstream(dir / ("seed" + std::to_string(i)), std::ios::binary) << seeds[i];
    return 0;
}
