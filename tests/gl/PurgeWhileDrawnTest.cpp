// A resource that scripts purge while something draws it every frame: after the
// purge nothing is drawn from it (and the sanitizer build sees no access to it).
#include "BitmapCanvas.h"
#include "core/Gears.h"
#include "core/MainLoop.h"
#include "entities/RootProjectile.h"
#include "entities/RootSprite.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/Font.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/Utilities.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <allegro5/allegro.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
// The animation and its frame sit under separate paths, so a case can purge one and leave the
// other; the sprite case with "Root/Images/Held" expects a path prefix to reach the frame too.
constexpr const char *kAnimationPath = "Root/Animations/Held/All/Anim";
constexpr const char *kFramePath = "Root/Images/Held/All/Frame";

// A 4 x 4 red frame in the library and a one-frame animation of it.
class PurgeWhileDrawn : public CanvasTest
{
  protected:
    // If the base set-up failed, this returns before any global is swapped, so TearDown only
    // restores pointers that were actually replaced.
    void SetUp() override
    {
        CanvasTest::SetUp();
        if (HasFailure())
            return;
        mSavedLibrary = Global().rDataLibrary;
        Global().rDataLibrary = &mLibrary;
        mCameras = std::make_unique<CameraManager>();
        Global().rCameraManager = mCameras.get();
        FillLibrary();
    }

    // The holders are destroyed first, while the library still holds what they took from it; the
    // global camera pointer is cleared before its manager goes, and the saved library pointer is
    // put back last.
    void TearDown() override
    {
        mShot.reset();
        mSprite.reset();
        mPella.reset();
        Global().rCameraManager = nullptr;
        mCameras.reset();
        mLibrary.Purge("ALL", false);
        Global().rDataLibrary = mSavedLibrary;
        CanvasTest::TearDown();
    }

    // Purging first lets every case start from a new frame and animation. The animation points at
    // the same frame object that is registered under kFramePath, so purging only the frame path
    // still leaves a live animation that refers to it.
    void FillLibrary()
    {
        mLibrary.Purge("ALL", false);
        mLibrary.AddPath(kAnimationPath);
        mLibrary.AddPath(kFramePath);
        auto *frame = new Bitmap(MakeTexture(4, 4, std::vector<Rgba>(16, kRed)));
        frame->SetPlacement(0, 0, 4, 4);
        mLibrary.Register(kFramePath, frame, DeleteBitmap);
        auto *animation = new TindleAnimation();
        animation->SetFrameCount(1);
        animation->SetFrame(0, frame);
        mLibrary.RegisterObject(kAnimationPath, animation);
    }

    DataLibrary mLibrary;
    DataLibrary *mSavedLibrary = nullptr;
    std::unique_ptr<CameraManager> mCameras;
    std::unique_ptr<PlayerPony> mPella;
    std::unique_ptr<RootSprite> mSprite;
    std::unique_ptr<RootProjectile> mShot;
};

// The whole 480 x 360 canvas is checked, not just the area near the holder.
bool NothingDrawn()
{
    return CanvasArea(0, 0, 480, 360).Drawn().Empty();
}
} // namespace

