/*
 * Keeps the list of pixel-claiming entities, rebuilt when it is invalidated or when the global
 * change count has moved past the count it last saw.
 */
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

bool PixelClaimRegistry::IsStale() const
{
    // Either flag alone forces a new pick.
    return mStale || mSeenChanges != gClaimChanges;
}

void PixelClaimRegistry::Refresh(const NamedListEntry *first)
{
    mClaimants.clear();
    // Every entry's data is taken as a RootEntity.
    for (const NamedListEntry *e = first; e; e = e->next)
        if (auto *entity = static_cast<RootEntity *>(e->data); entity->ClaimsPixels())
            mClaimants.push_back(entity);
    mStale = false;
    // Records the count, so later changes make the registry stale again.
    mSeenChanges = gClaimChanges;
}

bool PixelClaimRegistry::IsClaimed(int32_t x, int32_t y) const
{
    for (RootEntity *entity : mClaimants)
        if (entity->IsSolidAt(x, y))
            return true;
    return false;
}
