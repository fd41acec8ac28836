// Writes the seed corpus of the network fuzz target into the directory given:
// the conversations a peer really has with the game, and a few shapes the game
// must refuse, each led by the byte that picks the read size.
#include "platform/PacketStream.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts, uint8_t readSize)
{
    // Brace-initialising with one uint8_t makes a one-element vector holding readSize, not
    // readSize zeros, so the read-size byte always comes first.
    Bytes out{readSize};
    for (const Bytes &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Returns true only if every byte was written and the file closed without error.
bool Write(const std::filesystem::path &path, const Bytes &bytes)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, so the file is closed on every path, and a failure
    // reported at close also counts.
    return std::fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char **argv)
{
    // Exit codes: 2 for wrong usage, 1 when a seed cannot be written, 0 otherwise.
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = argv[1];
    // Without an error_code argument this throws if the directory cannot be made, and the uncaught
    // exception ends the program.
    fs::create_directories(dir);
    using namespace NetPacket;
    const Bytes request = Build(kIdentifyRequest, kHandshakeText);
    const Bytes name = Build(kIdentify, "Loomtide");
    const Bytes close = Build(kClose, nullptr, 0);
    const Bytes report = Build(kEnemyCount, BuildCountReport("Enemies", 3).data(), kCountReportSize);
    const Bytes unknown = Build(9, "hello");
    const Bytes longest = Build(kIdentify, std::string(kMaxPayloadSize, 'N'));
    const struct
    {
        const char *name;
        Bytes bytes;
    } seeds[] = {
        {"handshake", Join({request, name}, 255)},
        {"handshake_split", Join({request, name, report}, 3)},
        {"close", Join({name, close, request}, 200)},
        {"unknown", Join({unknown, report}, 255)},
        {"longest", Join({longest, request}, 100)},
        {"negative_length", Join({Bytes{0xD8, 0xFF, 0xFF, 0xFF, 3, 0}, request}, 255)},
        {"short", Join({Bytes{5, 0, 0, 0, 2}}, 255)},
        {"partial", Join({Bytes{40, 0, 0, 0, 9, 0, 'a'}}, 255)},
    };
    // The first file that fails to write stops the run; files already written are left in place.
    for (const auto &seed : seeds)
        if (!Write(dir / seed.name, seed.bytes))
        {
            std::fprintf(stderr, "cannot write %s\n", (dir / seed.name).c_str());
            return 1;
        }
    return 0;
}
