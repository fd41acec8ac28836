#pragma once
// GUISPellaHealthBar: the heroine's health as a column of points in a frame whose
// length follows her maximum health, the weapon slot under it and a ring of
// selectors for the weapons that have a supply. It also turns a pending heal into
// health, one point every fifth event, while the world stands still.
#include "gui/GUIBaseObject.h"
#include "resources/Bitmap.h"
#include "resources/ResourceRef.h"

#include <cstdint>

class Bitmap;
class PlayerPony;

class GUISPellaHealthBar : public GUIBaseObject
{
  public:
    static constexpr int32_t kFrameColumnWidth = 45;
    static constexpr int32_t kFrameHeight = 144;
    static constexpr int32_t kPointSpacing = 3;
    static constexpr int32_t kTicksPerPoint = 5;

    GUISPellaHealthBar();

    virtual void LoadImages();
    int32_t GetRefillTicks() const { return mRefillTicks; }
    // Which 45-pixel column of the frame image a maximum health uses.
    static int32_t FrameColumnFor(int32_t maxHealth);
    // The top-left corner of weapon g's selector in the ring, relative to the bar.
    static void SelectorPosition(int32_t weapon, int32_t &x, int32_t &y);

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    Bitmap *CapImage() const { return rCapImage; }
    Bitmap *FrameImage() const { return rFrameImage; }
    Bitmap *PointImage() const { return rPointImage; }
    Bitmap *SelectorImage() const { return rSelectorImage; }
    Bitmap *SelectedImage() const { return rSelectedImage; }

    bool mImagesLoaded = false;
    int32_t mRefillTicks = 0;
    ResourceRef<Bitmap> rCapImage;
    ResourceRef<Bitmap> rFrameImage;
    ResourceRef<Bitmap> rPointImage;
    ResourceRef<Bitmap> rSelectorImage;
    ResourceRef<Bitmap> rSelectedImage;
};
