#pragma once
// BackgroundPack: a picture, optionally tiled, covering a rectangle of the level
// behind the line art. As the view travels across the rectangle the picture
// slides, so a picture wider than the rectangle moves against the view and a
// narrower one with it. The map manager keeps the packs, in creation order, and
// draws them first in every frame.
#include "entities/RootObject.h"
#include "resources/ResourceRef.h"
#include "world/ViewRect.h"

class Bitmap;

// Where a pack's picture goes for one view: the slide inside the rectangle and
// the horizontal texture scroll.
struct BackgroundPlacement
{
    float tx = 0.0f, ty = 0.0f;
    float su = 0.0f;
};

class BackgroundPack : public RootObject
{
  public:
    BackgroundPack() = default;
    ~BackgroundPack() override = default;

    // "Activate": only once an image is set.
    void Activate();
    void SetImage(Bitmap *image);
    void SetDimensions(float left, float top, float right, float bottom);
    void SetDepth(float depth) { mDepth = depth; }
    // Ignored without an image, with a value of 0 or less, or for an empty image.
    void SetAppearances(float x, float y);
    void SetForceScroll(bool x, bool y)
    {
        mForceScrollX = x;
        mForceScrollY = y;
    }

    bool IsActive() const { return mActive; }
    Bitmap *GetImage() const { return rImage.Get(); }
    float GetDepth() const { return mDepth; }
    float GetLeft() const { return mLeft; }
    float GetTop() const { return mTop; }
    float GetRight() const { return mRight; }
    float GetBottom() const { return mBottom; }
    float GetAppearancesX() const { return mAppearancesX; }
    float GetAppearancesY() const { return mAppearancesY; }
    bool IsForceScrollX() const { return mForceScrollX; }
    bool IsForceScrollY() const { return mForceScrollY; }

    // Whether the pack would be drawn for this view.
    bool IsDrawnFor(const ViewRect &view) const;
    // The slide for this view, for a picture of full size fullW x fullH.
    BackgroundPlacement Place(const ViewRect &view, float fullW, float fullH) const;
    // Draws at screen coordinates relative to the view (no camera translation).
    void Render(const ViewRect &view) const;

  private:
    bool mActive = false;
    float mDepth = 0.0f;
    ResourceRef<Bitmap> rImage; // the DataLibrary owns it; reads null once purged
    float mLeft = 0.0f, mTop = 0.0f, mRight = 0.0f, mBottom = 0.0f;
    float mAppearancesX = 1.0f, mAppearancesY = 1.0f;
    bool mForceScrollX = false, mForceScrollY = false;
};
