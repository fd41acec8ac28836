/*
 * Chooses and applies window sizes that are whole multiples of the canvas size kept in the global
 * state. It measures the first monitor through Allegro and writes the resized display's real size
 * back into the global window width and height.
 */
#include "platform/WindowScale.h"

#include "core/GlobalState.h"
#include "platform/DisplayManager.h"

#include <algorithm>
#include <allegro5/allegro.h>

int32_t ScaleThatFits(int32_t screenW, int32_t screenH, int32_t canvasW, int32_t canvasH)
{
    if (canvasW <= 0 || canvasH <= 0)
        return 1;
    // Each axis is floored and the smaller one wins, raised to at least 1; a 1920x1080 screen with
    // a 480x360 canvas gives min(4, 3) = 3.
    return std::max(1, std::min(screenW / canvasW, screenH / canvasH));
}

int32_t MaxWindowScale()
{
    ALLEGRO_MONITOR_INFO info;
    if (al_get_num_video_adapters() < 1 || !al_get_monitor_info(0, &info))
        return 1;
    const GlobalState &g = Global();
    return ScaleThatFits(info.x2 - info.x1, info.y2 - info.y1, g.iCanvasW, g.iCanvasH);
}

int32_t CurrentWindowScale()
{
    const GlobalState &g = Global();
    if (g.iCanvasW <= 0 || g.iWindowW % g.iCanvasW != 0)
        return 0;
    const int32_t scale = g.iWindowW / g.iCanvasW;
    // Both axes must share the same multiple: 960x720 gives 2, while 960x700 gives 0.
    return scale > 0 && g.iWindowH == scale * g.iCanvasH ? scale : 0;
}

bool SetWindowScale(int32_t scale)
{
    GlobalState &g = Global();
    if (!g.rDisplay || (g.rDisplayManager && g.rDisplayManager->IsFullscreen()) || scale < 1)
        return false;
    if (!al_resize_display(g.rDisplay, scale * g.iCanvasW, scale * g.iCanvasH))
        return false;
    // The size is read back from the display rather than assumed, so CurrentWindowScale sees what
    // the display reports.
    g.iWindowW = al_get_display_width(g.rDisplay);
    g.iWindowH = al_get_display_height(g.rDisplay);
    return true;
}
