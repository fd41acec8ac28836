/*
 * Takes slot 0 of Allegro's joysticks as the game's pad and records it in GlobalState. When a
 * ControlManager is given, it also rebinds the d-pad and hands the manager a fresh snapshot of the
 * pad. OnPadConfigurationChanged rescans Allegro's devices first, so the adoption sees the new
 * device list.
 */
#include "platform/PadConnection.h"

#include "core/GlobalState.h"
#include "platform/ControlManager.h"
#include "platform/InputCapture.h"

#include <allegro5/allegro.h>
#include <cstdio>
#include <string>

int32_t FindDpadStick(ALLEGRO_JOYSTICK *pad)
{
    if (!pad)
        return -1;
    const int32_t sticks = al_get_joystick_num_sticks(pad);
    for (int32_t stick = 0; stick < sticks; stick++)
        if (al_get_joystick_stick_flags(pad, stick) & ALLEGRO_JOYFLAG_DIGITAL)
            return stick;
    return -1;
}

void AdoptFirstPad(ControlManager *controls)
{
    GlobalState &g = Global();
    ALLEGRO_JOYSTICK *previous = g.rJoystick;
    const bool installed = al_is_joystick_installed();
    g.rJoystick = installed && al_get_num_joysticks() > 0 ? al_get_joystick(0) : nullptr;
    // Messages print only when the pad changes, so adopting the same pad again stays quiet.
    if (g.rJoystick != previous)
    {
        if (g.rJoystick)
        {
            const char *name = al_get_joystick_name(g.rJoystick);
            std::fprintf(stderr, "Pad connected: %s, %i buttons, %i sticks\n", name ? name : "unnamed",
                         al_get_joystick_num_buttons(g.rJoystick), al_get_joystick_num_sticks(g.rJoystick));
        }
        else if (previous)
            std::fprintf(stderr, "Pad disconnected\n");
    }
    if (!controls)
        return;
    const int32_t dpad = FindDpadStick(g.rJoystick);
    if (dpad >= 0)
        controls->SetDpadStick(dpad);
    // Runs even when no pad is found, because a null joystick captures as an empty snapshot that
    // clears what the old pad held.
    controls->OnPadReconfigured(CaptureJoystick(g.rJoystick));
}

void OnPadConfigurationChanged(ControlManager *controls)
{
    if (!al_is_joystick_installed())
        return;
    al_reconfigure_joysticks();
    AdoptFirstPad(controls);
}
