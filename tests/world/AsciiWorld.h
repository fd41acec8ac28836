#pragma once
// A level drawn as text, installed as the world that IsBlocked asks for the
// lifetime of the object. Row i of the art is pixel row y = i, character j is
// column x = j. Legend:
//   '#'  solid in the level's collision mask
//   '+'  claimed by an entity (a door or platform: solid through IsSolidAt)
//   '='  top row of a ladder: claimed only while LadderTopsSolid is set
//   else free; letters are free too and can mark where a box starts (BoxOf).
// Outside the art the level's edge is a wall, as in a real level. With a chunk
// size, the art is cut into a grid of chunks of that size instead of one chunk.
// The previous map manager, entity manager and movement switches come back when
// the world goes.
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/HitboxRect.h"
#include "entities/RootEntity.h"
#include "world/LineartLevel.h"
#include "world/MapManager.h"
#include "world/MovementSwitches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// An entity that claims a fixed set of pixels, optionally only while the mover
// asks for ladder tops (what MapManager::IsBlocked hands the entity manager).
class PixelClaimEntity : public RootEntity
{
  public:
    explicit PixelClaimEntity(bool ladderTopsOnly) : mLadderTopsOnly(ladderTopsOnly) {}

    void Claim(int32_t x, int32_t y) { mPixels.insert({x, y}); }
    bool IsSolidAt(int x, int y) override
    {
        if (mLadderTopsOnly && !gMovementSwitches.ladderTopsSolid)
            return false;
        return mPixels.count({x, y}) != 0;
    }
    bool ClaimsPixels() const override { return true; }

  private:
    bool mLadderTopsOnly;
    std::set<std::pair<int32_t, int32_t>> mPixels;
};

class AsciiWorld
{
  public:
    explicit AsciiWorld(std::vector<std::string> art, uint32_t chunkSize = 0)
        : mArt(std::move(art)), mSavedMap(Global().rMapManager), mSavedEntities(Global().rEntityManager),
          mSavedSwitches(gMovementSwitches)
    {
        mHeight = static_cast<int32_t>(mArt.size());
        mWidth = mArt.empty() ? 0 : static_cast<int32_t>(mArt.front().size());
        for (const std::string &row : mArt)
            if (static_cast<int32_t>(row.size()) != mWidth)
                throw std::invalid_argument("AsciiWorld: every row of the art needs the same width");

        std::vector<uint8_t> solid(static_cast<size_t>(mWidth) * mHeight, 0);
        auto *doors = new PixelClaimEntity(false);
        auto *ladderTops = new PixelClaimEntity(true);
        for (int32_t y = 0; y < mHeight; y++)
            for (int32_t x = 0; x < mWidth; x++)
                switch (At(x, y))
                {
                case '#':
                    solid[static_cast<size_t>(y) * mWidth + x] = 1;
                    break;
                case '+':
                    doors->Claim(x, y);
                    break;
                case '=':
                    ladderTops->Claim(x, y);
                    break;
                default:
                    break;
                }

        const uint32_t w = static_cast<uint32_t>(mWidth), h = static_cast<uint32_t>(mHeight);
        const uint32_t chunkW = chunkSize ? chunkSize : w, chunkH = chunkSize ? chunkSize : h;
        const uint32_t columns = (w + chunkW - 1) / chunkW, rows = (h + chunkH - 1) / chunkH;
        // Chunks reaching past the art are solid there, so the wall still starts
        // right outside the art.
        const uint32_t gridW = columns * chunkW, gridH = rows * chunkH;
        std::vector<uint8_t> grid(static_cast<size_t>(gridW) * gridH, 1);
        for (uint32_t y = 0; y < h; y++)
            std::copy_n(solid.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                        grid.begin() + static_cast<std::ptrdiff_t>(y) * gridW);
        auto level = std::make_unique<LineartLevel>(columns, rows, chunkW, chunkH);
        level->SetSolidPixels(gridW, gridH, grid);
        mMap.SetLevel(std::move(level));
        mEntities.Register("Doors", doors);
        mEntities.Register("Ladder Tops", ladderTops);

        Global().rMapManager = &mMap;
        Global().rEntityManager = &mEntities;
        gMovementSwitches.Clear();
    }

    ~AsciiWorld()
    {
        Global().rMapManager = mSavedMap;
        Global().rEntityManager = mSavedEntities;
        gMovementSwitches = mSavedSwitches;
    }

    AsciiWorld(const AsciiWorld &) = delete;
    AsciiWorld &operator=(const AsciiWorld &) = delete;

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    char At(int32_t x, int32_t y) const { return mArt[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
    EntityManager &Entities() { return mEntities; }
    MapManager &Map() { return mMap; }

    // The box covering every cell marked with mark, its position at its top-left
    // corner (as the heroine keeps hers).
    HitboxRect BoxOf(char mark) const
    {
        int32_t left = mWidth, top = mHeight, right = -1, bottom = -1;
        for (int32_t y = 0; y < mHeight; y++)
            for (int32_t x = 0; x < mWidth; x++)
                if (At(x, y) == mark)
                {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (right < 0)
            throw std::invalid_argument(std::string("AsciiWorld: no cell is marked ") + mark);
        return MakeBox(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                       static_cast<float>(bottom - top));
    }

    static HitboxRect MakeBox(float left, float top, float width, float height)
    {
        HitboxRect box;
        box.left = left;
        box.top = top;
        box.right = left + width;
        box.bottom = top + height;
        box.x = left;
        box.y = top;
        return box;
    }

  private:
    std::vector<std::string> mArt;
    int32_t mWidth = 0, mHeight = 0;
    MapManager mMap;
    EntityManager mEntities;
    MapManager *mSavedMap;
    EntityManager *mSavedEntities;
    MovementSwitches mSavedSwitches;
};
