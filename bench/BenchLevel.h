#pragma once
// A large level for the benchmarks, installed as the world IsBlocked asks:
// 40 x 20 chunks of 256 pixels (10240 x 5120) with a landscape (below), plus an
// entity manager with the heroine and, optionally, more pixel-claiming entities
// (doors and platforms away from the action).
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"
#include "world/LineartLevel.h"
#include "world/MapManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bench
{
constexpr uint32_t kChunk = 256, kColumns = 40, kRows = 20;
constexpr int32_t kWidth = kColumns * kChunk, kHeight = kRows * kChunk;

// The landscape, in pixels: flat ground, a slope up to a plateau, a cliff back
// down to the ground, and further on a wall.
constexpr int32_t kGroundY = 4000;                        // the ground's top row
constexpr int32_t kSlopeStartX = 3000, kSlopeEndX = 3500; // rises one pixel per pixel
constexpr int32_t kPlateauY = kGroundY - (kSlopeEndX - kSlopeStartX), kPlateauEndX = 4000;
constexpr int32_t kWallX = 6000, kWallWidth = 32, kWallTopY = 3000;

inline int32_t SurfaceAt(int32_t x)
{
    if (x >= kWallX && x < kWallX + kWallWidth)
        return kWallTopY;
    if (x >= kSlopeStartX && x < kSlopeEndX)
        return kGroundY - (x - kSlopeStartX);
    if (x >= kSlopeEndX && x < kPlateauEndX)
        return kPlateauY;
    return kGroundY;
}

// A block that claims its pixels, as a door or a platform does.
class ClaimingBlock : public RootEntity
{
  public:
    ClaimingBlock(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
    {
    }
    bool IsSolidAt(int x, int y) override { return x >= mLeft && x < mRight && y >= mTop && y < mBottom; }
    bool ClaimsPixels() const override { return true; }

  private:
    int32_t mLeft, mTop, mRight, mBottom;
};

class BenchLevel
{
  public:
    static BenchLevel &Get()
    {
        static BenchLevel level;
        return level;
    }

    // Makes the entity manager hold exactly count claiming blocks besides the heroine.
    void SetClaimingEntities(int32_t count)
    {
        mEntities = std::make_unique<EntityManager>();
        for (int32_t i = 0; i < count; i++)
            mEntities->Register("Block", new ClaimingBlock(100 + 200 * i, 100, 132 + 200 * i, 116));
        Global().rEntityManager = mEntities.get();
    }

  private:
    BenchLevel()
    {
        std::vector<uint8_t> solid(static_cast<size_t>(kWidth) * kHeight, 0);
        for (int32_t x = 0; x < kWidth; x++)
            for (int32_t y = SurfaceAt(x); y < kHeight; y++)
                solid[static_cast<size_t>(y) * kWidth + x] = 1;
        auto level = std::make_unique<LineartLevel>(kColumns, kRows, kChunk, kChunk);
        level->SetSolidPixels(kWidth, kHeight, solid);
        mMap.SetLevel(std::move(level));
        Global().rMapManager = &mMap;
        SetClaimingEntities(0);
    }

    MapManager mMap;
    std::unique_ptr<EntityManager> mEntities;
};
} // namespace bench
