/*
 * Places and draws a level background picture over its rectangle. The setters record the image,
 * rectangle, depth, tiling and force-scroll flags, and Activate turns the pack on only once an
 * image is present. Render checks IsDrawnFor, asks Place for the slide and texture scroll for this
 * view, then draws one textured quad.
 */
#include "world/BackgroundPack.h"

#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "scripting/Utilities.h"

#include <algorithm>
#include <cmath>

namespace
{
// The logical screen size: rectangles at least this wide, or more than this high, slide the
// picture, and smaller ones keep it pinned.
constexpr float kCanvasW = 480.0f, kCanvasH = 360.0f;
} // namespace

void BackgroundPack::Activate()
{
    if (rImage.Get())
        mActive = true;
}

void BackgroundPack::SetImage(Bitmap *image)
{
    rImage = image;
}

void BackgroundPack::SetDimensions(float left, float top, float right, float bottom)
{
    mLeft = left;
    mTop = top;
    mRight = right;
    mBottom = bottom;
}

void BackgroundPack::SetAppearances(float x, float y)
{
    const Bitmap *image = rImage.Get();
    // The negated comparisons also turn away NaN, so the stored counts stay positive.
    if (!image || !(x > 0.0f) || !(y > 0.0f) || image->GetWidth() == 0 || image->GetHeight() == 0)
        return;
    mAppearancesX = x;
    mAppearancesY = y;
}

bool BackgroundPack::IsDrawnFor(const ViewRect &view) const
{
    if (!mActive || !rImage.Get() || !(mAppearancesX > 0.0f) || !(mAppearancesY > 0.0f))
        return false;
    return BoxesOverlap(TruncateBox(FloatBox{view.left, view.top, view.right, view.bottom}),
                        TruncateBox(FloatBox{mLeft, mTop, mRight, mBottom}));
}

BackgroundPlacement BackgroundPack::Place(const ViewRect &view, float fullW, float fullH) const
{
    BackgroundPlacement place;
    const float width = mRight - mLeft, height = mBottom - mTop;

    float fx = 0.0f;
    const bool insideX = view.right >= mRight && mLeft >= view.left;
    if (!insideX && width >= kCanvasW)
    {
        // The fraction runs over the whole width, so the picture reaches its end
        // only when the view has gone a screen past the rectangle's right edge.
        fx = (view.left - mLeft) / width;
        if (mForceScrollX)
            place.su = fx < 0.0f ? -fx : fx > 1.0f ? fx - 1.0f : 0.0f;
        fx = std::clamp(fx, 0.0f, 1.0f);
    }
    // Example: a 960-wide rectangle, a 480-wide picture shown once and the view 240 past the left
    // edge give fx 0.25, spanX 480 and tx 120.
    const float spanX = width - fullW * mAppearancesX;
    place.tx = fx * spanX;
    // Turns su from a fraction of the width into texture repeats: with force scroll and fx 1.5, su
    // is 0.5 * 480 / 480 = 0.5.
    place.su = fullW != 0.0f ? place.su * spanX / fullW : 0.0f;

    float fy = 0.0f;
    const bool insideY = view.bottom >= mBottom && mTop >= view.top;
    // A rectangle exactly one screen high has no room to slide in: it stays pinned.
    if (!insideY && height > kCanvasH)
        fy = std::clamp((view.top - mTop) / (height - kCanvasH), 0.0f, 1.0f);
    // The vertical fraction spans height minus one screen: a 720-high rectangle with the view 180
    // below its top gives fy 0.5, and ty 180 for a 360-high picture.
    place.ty = fy * std::fabs(height - fullH * mAppearancesY);
    return place;
}

void BackgroundPack::Render(const ViewRect &view) const
{
    const Bitmap *image = rImage.Get();
    if (!image || !IsDrawnFor(view))
        return;
    const BackgroundPlacement place =
        Place(view, static_cast<float>(image->GetFullWidth()), static_cast<float>(image->GetFullHeight()));
    const float w = static_cast<float>(image->GetWidth()) * mAppearancesX;
    const float h = static_cast<float>(image->GetHeight()) * mAppearancesY;
    glPushMatrix();
    // Moves first to the rectangle's corner relative to the view at the pack's depth, then by the
    // slide from Place.
    glTranslatef(mLeft - view.left, mTop - view.top, mDepth);
    glTranslatef(place.tx, place.ty, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image->GetTexture());
    image->TranslateByOffset();
    // Textures hold their top row at v = 0, as Bitmap::Draw expects; the picture
    // repeats appearancesX by appearancesY times through the texture's wrap mode.
    glBegin(GL_QUADS);
    glTexCoord2f(place.su, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(place.su + mAppearancesX, 0.0f);
    glVertex2f(w, 0.0f);
    glTexCoord2f(place.su + mAppearancesX, mAppearancesY);
    glVertex2f(w, h);
    glTexCoord2f(place.su, mAppearancesY);
    glVertex2f(0.0f, h);
    glEnd();
    image->TranslateBackByOffset();
    glPopMatrix();
}
