#include "world/MapManager.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "world/Collision.h"
#include "world/MovementSwitches.h"

MapManager::MapManager() = default;
MapManager::~MapManager() = default;

void MapManager::SetLevel(std::unique_ptr<LineartLevel> level)
{
    mLevel = std::move(level);
}

bool MapManager::IsBlocked(int32_t x, int32_t y) const
{
    if (!mLevel)
        return true;
    if (mLevel->IsSolid(x, y))
        return true;
    const EntityManager *entities = Global().rEntityManager;
    return entities && entities->IsPixelClaimed(x, y, gMovementSwitches.ladderTopsSolid);
}

bool IsBlocked(int32_t x, int32_t y)
{
    const MapManager *map = Global().rMapManager;
    return !map || map->IsBlocked(x, y);
}
