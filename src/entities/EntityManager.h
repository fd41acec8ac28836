#pragma once
// EntityManager: owns every live entity of a level in one ordered list, runs
// their updates and end-of-tick hooks, draws them, removes the ones flagged for
// destruction, and answers which entity has a name or claims a pixel.
#include "core/NamedList.h"

#include <cstdint>

class RootEntity;

class EntityManager
{
public:
    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager &) = delete;
    EntityManager &operator=(const EntityManager &) = delete;

    // Adds at the tail; a null deleter destroys the entity through its virtual destructor.
    void Register(const char *name, RootEntity *entity, NamedListDeleter deleter = nullptr);
    RootEntity *FindByName(const char *name) const;
    int32_t GetEntityCount() const { return mEntities.GetCount(); }
    RootEntity *GetEntityAt(int32_t index) const;

    // Whether any entity claims the pixel (doors, platforms, obstacle projectiles),
    // or, with ladderTops, the top row of a ladder.
    bool IsPixelClaimed(int32_t x, int32_t y, bool ladderTops) const;

private:
    NamedList mEntities{true};
};
