#pragma once
// Between the player's settings and the running game: what boot applies (after
// Configuration.lua) and what the options screen saves.
#include <cstdint>

struct PlayerSettings;
class PlayerSettingsFile;
class OptionsManager;
class ControlManager;
class AudioManager;

// Full screen and window size options, the d-pad stick and the rebound controls.
// The scale is held to maxScale, what the screen shows.
void ApplySettingsToOptionsAndControls(const PlayerSettings &settings, OptionsManager &options,
                                       ControlManager &controls, int32_t maxScale);
void ApplySettingsToAudio(const PlayerSettings &settings, AudioManager &audio);

// Writes what the game runs with into the settings: the controls that differ
// from their defaults become bind lines; windowScale 0 keeps the stored scale.
void CaptureSettings(PlayerSettings &settings, const ControlManager &controls, const AudioManager *audio,
                     bool fullscreen, int32_t windowScale);

// The player's settings file the game runs with: made at boot after
// Configuration.lua, null in tests that boot without one.
PlayerSettingsFile *&PlayerSettingsInUse();

// Captures the running game into the settings file in use and saves it.
bool SaveSettingsFromGame();
