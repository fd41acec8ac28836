// The aspect-ratio rule that fits the 480 x 360 canvas into the window.
#include "platform/Viewport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Found by argument-dependent lookup, so it lives beside ViewportRect.
static std::ostream &operator<<(std::ostream &out, const ViewportRect &r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace
{
// What the previous frame left; the rule keeps it only where it stops early.
const ViewportRect kPrevious{1, 2, 3, 4};
} // namespace

struct ViewportCase
{
    const char *label;
    int32_t canvasW, canvasH, windowW, windowH;
    bool forceDirect;
    ViewportRect viewport;
    int32_t shownW, shownH;
};

class ViewportTest : public testing::TestWithParam<ViewportCase>
{
};

TEST_P(ViewportTest, MatchesTheTable)
{
    const ViewportCase &c = GetParam();
    const ViewportResult result =
        ComputeViewportRect(c.canvasW, c.canvasH, c.windowW, c.windowH, c.forceDirect, kPrevious);
    EXPECT_EQ(result.viewport, c.viewport) << "got " << result.viewport << ", want " << c.viewport;
    EXPECT_EQ(result.shownW, c.shownW);
    EXPECT_EQ(result.shownH, c.shownH);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportTest,
    testing::Values(
        // Same aspect: no viewport, the canvas fills the window.
        ViewportCase{"SameAspect800x600", 480, 360, 800, 600, false, {0, 0, 0, 0}, 800, 600},
        ViewportCase{"SameAspect480x360", 480, 360, 480, 360, false, {0, 0, 0, 0}, 480, 360},
        // Wider window: bars left and right.
        ViewportCase{"Wide1280x720", 480, 360, 1280, 720, false, {160, 0, 960, 720}, 960, 720},
        ViewportCase{"Wide1920x1080", 480, 360, 1920, 1080, false, {240, 0, 1440, 1080}, 1440, 1080},
        // The margin is truncated and the width takes the odd pixel.
        ViewportCase{"WideOddMargin801x600", 480, 360, 801, 600, false, {0, 0, 801, 600}, 801, 600},
        ViewportCase{"WideOddMargin803x600", 480, 360, 803, 600, false, {1, 0, 801, 600}, 801, 600},
        // Taller window: bars above and below.
        ViewportCase{"Tall800x800", 480, 360, 800, 800, false, {0, 100, 800, 600}, 800, 600},
        ViewportCase{"Tall1280x1024", 480, 360, 1280, 1024, false, {0, 32, 1280, 960}, 1280, 960},
        ViewportCase{"TallOddMargin800x603", 480, 360, 800, 603, false, {0, 1, 800, 601}, 800, 601},
        // Whole-number scale: the canvas grows while a full canvas of margin is left.
        ViewportCase{"Forced1280x1024", 480, 360, 1280, 1024, true, {160, 152, 960, 720}, 1280, 1024},
        ViewportCase{"Forced960x720StaysAtScale1", 480, 360, 960, 720, true, {240, 180, 480, 360}, 960, 720},
        ViewportCase{"Forced961x721", 480, 360, 961, 721, true, {0, 0, 960, 720}, 961, 721},
        ViewportCase{"Forced800x600", 480, 360, 800, 600, true, {160, 120, 480, 360}, 800, 600},
        ViewportCase{"Forced1920x1080", 480, 360, 1920, 1080, true, {480, 180, 960, 720}, 1920, 1080},
        ViewportCase{"ForcedNeedsBothAxes2000x721", 480, 360, 2000, 721, true, {520, 0, 960, 720}, 2000, 721},
        ViewportCase{"ForcedSmallerThanCanvas", 480, 360, 400, 300, true, {-40, -30, 480, 360}, 400, 300},
        // Zero sizes: the rule stops before dividing by zero.
        ViewportCase{"ZeroCanvasKeepsPrevious", 0, 0, 800, 600, false, kPrevious, 800, 600},
        ViewportCase{"ZeroCanvasForcedKeepsPrevious", 0, 0, 800, 600, true, kPrevious, 800, 600},
        ViewportCase{"ZeroWindowWidthKeepsPrevious", 480, 360, 0, 600, false, kPrevious, 0, 600},
        ViewportCase{"ZeroWindowKeepsPrevious", 480, 360, 0, 0, false, kPrevious, 0, 0},
        ViewportCase{"ZeroWindowHeightSetsAnEmptyViewport", 480, 360, 800, 0, false, {400, 0, 0, 0}, 0, 0},
        ViewportCase{"ZeroWindowForced", 480, 360, 0, 0, true, {-240, -180, 480, 360}, 0, 0}),
    [](const testing::TestParamInfo<ViewportCase> &info) { return std::string(info.param.label); });
