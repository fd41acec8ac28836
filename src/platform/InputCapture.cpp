/*
 * Copies Allegro's current keyboard, mouse and joystick states into plain snapshot structs, one
 * call per device, so later code compares or replays values instead of polling devices.
 */
#include "platform/InputCapture.h"

#include <allegro5/allegro.h>
#include <algorithm>

KeyboardSnapshot CaptureKeyboard()
{
    ALLEGRO_KEYBOARD_STATE state;
    al_get_keyboard_state(&state);
    KeyboardSnapshot snapshot;
    // Keycodes run from 1 to 226, so slot 0 of the bitset stays clear.
    for (int32_t key = 1; key < kKeyCodeCount; key++)
        snapshot.down[key] = al_key_down(&state, key);
    return snapshot;
}

MouseSnapshot CaptureMouse()
{
    ALLEGRO_MOUSE_STATE state;
    al_get_mouse_state(&state);
    MouseSnapshot snapshot;
    // Button n lands in bit n-1; for example, buttons 1 and 3 down give 0b101, which is 5.
    for (int32_t button = 1; button <= 32; button++)
        if (al_mouse_button_down(&state, button))
            snapshot.buttons |= 1u << (button - 1);
    return snapshot;
}

JoystickSnapshot CaptureJoystick(ALLEGRO_JOYSTICK *joystick)
{
    JoystickSnapshot snapshot;
    if (!joystick || !al_get_joystick_active(joystick))
        return snapshot;
    ALLEGRO_JOYSTICK_STATE state;
    al_get_joystick_state(joystick, &state);
    // Counts are clamped to the snapshot's arrays, so a pad reporting 40 buttons records only the
    // first 32, and a negative count records none.
    snapshot.buttonCount = std::clamp(al_get_joystick_num_buttons(joystick), 0, kMaxJoystickButtons);
    snapshot.stickCount = std::clamp(al_get_joystick_num_sticks(joystick), 0, kMaxJoystickSticks);
    for (int32_t b = 0; b < snapshot.buttonCount; b++)
        snapshot.buttons[b] = state.button[b];
    for (int32_t s = 0; s < snapshot.stickCount; s++)
        for (int32_t a = 0; a < kMaxJoystickAxes; a++)
            snapshot.axes[s][a] = state.stick[s].axis[a];
    return snapshot;
}
