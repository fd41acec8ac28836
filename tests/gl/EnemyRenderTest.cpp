// An enemy on the canvas: its frame at the box plus the animation offsets, and
// the hit flash - a white silhouette of only the opaque texels - lasting three
// ticks.
#include "BitmapCanvas.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"

namespace
{
constexpr Rgba kClear{0, 0, 0, 0};

class EnemyRender : public CanvasTest
{
  protected:
    // A 4 x 2 frame: red, clear, blue, blue on both rows.
    Enemy &MakeEnemy()
    {
        std::vector<Rgba> texels;
        for (int y = 0; y < 2; y++)
            texels.insert(texels.end(), {kRed, kClear, kBlue, kBlue});
        const std::vector<uint8_t> bytes = PixelBytes(texels);
        mBitmap = Bitmap::FromPixels(bytes.data(), 4, 2);
        mAnimation.SetFrameCount(1);
        mAnimation.SetFrame(0, mBitmap.get());
        mEnemy = std::make_unique<Enemy>("Painted");
        mEnemy->SetBoundingBoxSize(10, 10);
        mEnemy->SetPositionAutoCenter(100, 50, 0);
        EnemyAppearance &appearance = mEnemy->Appearance();
        appearance.AllocateSlots(1);
        appearance.SetSlot(0, &mAnimation);
        appearance.SetAnimationIndex(0);
        appearance.SetOffsets(3, 2);
        appearance.Update(mEnemy->Box());
        return *mEnemy;
    }

    // The four pixels of the frame's top row.
    static std::vector<Rgba> Row()
    {
        const CanvasArea area(90, 40, 40, 30);
        return {area.At(103, 52), area.At(104, 52), area.At(105, 52), area.At(106, 52)};
    }

    std::unique_ptr<Bitmap> mBitmap;
    TindleAnimation mAnimation;
    std::unique_ptr<Enemy> mEnemy;
};
} // namespace

TEST_F(EnemyRender, TheFlashIsAWhiteSilhouetteForThreeTicksHoweverManyFramesAreDrawn)
{
    Enemy &enemy = MakeEnemy();
    const std::vector<Rgba> normal{kRed, kBackground, kBlue, kBlue};
    const std::vector<Rgba> white{kWhite, kBackground, kWhite, kWhite};
    enemy.Render();
    EXPECT_EQ(Row(), normal);

    // Frames drawn after each tick: none on a loaded machine, two or one otherwise.
    enemy.Appearance().SetFlash(true);
    const int framesAfterTick[] = {2, 0, 1, 2, 1};
    for (int tick = 1; tick <= 5; tick++)
    {
        for (int frame = 0; frame < framesAfterTick[tick - 1]; frame++)
        {
            Clear();
            enemy.Render();
            EXPECT_EQ(Row(), tick <= 3 ? white : normal) << "tick " << tick << ", frame " << frame;
        }
        enemy.Appearance().AdvanceFlash(); // the next tick; the enemy itself is not hit again
    }
}

TEST_F(EnemyRender, NothingIsDrawnWhileTheEnemyWaits)
{
    Enemy &enemy = MakeEnemy();
    enemy.SetWaitTime(5);
    enemy.Render();
    EXPECT_EQ(Row(), (std::vector<Rgba>{kBackground, kBackground, kBackground, kBackground}));
}
