#pragma once
// PixelClaimRegistry: the registered entities that may claim pixels of the world
// (doors, platforms, obstacle projectiles), picked out of the main list so that a
// pixel test asks those few instead of every enemy and shot of the level. Movers
// test thousands of pixels per tick, each through IsBlocked; walking the whole
// list for each of them was most of a crowded tick.
//
// The pick is made again at the first test after the main list changed (the
// manager says so) or after any entity's ClaimsPixels answer changed (the entity
// says so, through NoteClaimChange).
#include <cstdint>
#include <vector>

class RootEntity;
struct NamedListEntry;

class PixelClaimRegistry
{
public:
    // Some entity's ClaimsPixels answer changed: every registry picks again.
    static void NoteClaimChange();

    // An entity came into or went out of the list.
    void Invalidate() { mStale = true; }
    // Whether an entity of the list that starts at first is solid at the pixel.
    bool IsClaimed(const NamedListEntry *first, int32_t x, int32_t y);
    // The entities a test asks, after picking again when that is due.
    int32_t CountClaimants(const NamedListEntry *first);

private:
    void Refresh(const NamedListEntry *first);

    std::vector<RootEntity *> mClaimants;
    bool mStale = true;
    uint64_t mSeenChanges = 0;
};
