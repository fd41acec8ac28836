#pragma once
// How the fixed logical canvas is fitted into the window.
#include <cstdint>

struct ViewportRect
{
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewportRect &) const = default;
};

struct ViewportResult
{
    ViewportRect viewport;   // width or height 0: no viewport, the canvas fills the window
    int32_t shownW, shownH;  // what iViewportW/iViewportH become
};

// Default: the largest centred rectangle of the canvas aspect. forceDirect: the
// canvas at the largest whole-number scale that leaves a margin, centred.
// previous is the viewport kept when the rule stops early.
ViewportResult ComputeViewportRect(int32_t canvasW, int32_t canvasH, int32_t windowW, int32_t windowH, bool forceDirect,
                                   const ViewportRect &previous);
