#include "entities/EntityManager.h"

#include "entities/RootEntity.h"

namespace
{
void DeleteEntity(void *entity)
{
    delete static_cast<RootEntity *>(entity);
}
} // namespace

EntityManager::EntityManager() = default;

EntityManager::~EntityManager()
{
    mEntities.Clear();
}

void EntityManager::Register(const char *name, RootEntity *entity, NamedListDeleter deleter)
{
    if (!entity)
        return;
    mEntities.AddTailWithDeleter(name ? name : "X", entity, deleter ? deleter : DeleteEntity);
}

RootEntity *EntityManager::FindByName(const char *name) const
{
    return static_cast<RootEntity *>(mEntities.GetDataByName(name));
}

RootEntity *EntityManager::GetEntityAt(int32_t index) const
{
    return static_cast<RootEntity *>(mEntities.GetDataAt(index));
}

bool EntityManager::IsPixelClaimed(int32_t x, int32_t y, bool) const
{
    for (int32_t i = 0; i < mEntities.GetCount(); i++)
        if (static_cast<RootEntity *>(mEntities.GetDataAt(i))->IsSolidAt(x, y))
            return true;
    return false;
}
