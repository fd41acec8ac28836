#pragma once
// GUISControlsCard: a short card of what moves Pella, read from the bindings in
// force (the pad's column only while a pad is connected) and what the orbs
// under her health column are. It shows once, the first time a level is
// entered from the menus, and again from the options screen; any key or pad
// button puts it away. While it shows the level stands still. Demos and
// -skipto runs never see it, so recorded runs replay unchanged.
#include "gui/GUIBaseObject.h"

#include <cstdint>
#include <string>
#include <vector>

class GUISControlsCard : public GUIBaseObject
{
  public:
    static constexpr const char *kName = "ControlsCard";

    struct Line
    {
        std::string action;
        std::string keys;
        std::string pad; // empty without a pad
    };

    GUISControlsCard();

    void Open();
    bool IsOpen() const { return IsVisible(); }
    // The card's lines from the current bindings.
    static std::vector<Line> Lines(bool withPad);

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    int32_t mOpenTicks = 0;
};

// On entering a level: opens the card if the player never saw it (and notes in
// the settings that they now have), unless a demo runs or -skipto chose the level.
void ShowControlsCardOnFirstLevel();
// True while the card is up: the world and the pause key wait for it.
bool IsControlsCardOpen();
void HideControlsCard();
