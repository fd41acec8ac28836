/*
 * Moves player settings between a PlayerSettings value and the running option, control and audio
 * managers. The apply functions change only what the settings hold. CaptureSettings reads the
 * current state back and records only the bindings that differ from the defaults.
 * SaveSettingsFromGame ties these to the settings file stored through PlayerSettingsInUse, which
 * stays null until a file is stored there.
 */
#include "core/SettingsApply.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "core/PlayerSettings.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/DisplayManager.h"
#include "platform/WindowScale.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounds to the nearest percent: a volume of 0.996 gives 100, where truncation would give 99.
int32_t Percent(float volume)
{
    return static_cast<int32_t>(std::lround(volume * 100.0f));
}
} // namespace

// Returns a reference to a static pointer so callers can set it; SaveSettingsFromGame does nothing
// while it is null.
PlayerSettingsFile *&PlayerSettingsInUse()
{
    static PlayerSettingsFile *sSettings = nullptr;
    return sSettings;
}

void ApplySettingsToOptionsAndControls(const PlayerSettings &settings, OptionsManager &options,
                                       ControlManager &controls, int32_t maxScale)
{
    if (settings.fullscreen)
        options.SetOptionBool("Fullscreen", *settings.fullscreen);
    if (settings.windowScale)
    {
        // The scale is clamped to 1 through maxScale, and a maxScale below 1 counts as 1. The
        // window is that multiple of the canvas, so scale 2 on a 480 by 360 canvas gives 960 by
        // 720.
        const int32_t scale = std::clamp(*settings.windowScale, 1, std::max(1, maxScale));
        const GlobalState &g = Global();
        options.SetOptionInt("WinSizeX", scale * g.iCanvasW);
        options.SetOptionInt("WinSizeY", scale * g.iCanvasH);
    }
    if (settings.dpadStick)
        controls.SetDpadStick(*settings.dpadStick);
    for (const SettingsBinding &binding : settings.bindings)
    {
        // Each binding overwrites both keys and both pad inputs of its control; a control without
        // a bind line keeps what it had.
        ControlState &control = controls.GetControlState(binding.control.c_str());
        control.primary.key = binding.keys[0];
        control.secondary.key = binding.keys[1];
        control.primary.joystick = binding.pads[0];
        control.secondary.joystick = binding.pads[1];
        control.ResetState();
    }
}

void ApplySettingsToAudio(const PlayerSettings &settings, AudioManager &audio)
{
    if (settings.musicPercent)
        audio.SetMusicVolume(static_cast<float>(*settings.musicPercent) / 100.0f);
    if (settings.soundPercent)
        audio.SetSoundVolume(static_cast<float>(*settings.soundPercent) / 100.0f);
}

void CaptureSettings(PlayerSettings &settings, const ControlManager &controls, const AudioManager *audio,
                     bool fullscreen, int32_t windowScale)
{
    if (audio)
    {
        settings.musicPercent = Percent(audio->GetMusicVolume());
        settings.soundPercent = Percent(audio->GetSoundVolume());
    }
    settings.fullscreen = fullscreen;
    // A scale of 0 or less, as passed in full screen, leaves the stored windowScale as it was.
    if (windowScale > 0)
        settings.windowScale = windowScale;
    settings.dpadStick = controls.GetDpadStick();
    settings.bindings.clear();
    // Defaults are fetched for the current d-pad stick, so a pad binding equal to that stick's
    // default is not stored.
    for (int32_t i = 0; i < controls.GetControlCount(); i++)
    {
        const char *name = controls.GetControlName(i);
        ControlBinding primary, secondary;
        ControlManager::GetDefaultBindings(name, controls.GetDpadStick(), primary, secondary);
        const ControlState &control = *controls.FindControl(name);
        SettingsBinding binding{
            name, {control.primary.key, control.secondary.key}, {control.primary.joystick, control.secondary.joystick}};
        const SettingsBinding defaults{name, {primary.key, secondary.key}, {primary.joystick, secondary.joystick}};
        // bindings was cleared above and only changed controls are added, so a control set back to
        // its default drops out of the file.
        if (!(binding == defaults))
            settings.bindings.push_back(binding);
    }
}

bool SaveSettingsFromGame()
{
    GlobalState &g = Global();
    if (!PlayerSettingsInUse() || !g.rControlManager)
        return false;
    // Without a display manager the game counts as windowed.
    const bool fullscreen = g.rDisplayManager && g.rDisplayManager->IsFullscreen();
    // In full screen the scale passed is 0, so the last windowed scale stays in the settings.
    CaptureSettings(PlayerSettingsInUse()->Values(), *g.rControlManager, g.rAudioManager, fullscreen,
                    fullscreen ? 0 : CurrentWindowScale());
    return PlayerSettingsInUse()->Save();
}
