#pragma once
// MapManager: turns a level name into a playable map and answers, for everything
// that moves, whether a pixel of the world is solid.
#include "world/LineartLevel.h"

#include <cstdint>
#include <memory>

class MapManager
{
public:
    MapManager();
    ~MapManager();

    bool HasLevel() const { return mLevel != nullptr; }
    LineartLevel *GetLevel() const { return mLevel.get(); }
    // Installs a level directly (tests and tools); replaces the current one.
    void SetLevel(std::unique_ptr<LineartLevel> level);

    bool IsBlocked(int32_t x, int32_t y) const;

private:
    std::unique_ptr<LineartLevel> mLevel;
};
