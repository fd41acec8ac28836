/*
 * Implements the full-screen controls card, a top-level GUI object that is found by name through
 * the GUIManager. The free functions open it once on the first level and save that it was seen,
 * and they also report whether it is open or hide it. After a short delay, any key but F12 or any
 * pad input closes the card with a sound. Rendering lists each action's current key and pad
 * bindings, read from the ControlManager.
 */
#include "gui/GUISControlsCard.h"

#include "core/Demo.h"
#include "core/GlobalState.h"
#include "core/PlayerSettings.h"
#include "core/SettingsApply.h"
#include "gui/GUIDraw.h"
#include "gui/GUIManager.h"
#include "gui/GUIMenuText.h"
#include "gui/InputNames.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/TextureDraw.h"

#include <algorithm>
#include <allegro5/keycodes.h>

namespace
{
struct CardEntry
{
    const char *action;
    const char *first;
    const char *second; // a second control shown beside the first (Left beside Right), or null
};

// Each entry pairs the action text with the control names looked up in the ControlManager; an
// entry whose first control is not found is left off the card.
const CardEntry kEntries[] = {
    {"MOVE", "Left", "Right"}, {"CLIMB / LOOK", "Up", "Down"},
    {"JUMP", "Jump", nullptr}, {"SHOOT (HOLD TO CHARGE)", "Shoot", nullptr},
    {"DASH", "Dash", nullptr}, {"PAUSE", "Pause", nullptr},
};

constexpr MenuTextColour kTitle{0.55f, 0.85f, 0.95f, 1.0f};
constexpr MenuTextColour kText{0.88f, 0.90f, 1.0f, 1.0f};
constexpr MenuTextColour kKeys{1.0f, 0.92f, 0.35f, 1.0f};
constexpr MenuTextColour kHint{0.65f, 0.65f, 0.78f, 1.0f};

GUISControlsCard *FindCard()
{
    GUIManager *gui = Global().rGUIManager;
    return gui ? dynamic_cast<GUISControlsCard *>(gui->FindObject(GUISControlsCard::kName)) : nullptr;
}

std::string KeysOf(const ControlState &control)
{
    return BindingPairText(KeyName(control.primary.key), KeyName(control.secondary.key));
}

std::string PadOf(const ControlState &control, int32_t dpad)
{
    return BindingPairText(PadInputName(control.primary.joystick, dpad),
                           PadInputName(control.secondary.joystick, dpad));
}
} // namespace

GUISControlsCard::GUISControlsCard()
{
    SetPositionAndSize(0.0f, 0.0f, 480.0f, 360.0f);
}

void GUISControlsCard::Open()
{
    Show();
    // Resetting the counter restarts the two-tick delay that HandleEvent waits before input can
    // close the card.
    mOpenTicks = 0;
}

std::vector<GUISControlsCard::Line> GUISControlsCard::Lines(bool withPad)
{
    std::vector<Line> lines;
    const ControlManager *controls = Global().rControlManager;
    if (!controls)
        return lines;
    const int32_t dpad = controls->GetDpadStick();
    for (const CardEntry &entry : kEntries)
    {
        const ControlState *first = controls->FindControl(entry.first);
        const ControlState *second = entry.second ? controls->FindControl(entry.second) : nullptr;
        if (!first)
            continue;
        // A line lists the first control's bindings. For a paired entry, the second control's keys
        // follow after a comma, and the pad column is replaced by the primary pad inputs of both
        // controls.
        Line line{entry.action, KeysOf(*first), withPad ? PadOf(*first, dpad) : ""};
        if (second)
        {
            line.keys += "  ,  " + KeysOf(*second);
            if (withPad)
                line.pad = BindingPairText(PadInputName(first->primary.joystick, dpad),
                                           PadInputName(second->primary.joystick, dpad));
        }
        lines.push_back(line);
    }
    return lines;
}

bool GUISControlsCard::HandleEvent(int32_t code, float, float)
{
    // Every event is reported as handled, but only ticks are acted on.
    if (code != GUIEvent::kTick)
        return true;
    // The key that opened it (from the options) must not close it in the same breath.
    if (mOpenTicks++ < 2)
        return true;
    const ControlManager *controls = Global().rControlManager;
    // F12 takes a screenshot: of the card too, without putting it away.
    const bool key = controls && std::any_of(controls->KeysPressed().begin(), controls->KeysPressed().end(),
                                             [](int32_t code) { return code != ALLEGRO_KEY_F12; });
    if (key || (controls && !controls->PadInputsPressed().empty()))
    {
        Hide();
        if (AudioManager *audio = Global().rAudioManager)
            audio->PlaySound("MenuChange");
    }
    return true;
}

void GUISControlsCard::RenderObject()
{
    // The pad column is filled only while a joystick is attached; otherwise its heading says that
    // none is connected.
    const bool withPad = Global().rJoystick != nullptr;
    DrawGUIQuad(0.0f, 0.0f, 480.0f, 360.0f, 0.0f, 0.0f, 0.0f, 0.55f);
    DrawFilledRect(40.0f, 48.0f, 440.0f, 312.0f, Tint{0.08f, 0.10f, 0.21f, 0.97f});
    DrawOutlinedRect(40.0f, 48.0f, 440.0f, 312.0f, 2.0f, Tint{0.24f, 0.66f, 0.63f, 1.0f});
    glEnable(GL_TEXTURE_2D);
    DrawMenuText("CONTROLS", 240.0f, 76.0f, 0.30f, kTitle, true);
    DrawMenuText("KEYS", 196.0f, 96.0f, 0.13f, kHint);
    DrawMenuText(withPad ? "PAD" : "PAD  (NONE CONNECTED)", 330.0f, 96.0f, 0.13f, kHint);
    float y = 114.0f;
    for (const Line &line : Lines(withPad))
    {
        DrawMenuText(line.action, 56.0f, y, 0.17f, kText);
        DrawMenuText(line.keys, 196.0f, y, 0.17f, kKeys);
        DrawMenuText(line.pad, 330.0f, y, 0.17f, kKeys);
        y += 17.0f;
    }
    DrawMenuText("THE RING OF EIGHT ORBS UNDER THE HEALTH COLUMN", 240.0f, y + 10.0f, 0.15f, kText, true);
    DrawMenuText("SHOWS THE ENERGY OF EACH WEAPON", 240.0f, y + 23.0f, 0.15f, kText, true);
    DrawMenuText("KEYS CAN BE CHANGED UNDER OPTIONS (O ON THE TITLE)", 240.0f, y + 42.0f, 0.14f, kHint, true);
    DrawMenuText("PRESS ANY KEY", 240.0f, 302.0f, 0.17f, kTitle, true);
    GUIBaseObject::RenderObject();
}

void ShowControlsCardOnFirstLevel()
{
    GlobalState &g = Global();
    PlayerSettingsFile *settings = PlayerSettingsInUse();
    // The card is neither opened nor marked as seen when there are no settings, it was seen
    // before, a demo runs, or the game skips to a level. A card that cannot be found also leaves
    // the flag unset.
    if (!settings || settings->Values().controlsHelpSeen || g.rDemo || g.bSkipToLevel)
        return;
    GUISControlsCard *card = FindCard();
    if (!card)
        return;
    card->Open();
    // The card is marked as seen and the settings are saved only after it opened, so it appears
    // once across runs.
    settings->Values().controlsHelpSeen = true;
    settings->Save();
}

bool IsControlsCardOpen()
{
    const GUISControlsCard *card = FindCard();
    return card && card->IsOpen();
}

void HideControlsCard()
{
    if (GUISControlsCard *card = FindCard())
        card->Hide();
}
