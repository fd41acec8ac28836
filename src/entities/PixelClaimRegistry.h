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
    // Whether the claimants must be picked again before the next test.
    bool IsStale() const;
    // Picks the claimants out of the list that starts at first.
    void Refresh(const NamedListEntry *first);

    // Whether a claimant is solid at the pixel; fresh claimants assumed.
    bool IsClaimed(int32_t x, int32_t y) const;
    int32_t GetClaimantCount() const { return static_cast<int32_t>(mClaimants.size()); }

private:
    std::vector<RootEntity *> mClaimants;
    bool mStale = true;
    uint64_t mSeenChanges = 0;
};
