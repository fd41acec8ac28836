#pragma once
// Window sizes that are whole multiples of the 480 x 360 canvas, so every canvas
// pixel becomes a square of screen pixels (textures are sampled nearest).
#include <cstdint>

// The largest whole multiple of the canvas that fits a screen of that size; at least 1.
int32_t ScaleThatFits(int32_t screenW, int32_t screenH, int32_t canvasW = 480, int32_t canvasH = 360);
// The same for the first monitor Allegro knows (1 when it knows none).
int32_t MaxWindowScale();
// The multiple the window has now, or 0 when it is no whole multiple.
int32_t CurrentWindowScale();
// Resizes the window to that multiple; false in full screen or without a display.
bool SetWindowScale(int32_t scale);
