#pragma once
// One named control: two bindings and the per-tick state the update computes.
#include <cstdint>

constexpr int32_t kUnbound = -1;
// Joystick inputs: 0..99 are buttons; 100 + 10*stick + 2*axis + direction are
// stick directions (direction 1 positive, 0 negative).
constexpr int32_t kJoystickStickBase = 100;

struct ControlBinding
{
    int32_t key = kUnbound;
    int32_t mouseButton = kUnbound;
    int32_t joystick = kUnbound;
    bool operator==(const ControlBinding &) const = default;
};

struct ControlState
{
    ControlBinding primary;
    ControlBinding secondary;
    bool bPressed = false;  // went down in this update
    bool bReleased = false; // went up in this update
    bool bDown = false;
    int32_t iHoldCount = -1; // 0 in the update of the press, -1 when not held
    bool bReleaseLatch = false;

    void ResetState()
    {
        bPressed = bReleased = bDown = bReleaseLatch = false;
        iHoldCount = -1;
    }
};
