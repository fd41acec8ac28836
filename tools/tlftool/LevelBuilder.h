#pragma once
// Cuts level pictures into a level archive: a back picture, an optional front
// picture and a collision picture (solid where opaque), all the same size, are
// cut into chunks; each chunk becomes a trimmed IMAGE lump per layer and a CLIP
// lump, and the MAPINFO and SPAWNDAT lumps describe the grid and the spawns.
#include "PngFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TlfWriter;

struct LevelSpawn
{
    std::string preset; // at most 31 bytes
    int32_t x = 0, y = 0;
};

struct LevelPictures
{
    RgbaImage back;
    std::optional<RgbaImage> front;
    RgbaImage collision;
    std::vector<LevelSpawn> spawns;
    uint32_t chunkWidth = 256, chunkHeight = 256;
};

// Lump name prefixes; a chunk's lump is the prefix + column + row, three digits each.
constexpr const char *kBackPrefix = "LB";
constexpr const char *kFrontPrefix = "LF";
constexpr const char *kClipPrefix = "LC";

// False with a message when the pictures disagree in size or the grid is too large.
bool BuildLevelArchive(const LevelPictures &pictures, TlfWriter &writer, std::string &error);
// "Preset x y" per line; '#' starts a comment. False with the line in error.
bool ParseSpawnList(const std::string &text, std::vector<LevelSpawn> &spawns, std::string &error);
