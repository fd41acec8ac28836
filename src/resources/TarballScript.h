#pragma once
// TarballScript: one Lua source read out of a script archive, under the path it
// would have on disk. The Lua manager compiles it and fills the compiled chunk.
#include <cstdint>
#include <string>
#include <vector>

struct TarballScript
{
    // "Data/Scripts/" followed by the lump name.
    std::string path;
    // The source text as stored: not zero-terminated in the archive, any bytes.
    std::string source;
    std::vector<uint8_t> compiled;
};
