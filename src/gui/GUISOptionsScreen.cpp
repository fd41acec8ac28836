/*
 * Draws and drives a modal settings list: four setting rows, one row per control, then rows for
 * the controls card, resetting the controls and going back. Each tick HandleEvent either passes
 * input to TakeNewBinding while a rebind is pending, closes on Escape or the pad's east input, or
 * turns up and down into Move, left and right into Change, and Enter or Jump into Activate. Each
 * setting change, finished binding and reset ends in Saved, which writes the settings through
 * SaveSettingsFromGame. RenderObject reads every row's text from the audio, display and control
 * managers at draw time. OpenOptionsOnRequest is the hook other screens call to open it.
 */
#include "gui/GUISOptionsScreen.h"

#include "core/GlobalState.h"
#include "core/PlayerSettings.h"
#include "core/SettingsApply.h"
#include "gui/GUIDraw.h"
#include "gui/GUIManager.h"
#include "gui/GUIMenuText.h"
#include "gui/GUISControlsCard.h"
#include "gui/InputNames.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "platform/WindowScale.h"
#include "resources/TextureDraw.h"

#include <algorithm>
#include <allegro5/keycodes.h>
#include <cmath>

namespace
{
// The controls in the order of their rows (the order they were registered in).
const char *const kControlRows[] = {"Up",     "Down",   "Left",      "Right",           "Jump",   "Shoot",
                                    "Dash",   "Pause",  "ShoulderL", "ShoulderR",       "GUI_Lf", "GUI_Up",
                                    "GUI_Rg", "GUI_Dn", "Enter",     "ToggleFullscreen"};
// The table needs exactly one name per control row, 16 now; adding a control means changing both
// the table and the enum.
static_assert(std::size(kControlRows) == GUISOptionsScreen::kHelpRow - GUISOptionsScreen::kFirstControl);

// Indexed by row for the rows below kFirstControl, in enum order: music, sound, full screen,
// scale.
const char *const kSettingLabels[] = {"MUSIC VOLUME", "SOUND VOLUME", "FULL SCREEN", "WINDOW SCALE"};

constexpr float kTextScale = 0.17f;
// Layout in the units of the 480 by 360 screen: rows start at kTop and step kRowHeight, and the
// label, keys and pad columns start at the three x values.
constexpr float kTop = 46.0f;
constexpr float kRowHeight = 11.5f;
constexpr float kLabelX = 44.0f;
constexpr float kKeysX = 168.0f;
constexpr float kPadX = 300.0f;
// Colours are red, green, blue and alpha.
constexpr MenuTextColour kPlain{0.80f, 0.84f, 0.95f, 1.0f};
constexpr MenuTextColour kChosen{1.0f, 0.92f, 0.35f, 1.0f};
constexpr MenuTextColour kHeading{0.55f, 0.85f, 0.95f, 1.0f};
constexpr MenuTextColour kHint{0.65f, 0.65f, 0.78f, 1.0f};

ControlManager *Controls()
{
    return Global().rControlManager;
}

// Pressed goes through named controls and so follows the player's bindings; KeyWentDown and
// PadWentDown look at raw inputs, so arrows, Escape and the pad buttons work whatever is bound.
bool Pressed(const char *control)
{
    ControlManager *controls = Controls();
    return controls && controls->GetControlState(control).bPressed;
}

bool KeyWentDown(int32_t key)
{
    ControlManager *controls = Controls();
    if (!controls)
        return false;
    const std::vector<int32_t> &keys = controls->KeysPressed();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool PadWentDown(int32_t input)
{
    ControlManager *controls = Controls();
    if (!controls)
        return false;
    const std::vector<int32_t> &inputs = controls->PadInputsPressed();
    return std::find(inputs.begin(), inputs.end(), input) != inputs.end();
}

void PlaySound(const char *name)
{
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlaySound(name);
}

int32_t Percent(float volume)
{
    // Rounds to whole percent: 0.549 gives 55.
    return static_cast<int32_t>(std::lround(volume * 100.0f));
}

bool IsFullscreen()
{
    const DisplayManager *display = Global().rDisplayManager;
    return display && display->IsFullscreen();
}

// Keys the rebinding prompt leaves alone: Escape cancels it, F12 takes screenshots.
bool IsReservedKey(int32_t key)
{
    return key == ALLEGRO_KEY_ESCAPE || key == ALLEGRO_KEY_F12;
}
} // namespace

GUISOptionsScreen::GUISOptionsScreen()
{
    SetPositionAndSize(0.0f, 0.0f, 480.0f, 360.0f);
}

void GUISOptionsScreen::Open()
{
    Show();
    // Each opening starts on the music row with no rebind pending.
    mRow = kMusic;
    mWaiting = false;
    PlaySound("MenuSelect");
}

void GUISOptionsScreen::Close()
{
    Hide();
    mWaiting = false;
    PlaySound("MenuChange");
}

const char *GUISOptionsScreen::ControlOfRow(int32_t row)
{
    // Row 4 gives "Up" and row 19 "ToggleFullscreen"; setting rows and the last three rows give
    // null.
    return row >= kFirstControl && row < kHelpRow ? kControlRows[row - kFirstControl] : nullptr;
}

std::string GUISOptionsScreen::ValueText(int32_t row) const
{
    const GlobalState &g = Global();
    switch (row)
    {
    case kMusic:
    case kSound:
    {
        const AudioManager *audio = g.rAudioManager;
        if (!audio)
            return "-";
        return std::to_string(Percent(row == kMusic ? audio->GetMusicVolume() : audio->GetSoundVolume())) + "%";
    }
    case kFullscreen:
        return IsFullscreen() ? "ON" : "OFF";
    case kScale:
    {
        const int32_t scale = CurrentWindowScale();
        const std::string size = std::to_string(g.iWindowW) + " X " + std::to_string(g.iWindowH);
        // Worked: scale 2 in a 960 by 720 window gives "2 X   (960 X 720)"; a scale of 0 shows
        // only the size.
        return scale > 0 ? std::to_string(scale) + " X   (" + size + ")" : size;
    }
    default:
        return "";
    }
}

void GUISOptionsScreen::Saved()
{
    SaveSettingsFromGame();
}

void GUISOptionsScreen::Move(int32_t step)
{
    // Adding kRowCount keeps a step of -1 from going negative: from the music row, (0 - 1 + 23) %
    // 23 = 22, the back row; from the back row +1 wraps to 0.
    mRow = (mRow + step + kRowCount) % kRowCount;
    PlaySound("MenuChange");
}

void GUISOptionsScreen::Change(int32_t step)
{
    GlobalState &g = Global();
    switch (mRow)
    {
    case kMusic:
    case kSound:
    {
        AudioManager *audio = g.rAudioManager;
        if (!audio)
            return;
        const bool music = mRow == kMusic;
        const int32_t now = Percent(music ? audio->GetMusicVolume() : audio->GetSoundVolume());
        // Steps work on the rounded percentage and clamp to 0..100: 0.97 is 97, plus 5 is 102,
        // clamped to 100, so 1.0.
        const float volume = static_cast<float>(std::clamp(now + step * kVolumeStep, 0, 100)) / 100.0f;
        if (music)
        {
            audio->SetMusicVolume(volume);
            // The track that plays now follows at once, not only the next one.
            audio->SetGlobalVolume(audio->GetCurrentMusic(), volume);
        }
        else
            audio->SetSoundVolume(volume);
        break;
    }
    case kFullscreen:
        if (DisplayManager *display = g.rDisplayManager)
        {
            display->ToggleFullscreen();
            // Back in a window, it takes the chosen scale again.
            const PlayerSettingsFile *settings = PlayerSettingsInUse();
            if (!display->IsFullscreen() && settings && settings->Values().windowScale)
                SetWindowScale(std::min(*settings->Values().windowScale, MaxWindowScale()));
        }
        break;
    case kScale:
    {
        int32_t scale = CurrentWindowScale();
        // With no whole scale in force, the start is the value ScaleThatFits gives, plus one when
        // stepping down: for a fit of 2, right gives 3 and left gives 2.
        if (scale == 0)
            scale = ScaleThatFits(g.iWindowW, g.iWindowH, g.iCanvasW, g.iCanvasH) + (step > 0 ? 0 : 1);
        scale = std::clamp(scale + step, 1, MaxWindowScale());
        // The scale goes into the settings in use before it is applied, so Saved writes it out.
        if (PlayerSettingsInUse())
            PlayerSettingsInUse()->Values().windowScale = scale;
        SetWindowScale(scale);
        break;
    }
    default:
        // Other rows neither play a sound nor save.
        return;
    }
    // Every handled setting change sounds and saves, even when clamping left the value as it was,
    // such as volume right at 100.
    PlaySound("MenuChange");
    Saved();
}

void GUISOptionsScreen::Activate()
{
    // A control row only starts waiting; TakeNewBinding reads the new input from the next tick on.
    if (ControlOfRow(mRow))
    {
        mWaiting = true;
        PlaySound("MenuSelect");
        return;
    }
    switch (mRow)
    {
    case kFullscreen:
        // Enter on the full screen row toggles it as left or right would.
        Change(1);
        break;
    case kHelpRow:
        // The card is found by its name; the options screen stays open behind it.
        if (GUIManager *gui = Global().rGUIManager)
            if (auto *card = dynamic_cast<GUISControlsCard *>(gui->FindObject(GUISControlsCard::kName)))
                card->Open();
        PlaySound("MenuSelect");
        break;
    case kResetRow:
        if (ControlManager *controls = Controls())
            controls->ResetToDefaults();
        PlaySound("MenuSelect");
        Saved();
        break;
    case kBackRow:
        Close();
        break;
    default:
        break;
    }
}

void GUISOptionsScreen::TakeNewBinding()
{
    ControlManager *controls = Controls();
    const char *control = ControlOfRow(mRow);
    // A missing control manager or a row that is no control drops the wait silently.
    if (!controls || !control)
    {
        mWaiting = false;
        return;
    }
    // Escape is checked first, so it cancels and is never bound.
    if (KeyWentDown(ALLEGRO_KEY_ESCAPE))
    {
        mWaiting = false;
        PlaySound("MenuChange");
        return;
    }
    // The first key this tick that is not reserved is bound; F12 is skipped, so it keeps taking
    // screenshots.
    for (int32_t key : controls->KeysPressed())
    {
        if (IsReservedKey(key))
            continue;
        controls->BindKey(control, key);
        mWaiting = false;
        break;
    }
    // A pad input is taken only when no key was bound in the same tick, so a key wins over a pad
    // input.
    if (mWaiting && !controls->PadInputsPressed().empty())
    {
        controls->BindPad(control, controls->PadInputsPressed().front());
        mWaiting = false;
    }
    // Sound and save follow only a made binding; with nothing pressed the wait goes on silently.
    if (!mWaiting)
    {
        PlaySound("MenuSelect");
        Saved();
    }
}

bool GUISOptionsScreen::HandleEvent(int32_t code, float, float)
{
    // Modal while open: the screens behind it get neither ticks nor clicks.
    if (code != GUIEvent::kTick)
        return true;
    // While waiting, every input goes to TakeNewBinding, so the arrow keys get bound instead of
    // moving the selection.
    if (mWaiting)
    {
        TakeNewBinding();
        return true;
    }
    if (KeyWentDown(ALLEGRO_KEY_ESCAPE) || PadWentDown(kPadEast))
    {
        Close();
        return true;
    }
    // Each direction accepts its bound control, its GUI control or the raw arrow key, so the menu
    // stays usable whatever the bindings.
    const bool up = Pressed("Up") || Pressed("GUI_Up") || KeyWentDown(ALLEGRO_KEY_UP);
    const bool down = Pressed("Down") || Pressed("GUI_Dn") || KeyWentDown(ALLEGRO_KEY_DOWN);
    const bool left = Pressed("Left") || Pressed("GUI_Lf") || KeyWentDown(ALLEGRO_KEY_LEFT);
    const bool right = Pressed("Right") || Pressed("GUI_Rg") || KeyWentDown(ALLEGRO_KEY_RIGHT);
    // Opposite directions cancel out; vertical moves come before changes and changes before
    // Activate, so a tick does one thing at most.
    if (up != down)
        Move(up ? -1 : 1);
    else if (left != right)
        Change(left ? -1 : 1);
    else if (Pressed("Enter") || Pressed("Jump") || KeyWentDown(ALLEGRO_KEY_ENTER))
        Activate();
    return true;
}

void GUISOptionsScreen::RenderObject()
{
    // A near-opaque dark quad over the whole screen, then the framed panel inside it.
    DrawGUIQuad(0.0f, 0.0f, 480.0f, 360.0f, 0.03f, 0.04f, 0.10f, 0.94f);
    DrawFilledRect(24.0f, 10.0f, 456.0f, 350.0f, Tint{0.09f, 0.11f, 0.22f, 1.0f});
    DrawOutlinedRect(24.0f, 10.0f, 456.0f, 350.0f, 2.0f, Tint{0.24f, 0.66f, 0.63f, 1.0f});
    glEnable(GL_TEXTURE_2D);
    DrawMenuText("OPTIONS", 240.0f, 32.0f, 0.30f, kHeading, true);
    // The column titles sit 9.5 above the first control row, which is pushed down 8.5.
    DrawMenuText("KEYS", kKeysX, kTop + kRowHeight * static_cast<float>(kFirstControl) - 1.0f, 0.13f, kHint);
    DrawMenuText("PAD", kPadX, kTop + kRowHeight * static_cast<float>(kFirstControl) - 1.0f, 0.13f, kHint);

    const ControlManager *controls = Controls();
    for (int32_t row = 0; row < kRowCount; row++)
    {
        // The control rows sit a little lower, under their column titles.
        const float y = kTop + kRowHeight * static_cast<float>(row) + (row >= kFirstControl ? 8.5f : 0.0f) +
                        (row >= kHelpRow ? 4.0f : 0.0f);
        const MenuTextColour &colour = row == mRow ? kChosen : kPlain;
        if (row == mRow)
            DrawFilledRect(32.0f, y - 9.0f, 448.0f, y + 2.5f, Tint{0.15f, 0.45f, 0.50f, 0.55f});
        std::string label, keys, pad;
        if (row < kFirstControl)
        {
            label = kSettingLabels[row];
            // Setting values sit between arrows, since left and right change them.
            keys = "<  " + ValueText(row) + "  >";
        }
        else if (const char *control = ControlOfRow(row))
        {
            label = ControlLabel(control);
            if (const ControlState *state = controls ? controls->FindControl(control) : nullptr)
            {
                // The dpad stick is passed along so pad inputs are named as the manager reads the
                // dpad.
                const int32_t dpad = controls->GetDpadStick();
                keys = BindingPairText(KeyName(state->primary.key), KeyName(state->secondary.key));
                pad = BindingPairText(PadInputName(state->primary.joystick, dpad),
                                      PadInputName(state->secondary.joystick, dpad));
            }
            if (row == mRow && mWaiting)
                keys = "PRESS A KEY OR PAD BUTTON...", pad = "";
        }
        else
            label = row == kHelpRow    ? "SHOW THE CONTROLS CARD"
                    : row == kResetRow ? "RESET CONTROLS TO DEFAULTS"
                                       : "BACK";
        DrawMenuText(label, kLabelX, y, kTextScale, colour);
        DrawMenuText(keys, kKeysX, y, kTextScale, colour);
        DrawMenuText(pad, kPadX, y, kTextScale, colour);
    }
    const char *hint = mWaiting ? "PRESS THE NEW KEY OR PAD BUTTON     ESC  CANCEL"
                                : "UP/DOWN  CHOOSE     LEFT/RIGHT  CHANGE     ENTER  REBIND     ESC  BACK";
    DrawMenuText(hint, 240.0f, 344.0f, 0.14f, kHint, true);
    // Sub-objects are drawn last, over the panel.
    GUIBaseObject::RenderObject();
}

bool OpenOptionsOnRequest()
{
    GUIManager *gui = Global().rGUIManager;
    // False when there is no GUI manager or neither the O key nor the pad's Select went down this
    // tick.
    if (!gui || !(KeyWentDown(GUISOptionsScreen::kOpenKey) || PadWentDown(kPadSelect)))
        return false;
    auto *options = dynamic_cast<GUISOptionsScreen *>(gui->FindObject(GUISOptionsScreen::kName));
    // False also when the screen is missing or already open, so callers go on with their tick.
    if (!options || options->IsOpen())
        return false;
    options->Open();
    return true;
}

void DrawOptionsKeyHint(float x, float y)
{
    DrawMenuText("O  OPTIONS", x, y, 0.16f, MenuTextColour{0.85f, 0.88f, 1.0f, 0.9f});
}
