#pragma once
// Building device snapshots and comparing control states in the control and demo
// tests.
#include "platform/ControlState.h"
#include "platform/InputSnapshot.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <tuple>

inline KeyboardSnapshot KeysDown(std::initializer_list<int32_t> keys)
{
    KeyboardSnapshot snapshot;
    for (int32_t key : keys)
        snapshot.down[key] = true;
    return snapshot;
}

inline MouseSnapshot MouseButtons(uint32_t mask)
{
    MouseSnapshot snapshot;
    snapshot.buttons = mask;
    return snapshot;
}

// A pad with 12 buttons and 2 sticks, at rest.
inline JoystickSnapshot IdlePad()
{
    JoystickSnapshot snapshot;
    snapshot.buttonCount = 12;
    snapshot.stickCount = 2;
    return snapshot;
}

inline JoystickSnapshot PadWithButton(int32_t button)
{
    JoystickSnapshot snapshot = IdlePad();
    snapshot.buttons[button] = 32767;
    return snapshot;
}

inline JoystickSnapshot PadWithAxis(int32_t stick, int32_t axis, float value)
{
    JoystickSnapshot snapshot = IdlePad();
    snapshot.axes[stick][axis] = value;
    return snapshot;
}

// A common pad as Allegro reports it on Linux: 11 buttons; left stick, two
// sticks of trigger and right-stick axes, then the d-pad.
inline JoystickSnapshot RestingPad()
{
    JoystickSnapshot pad;
    pad.buttonCount = 11;
    pad.stickCount = 4;
    return pad;
}

inline JoystickSnapshot PadHolding(int32_t input)
{
    JoystickSnapshot pad = RestingPad();
    if (input < 100)
        pad.buttons[input] = 32767;
    else
        pad.axes[(input - 100) / 10][((input - 100) % 10) / 2] = (input % 2) ? 1.0f : -1.0f;
    return pad;
}

// The per-tick part of a control, the part the game reads.
inline auto StateOf(const ControlState &c)
{
    return std::make_tuple(c.bPressed, c.bReleased, c.bDown, c.iHoldCount, c.bReleaseLatch);
}

inline bool SameControl(const ControlState &a, const ControlState &b)
{
    return a.primary == b.primary && a.secondary == b.secondary && StateOf(a) == StateOf(b);
}

inline std::ostream &operator<<(std::ostream &out, const ControlBinding &b)
{
    return out << "{key " << b.key << ", mouse " << b.mouseButton << ", joy " << b.joystick << "}";
}

inline std::ostream &operator<<(std::ostream &out, const ControlState &c)
{
    return out << "primary " << c.primary << " secondary " << c.secondary << " pressed " << c.bPressed << " released "
               << c.bReleased << " down " << c.bDown << " hold " << c.iHoldCount << " latch " << c.bReleaseLatch;
}
