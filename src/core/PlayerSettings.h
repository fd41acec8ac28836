#pragma once
// The player's settings: the two volumes, full screen, the window scale, the
// controls rebound on the options screen and whether the controls card was
// seen. They are kept as a small text file in the player's config folder and
// applied after Configuration.lua, which the game never writes.
//
//   # comments and blank lines are ignored
//   music 50                       music volume, percent
//   sound 65                       sound volume, percent
//   fullscreen on|off
//   scale 2                        the window is 2 x 480 by 2 x 360
//   controls-help seen|unseen
//   dpad 3                         the stick the pad bindings' d-pad sits on
//   bind Jump keys 26 75 pad 0 -   keycodes and pad inputs of both bindings, - for none
//
// Lines that are not given leave the setting as Configuration.lua made it.
#include "platform/ControlState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SettingsBinding
{
    std::string control;
    int32_t keys[2] = {kUnbound, kUnbound};
    int32_t pads[2] = {kUnbound, kUnbound};
    bool operator==(const SettingsBinding &) const = default;
};

struct PlayerSettings
{
    std::optional<int32_t> musicPercent;
    std::optional<int32_t> soundPercent;
    std::optional<bool> fullscreen;
    std::optional<int32_t> windowScale;
    std::optional<int32_t> dpadStick;
    bool controlsHelpSeen = false;
    std::vector<SettingsBinding> bindings; // one per control at most, in file order
    bool operator==(const PlayerSettings &) const = default;
};

constexpr int32_t kMaxWindowScale = 16;
constexpr size_t kMaxSettingsFileSize = 16 * 1024;

// False with a reason ("line 3: ...") when the text is not a settings file.
bool ParsePlayerSettings(const std::string &text, PlayerSettings &settings, std::string &error);
std::string FormatPlayerSettings(const PlayerSettings &settings);

// The settings file on disk. Saving writes a temporary file and renames it over
// the old one, so a crash never leaves half a file; a file that could not be
// read is renamed aside (".bad") by the next save instead of being lost.
class PlayerSettingsFile
{
  public:
    static constexpr const char *kFileName = "settings.txt";

    // $XDG_CONFIG_HOME/zarvoxel-x, else ~/.config/zarvoxel-x; empty when neither is known.
    static std::string DefaultDirectory();

    explicit PlayerSettingsFile(std::string directory);

    const std::string &GetPath() const { return mPath; }
    // Reads the file. A missing file is a fresh start; one that cannot be used
    // gets one message naming it and leaves the defaults. False in that case.
    bool Load();
    // False, with a message, when the file could not be written.
    bool Save();

    PlayerSettings &Values() { return mValues; }
    const PlayerSettings &Values() const { return mValues; }
    bool IsKeptAside() const { return mKeepAside; }

  private:
    std::string mDirectory;
    std::string mPath;
    PlayerSettings mValues;
    bool mKeepAside = false;
};
