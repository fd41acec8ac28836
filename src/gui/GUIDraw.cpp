/*
 * Draws bitmaps, bitmap regions and plain coloured quads for the GUI screens. The two bitmap
 * functions skip a null bitmap or one without a texture, and they leave the GL colour at opaque
 * white.
 */
#include "gui/GUIDraw.h"

#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/TextureDraw.h"

void DrawGUIBitmap(const Bitmap *bitmap, float x, float y, float alpha)
{
    if (!bitmap || !bitmap->GetTexture())
        return;
    // Preset to the given point before PlacementFor adjusts them for the bitmap.
    float drawX = x, drawY = y;
    bitmap->PlacementFor(x, y, 0, drawX, drawY);
    DrawTintedRegion(bitmap->GetTexture(), Tint{1.0f, 1.0f, 1.0f, alpha}, static_cast<float>(bitmap->GetWidth()),
                     static_cast<float>(bitmap->GetHeight()), drawX, drawY, 0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawGUIBitmapRegion(const Bitmap *bitmap, float u0, float v0, float u1, float v1, float x, float y, float w,
                         float h, float alpha)
{
    // A zero size is refused here, before it can be divided by below.
    if (!bitmap || !bitmap->GetTexture() || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)
        return;
    const float width = static_cast<float>(bitmap->GetWidth()), height = static_cast<float>(bitmap->GetHeight());
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, bitmap->GetTexture());
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    // Our textures keep the image's top row at v = 0.
    glBegin(GL_QUADS);
    // Pixel coordinates become 0..1 texture coordinates, so u0 = 32 on a 128-wide bitmap gives
    // 0.25.
    glTexCoord2f(u0 / width, v0 / height);
    glVertex2f(x, y);
    glTexCoord2f(u1 / width, v0 / height);
    glVertex2f(x + w, y);
    glTexCoord2f(u1 / width, v1 / height);
    glVertex2f(x + w, y + h);
    glTexCoord2f(u0 / width, v1 / height);
    glVertex2f(x, y + h);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawGUIQuad(float left, float top, float right, float bottom, float r, float g, float b, float a)
{
    DrawFilledRect(left, top, right, bottom, Tint{r, g, b, a});
}
