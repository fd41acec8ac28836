/*
 * Fits a fixed-size canvas into a window in one function, starting from the previous viewport and
 * the window size as the shown size. The whole-number mode grows the canvas by whole multiples and
 * centres it. The default mode pillarboxes or letterboxes to the canvas aspect, or returns an
 * empty rectangle when the aspects already match.
 */
#include "platform/Viewport.h"

ViewportResult ComputeViewportRect(int32_t canvasW, int32_t canvasH, int32_t windowW, int32_t windowH, bool forceDirect,
                                   const ViewportRect &previous)
{
    ViewportResult result{previous, windowW, windowH};
    if (canvasW == 0)
        return result;

    if (forceDirect)
    {
        int32_t cw = canvasW, ch = canvasH;
        // The canvas grows only while the window is larger than the next multiple on both axes. A
        // 1440x1080 window with a 480x360 canvas therefore stops at 960x720, not at the exact 3x
        // fit.
        while (windowW > canvasW + cw && windowH > canvasH + ch)
        {
            cw += canvasW;
            ch += canvasH;
        }
        result.viewport = {(windowW - cw) / 2, (windowH - ch) / 2, cw, ch};
        return result;
    }

    if (windowW == 0)
        return result;
    result.viewport = {};
    const float canvasAspect = static_cast<float>(canvasH) / static_cast<float>(canvasW);
    const float windowAspect = static_cast<float>(windowH) / static_cast<float>(windowW);
    if (canvasAspect == windowAspect)
        return result;
    if (canvasAspect > windowAspect)
    {
        // Wider window: bars left and right.
        int32_t x = static_cast<int32_t>((windowW - windowH / canvasAspect) / 2.0f);
        // Example: a 480x360 canvas (aspect 0.75) in a 1920x1080 window (0.5625) gives x 240 and
        // viewport {240, 0, 1440, 1080}; the width is taken from 2 x so both bars stay equal after
        // truncation.
        result.viewport = {x, 0, windowW - 2 * x, windowH};
    }
    else
    {
        int32_t y = static_cast<int32_t>((windowH - canvasAspect * windowW) / 2.0f);
        result.viewport = {0, y, windowW, windowH - 2 * y};
    }
    result.shownW = result.viewport.width;
    result.shownH = result.viewport.height;
    return result;
}
