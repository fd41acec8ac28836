/*
 * Turns key codes, pad input numbers and control names into the capitalised labels the menus show.
 * Keys use Allegro's name when one is available. Pad inputs below kJoystickStickBase are buttons;
 * above it they encode a stick, an axis and a direction. Values without a known name fall back to
 * numbered text, the raw control name, or "-".
 */
#include "gui/InputNames.h"

#include "platform/ControlState.h"

#include <allegro5/allegro.h>
#include <cctype>
#include <cstring>
#include <iterator>

namespace
{
// By Allegro's numbering of a common Linux pad (Xbox-style positions).
const char *const kPadButtons[] = {"SOUTH",  "EAST",  "WEST", "NORTH",      "L SHOULDER", "R SHOULDER",
                                   "SELECT", "START", "HOME", "L-STICK IN", "R-STICK IN"};

// Pairs a control name with the label shown for it in the menus.
struct ControlLabelEntry
{
    const char *control;
    const char *label;
};

const ControlLabelEntry kControlLabels[] = {
    {"Up", "UP / CLIMB"},
    {"Down", "DOWN"},
    {"Left", "LEFT"},
    {"Right", "RIGHT"},
    {"Jump", "JUMP"},
    {"Shoot", "SHOOT"},
    {"Dash", "DASH"},
    {"Pause", "PAUSE"},
    {"ShoulderL", "SHOULDER L"},
    {"ShoulderR", "SHOULDER R"},
    {"GUI_Lf", "MENU LEFT"},
    {"GUI_Up", "MENU UP"},
    {"GUI_Rg", "MENU RIGHT"},
    {"GUI_Dn", "MENU DOWN"},
    {"Enter", "MENU CONFIRM"},
    {"ToggleFullscreen", "FULL SCREEN"},
};

std::string Capitals(const char *text)
{
    // Null becomes the empty string. The cast to unsigned char keeps std::toupper defined for
    // bytes above 127.
    std::string out = text ? text : "";
    for (char &c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

std::string KeyName(int32_t key)
{
    if (key == kUnbound)
        return "-";
    // Allegro is asked for a name only for an in-range code while the system and keyboard are
    // installed.
    if (key > 0 && key < ALLEGRO_KEY_MAX && al_is_system_installed() && al_is_keyboard_installed())
        if (const char *name = al_keycode_to_name(key))
            return Capitals(name);
    // For example, a code with no name gives "KEY 300".
    return "KEY " + std::to_string(key);
}

std::string PadInputName(int32_t input, int32_t dpadStick)
{
    if (input < 0)
        return "-";
    if (input < kJoystickStickBase)
        return input < static_cast<int32_t>(std::size(kPadButtons)) ? kPadButtons[input]
                                                                    : "BUTTON " + std::to_string(input);
    const int32_t offset = input - kJoystickStickBase;
    // Each stick takes ten numbers, two per axis, and the low bit picks the direction. Offset 23
    // decodes as stick 2, axis 1, positive, which reads "STICK 2 DOWN", or "D-PAD DOWN" when stick
    // 2 is dpadStick.
    const int32_t stick = offset / 10, axis = (offset % 10) / 2, positive = offset % 2;
    const std::string name = stick == dpadStick ? "D-PAD" : stick == 0 ? "L-STICK" : "STICK " + std::to_string(stick);
    static const char *const kDirections[3][2] = {{"LEFT", "RIGHT"}, {"UP", "DOWN"}, {"OUT", "IN"}};
    // Axes 3 and 4 have no direction words, so only the stick name is returned.
    if (axis > 2)
        return name;
    return name + " " + kDirections[axis][positive];
}

std::string BindingPairText(const std::string &first, const std::string &second)
{
    // Traces: ("-", "W") gives "W"; ("UP", "UP") gives "UP"; ("UP", "-") gives "UP"; ("-", "-")
    // gives "-".
    if (first == "-" || first == second)
        return second;
    if (second == "-")
        return first;
    return first + " / " + second;
}

std::string ControlLabel(const char *control)
{
    if (!control)
        return "";
    // An exact, case-sensitive match, searched in table order.
    for (const ControlLabelEntry &entry : kControlLabels)
        if (std::strcmp(entry.control, control) == 0)
            return entry.label;
    return control;
}
