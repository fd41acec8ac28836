#include "entities/PixelClaimRegistry.h"

#include "core/NamedList.h"
#include "entities/RootEntity.h"

namespace
{
// Counts claim changes of all entities; a registry that saw fewer picks again.
uint64_t gClaimChanges = 0;
} // namespace

void PixelClaimRegistry::NoteClaimChange()
{
    gClaimChanges++;
}

void PixelClaimRegistry::Refresh(const NamedListEntry *first)
{
    if (!mStale && mSeenChanges == gClaimChanges)
        return;
    mClaimants.clear();
    for (const NamedListEntry *e = first; e; e = e->next)
        if (auto *entity = static_cast<RootEntity *>(e->data); entity->ClaimsPixels())
            mClaimants.push_back(entity);
    mStale = false;
    mSeenChanges = gClaimChanges;
}

bool PixelClaimRegistry::IsClaimed(const NamedListEntry *first, int32_t x, int32_t y)
{
    Refresh(first);
    for (RootEntity *entity : mClaimants)
        if (entity->IsSolidAt(x, y))
            return true;
    return false;
}

int32_t PixelClaimRegistry::CountClaimants(const NamedListEntry *first)
{
    Refresh(first);
    return static_cast<int32_t>(mClaimants.size());
}
