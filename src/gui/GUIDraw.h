#pragma once
// Small drawing helpers shared by the screens. Each needs GL.
class Bitmap;

// Draws the bitmap at (x, y) by its own placement, white at the given opacity.
void DrawGUIBitmap(const Bitmap *bitmap, float x, float y, float alpha = 1.0f);
// A region of the bitmap in image pixels, stretched over the quad (x, y, w, h).
void DrawGUIBitmapRegion(const Bitmap *bitmap, float u0, float v0, float u1, float v1, float x, float y, float w,
                         float h, float alpha = 1.0f);
// An untextured quad of that colour; texturing is on again afterwards.
void DrawGUIQuad(float left, float top, float right, float bottom, float r, float g, float b, float a);
