#pragma once
// The textured-quad drawing family: one core draws a region of a texture with
// tint, pivot, scale, rotation and flip; every other member fixes some of those.
// Coordinates are canvas units, y down. Flags: 0 as stored, 1 mirrored left-right
// (region kept), 2 the whole texture mirrored top-bottom, 3 the whole texture
// mirrored both ways; other values draw nothing.
#include <cstdint>

struct Tint
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

void DrawTextureCore(uint32_t texture, const Tint &tint, float pivotX, float pivotY, float angle, float scaleX,
                     float scaleY, float regionW, float regionH, float x, float y, int32_t flags);

void DrawTintedRegion(uint32_t texture, const Tint &tint, float regionW, float regionH, float x, float y, int32_t flags);
void DrawTintedTexture(uint32_t texture, const Tint &tint, float x, float y, int32_t flags);
void DrawTexture(uint32_t texture, float x, float y, int32_t flags);
void DrawRegion(uint32_t texture, float regionW, float regionH, float x, float y, int32_t flags);
void DrawTintedScaledRegion(uint32_t texture, const Tint &tint, float regionW, float regionH, float x, float y,
                            float destW, float destH, int32_t flags);
void DrawScaledRegion(uint32_t texture, float regionW, float regionH, float x, float y, float destW, float destH,
                      int32_t flags);
void DrawTintedScaledRotated(uint32_t texture, const Tint &tint, float pivotX, float pivotY, float x, float y,
                             float scaleX, float scaleY, float angle, int32_t flags);
void DrawTintedRotated(uint32_t texture, const Tint &tint, float pivotX, float pivotY, float x, float y, float angle,
                       int32_t flags);
void DrawRotated(uint32_t texture, float pivotX, float pivotY, float x, float y, float angle, int32_t flags);
void DrawScaledRotated(uint32_t texture, float pivotX, float pivotY, float x, float y, float scaleX, float scaleY,
                       float angle, int32_t flags);

// The unit quads of flags 2 and 3 are display lists of the OpenGL context they
// were compiled in. Whoever destroys that context (a process that makes a second
// display, as the tests do) releases them first; the next draw compiles them anew.
void ReleaseTextureDrawLists();

// The size of a texture's level 0 (0 x 0 for texture 0).
void GetTextureSize(uint32_t texture, int32_t &width, int32_t &height);

// Untextured helpers for the GUI; both leave texturing on and the colour opaque white.
void DrawOutlinedRect(float left, float top, float right, float bottom, float lineWidth, const Tint &colour);
void DrawFilledRect(float left, float top, float right, float bottom, const Tint &colour);
