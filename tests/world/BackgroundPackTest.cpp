// Background packs: where the picture slides for a view, when a pack is drawn,
// and the script calls that make and configure packs.
#include "world/BackgroundPack.h"

#include "player/PlayerWorld.h"
#include "resources/Bitmap.h"
#include "world/MapManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
ViewRect ViewAt(float left, float top)
{
    return ViewRect{left, top, left + 480.0f, top + 360.0f};
}

TEST(BackgroundPackPlacement, SlideFollowsTheViewAcrossTheRectangle)
{
    struct Case
    {
        const char *what;
        float left, top, right, bottom; // the pack's rectangle
        bool forceX;
        float fullW, fullH;
        float viewLeft, viewTop;
        float tx, ty, su;
    };
    const Case cases[] = {
        // Divided by the whole width: the rightmost view of a 1000-pixel pack is 0.52 of the way.
        {"wider picture slides left", 0, 0, 1000, 300, false, 1200, 300, 520, 0, -104, 0, 0},
        {"narrower picture slides right", 0, 0, 1000, 300, false, 800, 300, 500, 0, 100, 0, 0},
        {"clamped past the right edge", 0, 0, 1000, 300, false, 1200, 300, 1200, 0, -200, 0, 0},
        {"force scroll before the left edge", 0, 0, 1000, 300, true, 800, 300, -100, 0, 0, 0, 0.025f},
        {"force scroll past the right edge", 0, 0, 1000, 300, true, 800, 300, 1200, 0, 200, 0, 0.05f},
        {"no force scroll: no texture scroll", 0, 0, 1000, 300, false, 800, 300, -100, 0, 0, 0, 0},
        {"narrower than the screen: pinned", 100, 0, 500, 300, false, 1200, 300, 300, 0, 0, 0, 0},
        // Vertically the picture moves down with the view whether taller or shorter.
        {"taller picture moves down", 0, 0, 300, 600, false, 300, 700, 0, 120, 0, 50, 0},
        {"shorter picture moves down too", 0, 0, 300, 600, false, 300, 500, 0, 120, 0, 50, 0},
        {"vertical fraction clamped", 0, 0, 300, 600, false, 300, 500, 0, 400, 0, 100, 0},
        {"exactly one screen high: pinned", 0, 0, 300, 360, false, 300, 500, 0, 10, 0, 0, 0},
        {"lower than the screen: pinned", 0, 0, 300, 200, false, 300, 500, 0, 100, 0, 0, 0},
    };
    for (const Case &c : cases)
    {
        BackgroundPack pack;
        pack.SetDimensions(c.left, c.top, c.right, c.bottom);
        pack.SetForceScroll(c.forceX, false);
        const BackgroundPlacement place = pack.Place(ViewAt(c.viewLeft, c.viewTop), c.fullW, c.fullH);
        EXPECT_NEAR(place.tx, c.tx, 1e-3) << c.what;
        EXPECT_NEAR(place.ty, c.ty, 1e-3) << c.what;
        EXPECT_NEAR(place.su, c.su, 1e-6) << c.what;
    }
}

TEST(BackgroundPackDrawing, DrawnOnlyActiveWithImageAndInView)
{
    auto image = std::make_unique<Bitmap>();
    BackgroundPack pack;
    pack.SetDimensions(1000, 0, 2000, 400);
    pack.Activate(); // before the image: ignored
    EXPECT_FALSE(pack.IsActive());
    pack.SetImage(image.get());
    pack.SetAppearances(2, 2); // an image without pixels: ignored
    EXPECT_EQ(pack.GetAppearancesX(), 1.0f);
    pack.Activate();
    EXPECT_TRUE(pack.IsActive());

    EXPECT_TRUE(pack.IsDrawnFor(ViewAt(600, 0)));  // the view's right edge touches x 1080
    EXPECT_TRUE(pack.IsDrawnFor(ViewAt(520, 0)));  // edges that only touch count
    EXPECT_FALSE(pack.IsDrawnFor(ViewAt(519, 0))); // one pixel short
    EXPECT_FALSE(pack.IsDrawnFor(ViewAt(1200, 401)));

    // The library may purge the picture at any time: the pack then draws nothing.
    image.reset();
    EXPECT_EQ(pack.GetImage(), nullptr);
    EXPECT_FALSE(pack.IsDrawnFor(ViewAt(1200, 0)));
}

TEST(BackgroundPackScript, PacksAreMadeInOrderConfiguredAndDroppedWithTheMap)
{
    PlayerWorld world(FlatLevel());
    const std::string err = world.RunScript(R"(
        MapBGM_CreatePack("Sky")
        MapBGM_SetPackProperty("Dimensions", 0, 0, 1000, 600)
        MapBGM_SetPackProperty("Depth", -0.9)
        MapBGM_SetPackProperty("ForceScroll", true, false)
        MapBGM_SetPackProperty("Image", "Root/Images/Nowhere/Sky")
        MapBGM_SetPackProperty("Activate")
        MapBGM_SetPackProperty("Depth")
        MapBGM_SetPackProperty("Spin", 1)
        DL_PopActiveObject()
        MapBGM_CreatePack("Hills")
        DL_PopActiveObject()
        MapBGM_SetPackProperty("Depth", 1)
        MapBGM_SetPackProperty()
        MapBGM_CreatePack()
        DL_PopActiveObject()
    )");
    MapManager &map = world.Map();
    ASSERT_EQ(map.GetBackgroundPackCount(), 2);
    const BackgroundPack *sky = map.GetBackgroundPack(0);
    EXPECT_EQ(sky->GetRight(), 1000.0f);
    EXPECT_EQ(sky->GetBottom(), 600.0f);
    EXPECT_FLOAT_EQ(sky->GetDepth(), -0.9f);
    EXPECT_TRUE(sky->IsForceScrollX());
    EXPECT_FALSE(sky->IsForceScrollY());
    // A missing image leaves none, and without one the pack stays inactive.
    EXPECT_EQ(sky->GetImage(), nullptr);
    EXPECT_FALSE(sky->IsActive());
    EXPECT_EQ(map.GetBackgroundPack(1)->GetDepth(), 0.0f);
    // Unknown properties are silent; no pack active, no arguments and a wrong count are reported.
    EXPECT_EQ(err.find("Spin"), std::string::npos);
    EXPECT_NE(err.find("MapBGM_SetPackProperty"), std::string::npos);
    EXPECT_NE(err.find("MapBGM_CreatePack"), std::string::npos);

    map.UnloadMap();
    EXPECT_EQ(map.GetBackgroundPackCount(), 0);
}
} // namespace