TEST_F(PurgeWhileDrawn, NothingIsDrawnFromAPurgedResource)
{
    // Each holder takes the resources from the library and draws one frame.
    using Holder = std::function<void()>;
    // Each holder is created only on its first call, so the call after the purge reuses the object
    // and the resources it took before the purge.
    const Holder heroine = [this]
    {
        if (!mPella)
        {
            mPella = std::make_unique<PlayerPony>();
            mPella->SetAnimation(PlayerSlot::kStand, TindleAnimation::FromLibrary(kAnimationPath));
            mPella->SetForcedAnimation(PlayerSlot::kStand, 0);
        }
        mPella->Render();
    };
    const Holder sprite = [this]
    {
        if (!mSprite)
        {
            mSprite = std::make_unique<RootSprite>();
            mSprite->SetAnimationsTotal(1);
            mSprite->SetAnimation(0, TindleAnimation::FromLibrary(kAnimationPath));
            mSprite->SetUpdatePath("FUNCOVERRIDE_PLAYONCE");
            mSprite->SetSizes(20.0f, 20.0f);
            mSprite->SetPosition(110.0f, 110.0f);
        }
        mSprite->Render();
    };
    const Holder shot = [this]
    {
        if (!mShot)
        {
            mShot = std::make_unique<RootProjectile>();
            mShot->SetBoxOffsets(0.0f, 0.0f, 8.0f, 8.0f);
            mShot->SetPosition(100.0f, 100.0f);
            mShot->SetFrameFromAnimation(kAnimationPath, 0, 0.0f, 0.0f);
        }
        mShot->Render();
    };
    struct Case
    {
        const char *holder;
        // A reference to one of the lambdas above, which outlive the cases array.
        const Holder &draw;
        const char *purged; // a path or "ALL"
        // True calls RemoveEntry on the path; false calls Purge with it.
        bool removed;       // removed as a variable is, not purged
    };
    const Case cases[] = {
        {"heroine", heroine, kAnimationPath, false},
        {"heroine", heroine, kFramePath, false},
        {"heroine", heroine, "ALL", false},
        {"sprite", sprite, kAnimationPath, true},
        {"sprite", sprite, kFramePath, false},
        {"sprite", sprite, "Root/Images/Held", false},
        {"shot", shot, kFramePath, false},
        {"shot", shot, kFramePath, true},
        {"shot", shot, "ALL", false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::string(c.holder) + (c.removed ? " removed " : " purged ") + c.purged);
        // The holders are reset and the library refilled, so each case starts from the state
        // before any purge.
        mShot.reset();
        mSprite.reset();
        mPella.reset();
        FillLibrary();
        Clear();
        c.draw();
        // ASSERT ends the test here: if nothing was drawn before the purge, an empty canvas
        // afterwards would prove nothing.
        ASSERT_FALSE(NothingDrawn()) << "drawn before";

        if (c.removed)
            mLibrary.RemoveEntry(c.purged);
        else
            mLibrary.Purge(c.purged, false);
        Clear();
        c.draw();
        EXPECT_TRUE(NothingDrawn());
    }
}

// The frame-rate text in the corner of every frame uses the system font.
TEST_F(PurgeWhileDrawn, TheFrameRateTextStopsWithTheSystemFont)
{
    // The font is registered under the SystemFont path and also set as the global, and the test
    // expects the purge to clear that global.
    ASSERT_TRUE(InitFontLibrary());
    auto *font = new Font();
    font->LoadTrueType("Data/TransRobot.ttf");
    ASSERT_TRUE(font->IsReady());
    mLibrary.AddPath("Root/Fonts/All/All/");
    mLibrary.Register("Root/Fonts/All/All/SystemFont", font, DeleteFont);
    Global().rSystemFont = font;
    // A new event queue is swapped in for the duration of the test, and the old one is put back at
    // the end.
    ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
    ALLEGRO_EVENT_QUEUE *savedQueue = Global().rEventQueue;
    Global().rEventQueue = queue;

    // How many pixels of a frame the gear drew are lit, as its screenshot keeps them;
    // the level-select gear draws nothing else without a GUI or transition.
    auto litPixels = [](const char *name)
    {
        MainLoopState state{};
        state.bRedraw = true;
        // The request names the screenshot, which is then read from screenshots/<name>.png and
        // deleted.
        AssignString(&Global().sScreenshotRequest, name);
        LevelSelectRender(&state);
        const std::string file = std::string("screenshots/") + name + ".png";
        ALLEGRO_BITMAP *shot = al_load_bitmap(file.c_str());
        std::filesystem::remove(file);
        // A missing screenshot returns -1, so the "after" check of 0 fails instead of passing.
        if (!shot)
            return -1;
        int lit = 0;
        for (int y = 0; y < al_get_bitmap_height(shot); y++)
            for (int x = 0; x < al_get_bitmap_width(shot); x++)
            {
                unsigned char r, g, b;
                al_unmap_rgb(al_get_pixel(shot, x, y), &r, &g, &b);
                // Any pixel that is not pure black counts as lit; for example, (0, 0, 1) is lit.
                lit += r + g + b > 0;
            }
        al_destroy_bitmap(shot);
        return lit;
    };
    EXPECT_GT(litPixels("zx-purge-font-before"), 0);
    mLibrary.Purge("ALL", false);
    EXPECT_EQ(Global().rSystemFont, nullptr);
    EXPECT_EQ(litPixels("zx-purge-font-after"), 0);

    Global().rEventQueue = savedQueue;
    al_destroy_event_queue(queue);
}
