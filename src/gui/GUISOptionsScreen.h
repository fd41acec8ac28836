#pragma once
// GUISOptionsScreen: music and sound volume, full screen, the window scale and
// every control, each control with its keys and pad inputs side by side. Enter
// on a control waits for the new key or pad input: a key replaces the control's
// keys, a pad input its pad inputs, so binding one device keeps the other. Every
// change is saved to the player's settings at once. Escape (or the pad's east
// button) goes back to the screen it was opened from, which stayed behind it.
#include "gui/GUIBaseObject.h"

#include <allegro5/keycodes.h>
#include <cstdint>
#include <string>

class GUISOptionsScreen : public GUIBaseObject
{
  public:
    static constexpr const char *kName = "OptionsScreen";
    // The key that opens the screen from the title and the level select.
    static constexpr int32_t kOpenKey = ALLEGRO_KEY_O;

    enum Row : int32_t
    {
        kMusic,
        kSound,
        kFullscreen,
        kScale,
        kFirstControl,
        // One row per control, then:
        kHelpRow = kFirstControl + 16,
        kResetRow,
        kBackRow,
        kRowCount,
    };
    static constexpr int32_t kVolumeStep = 5;

    GUISOptionsScreen();

    void Open();
    void Close();
    bool IsOpen() const { return IsVisible(); }
    int32_t GetRow() const { return mRow; }
    bool IsWaitingForInput() const { return mWaiting; }
    // The control a row stands for, or null.
    static const char *ControlOfRow(int32_t row);
    // The value column of a setting row, as drawn ("50%", "ON", "2 X  960 X 720").
    std::string ValueText(int32_t row) const;

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    void Move(int32_t step);
    void Change(int32_t step);
    void Activate();
    void TakeNewBinding();
    void Saved();

    int32_t mRow = kMusic;
    bool mWaiting = false;
};

// The title's and the level select's hook: opens the options screen when its
// key (or the pad's Select) went down this tick. True when it opened.
bool OpenOptionsOnRequest();
// The line that tells where the options are, drawn by the screens that open them.
void DrawOptionsKeyHint(float x, float y);
