#pragma once
// Device snapshots the control manager reads. They are our own copies of the
// Allegro device states, so the control logic and demo files need no live device.
#include <bitset>
#include <cstdint>
#include <optional>

constexpr int32_t kKeyCodeCount = 227; // Allegro keycodes 1..226
constexpr int32_t kMaxJoystickButtons = 32;
constexpr int32_t kMaxJoystickSticks = 16;
constexpr int32_t kMaxJoystickAxes = 3;

struct KeyboardSnapshot
{
    std::bitset<kKeyCodeCount> down;
    bool IsDown(int32_t key) const { return key > 0 && key < kKeyCodeCount && down[key]; }
    bool operator==(const KeyboardSnapshot &) const = default;
};

struct MouseSnapshot
{
    uint32_t buttons = 0; // bit n-1 set when button n is down
    bool IsDown(int32_t button) const { return button >= 1 && button <= 32 && (buttons >> (button - 1)) & 1u; }
    bool operator==(const MouseSnapshot &) const = default;
};

struct JoystickSnapshot
{
    int32_t buttonCount = 0;
    int32_t stickCount = 0;
    int32_t buttons[kMaxJoystickButtons]{};
    float axes[kMaxJoystickSticks][kMaxJoystickAxes]{};
    bool operator==(const JoystickSnapshot &) const = default;
};

// Everything the control update consumes in one tick.
struct ControlInputs
{
    std::optional<KeyboardSnapshot> keyboard;
    std::optional<MouseSnapshot> mouse;
    std::optional<JoystickSnapshot> joystick;
    bool operator==(const ControlInputs &) const = default;
};
