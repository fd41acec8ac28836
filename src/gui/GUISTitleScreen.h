#pragma once
// GUISTitleScreen: the animated title, and the thanks-for-playing scene that a
// level script can ask for at the end of the game. "Pause" leaves the title for
// the level select, and the thanks scene for the title. "Back" (Escape) asks
// whether to quit; "Pause" then quits and "Back" again stays.
#include "gui/GUIBaseObject.h"
#include "gui/GUIMenuFont.h"
#include "resources/Bitmap.h"
#include "resources/ResourceRef.h"

#include <array>
#include <cstdint>

class Bitmap;

class GUISTitleScreen : public GUIBaseObject
{
  public:
    static constexpr int32_t kTitleFrameCount = 86;
    static constexpr int32_t kGamerFrameCount = 6;
    static constexpr int32_t kTVFrameCount = 4;

    GUISTitleScreen();

    // Once, after construction: a missing image stays null and is not drawn.
    void LookUpImages();
    // When the title gear starts.
    void Open();
    void SetThanksMode(bool thanks);
    bool IsThanksMode() const { return mThanksMode; }
    int32_t GetTitleTick() const { return mTitleTick; }
    int32_t GetThanksTick() const { return mThanksTick; }
    bool IsQuitAsked() const { return mQuitAsked; }

    // The keys of the title, lettered along its bottom edge.
    static constexpr const char *kKeysLine = "ENTER  START    O  OPTIONS    ESC  QUIT";

    // The title frame shown at a tick: 1 for 120 ticks, then 1 to 85 at four ticks
    // a frame, then 85 for good.
    static int32_t TitleFrameAt(int32_t tick);

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    Bitmap *TitleFrame(int32_t index) const { return mTitleFrames[static_cast<size_t>(index)]; }
    Bitmap *ThanksBackground() const { return rThanksBackground; }
    Bitmap *GamerFrame(int32_t index) const { return mGamerFrames[static_cast<size_t>(index)]; }
    Bitmap *TVFrame(int32_t index) const { return mTVFrames[static_cast<size_t>(index)]; }
    void DrawKeysAndQuestion();

    bool mThanksMode = false;
    bool mQuitAsked = false;
    bool mKeysWait = false;
    GUIMenuFont mMenuFont;
    int32_t mTitleTick = 0;
    std::array<ResourceRef<Bitmap>, kTitleFrameCount> mTitleFrames{};
    int32_t mThanksTick = 0;
    ResourceRef<Bitmap> rThanksBackground;
    std::array<ResourceRef<Bitmap>, kGamerFrameCount> mGamerFrames{};
    std::array<ResourceRef<Bitmap>, kTVFrameCount> mTVFrames{};
};
