// Writes the seed corpus of the spawn-list fuzz target into the directory given:
// bodies of the SPAWNDAT lump (after its tag) with sound records of the scripted
// enemies, and a few with the values the reader must refuse or tolerate (a name
// of the longest length, one too long, a negative count, a count larger than the
// records, a record cut short, coordinates beyond int32).
#include "resources/LumpEncoding.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

struct Record
{
    std::string name;
    uint32_t x, y;
};

Bytes Spawns(uint32_t count, const std::vector<Record> &records)
{
    Bytes out;
    AppendU32(out, count);
    for (const Record &record : records)
    {
        out.push_back(static_cast<uint8_t>(record.name.size()));
        out.insert(out.end(), record.name.begin(), record.name.end());
        AppendU32(out, record.x);
        AppendU32(out, record.y);
    }
    return out;
}

bool Write(const std::filesystem::path &path, const Bytes &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(dir, error);

    const std::vector<Record> six = {{"Wasp", 880, 150},      {"Tick", 700, 295},        {"Buzzshot", 1200, 60},
                                     {"Butterfly", 300, 100}, {"DrillJumper", 400, 267}, {"Sentinel", 1000, 279}};
    Bytes cut = Spawns(2, {{"Tick", 1, 2}, {"Wasp", 3, 4}});
    cut.resize(cut.size() - 3);
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"six", Spawns(6, six)},
        {"empty", Spawns(0, {})},
        {"unknown-and-known", Spawns(2, {{"Beetle", 10, 10}, {"StalactiteBaseB", 20, 20}})},
        {"longest-name", Spawns(1, {{std::string(31, 'x'), 0, 0}})},
        {"name-too-long", Spawns(1, {{std::string(32, 'y'), 0, 0}})},
        {"negative-count", Spawns(0x80000000u, six)},
        {"count-beyond-records", Spawns(40, six)},
        {"record-cut-short", cut},
        {"far-coordinates", Spawns(1, {{"Sentinel", 0xFFFFFFF0u, 0x7FFFFFFFu}})},
    };
    for (const auto &[name, bytes] : seeds)
        if (!Write(dir / ("seed-" + name + ".bin"), bytes))
        {
            std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
            return 1;
        }
    return 0;
}
