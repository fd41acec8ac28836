#pragma once
// Turns a map read from the Tiled editor into the pictures, spawns and map
// script of an ordinary level. The layer roles: "back" and "front" are drawn,
// "collision" is solid wherever it is drawn (so are tiles with solid = true),
// and "objects" places the start, checkpoints, spawns, zones and the goal.
#include "LevelBuilder.h"
#include "TiledMap.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct TiledLevel
{
    LevelPictures pictures;
    std::string mapScript;             // Data/Scripts/Maps/NAME.lua
    std::string goalScript;            // Data/Scripts/Maps/NAME/Goal.lua; empty without a goal
    std::map<std::string, int> placed; // objects by type
    std::vector<std::string> notes;    // what was left out on purpose (hidden layers)
};

using TiledImageLoader = std::function<bool(const std::string &path, RgbaImage &image)>;

// False with a message naming the layer, object or tile in the map's file.
bool MakeTiledLevel(const TiledMap &map, const std::string &levelName, const TiledImageLoader &loadImage,
                    TiledLevel &level, std::string &error);
