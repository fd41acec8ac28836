// Writes the seed corpus of the Atlas reader's fuzz target into the directory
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
        kHandAtlas,
        "page.png\n\tsize: 64, 64\n\tpma: true\nbox\n\tbounds: 1, 2, 3, 4\n",
        "\npage.png\nsize: 8,8\na\n  xy: 0, 0\n  size: 8, 8\nb\n  rotate: true\n  xy: 1, 1\n  size: 2, 2\n",
    };
    for (size_t i = 0; i < seeds.size(); i++)
        std::ofstream(dir / ("seed" + std::to_string(i)), std::ios::binary) << seeds[i];
    return 0;
}
