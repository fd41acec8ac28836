#pragma once
// GUISPauseScreen: the menu "Pause" opens over a running level - continue, back
// to the level select, or quit. Opening darkens the game for 15 ticks and then
// fades the menu picture in over 30; closing hides it at once and lets the black
// fade off the game over 44 ticks. The chosen item is kept between openings.
#include "gui/GUIBaseObject.h"
#include "resources/Bitmap.h"
#include "resources/ResourceRef.h"

#include <cstdint>

class Bitmap;

class GUISPauseScreen : public GUIBaseObject
{
  public:
    static constexpr int32_t kContinue = 0, kLevelSelect = 1, kQuit = 2;

    GUISPauseScreen();

    void LookUpImages();
    int32_t GetMenuIndex() const { return mMenuIndex; }
    int32_t GetOpenTick() const { return mOpenTick; }

    void OnFocusGained() override;
    void OnFocusLost() override;
    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    Bitmap *ItemImage(int32_t index) const
    {
        return index == kContinue ? rContinueImage : index == kLevelSelect ? rRestartImage : rQuitImage;
    }

    int32_t mMenuIndex = kContinue;
    int32_t mOpenTick = 0;
    int32_t mOpenStep = 1;
    ResourceRef<Bitmap> rContinueImage;
    ResourceRef<Bitmap> rRestartImage;
    ResourceRef<Bitmap> rQuitImage;
};
