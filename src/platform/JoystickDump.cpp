#include "platform/JoystickDump.h"

#include "core/DebugLog.h"

#include <allegro5/allegro.h>

// Logs, inside a pushed debug section, how many joysticks Allegro sees and the name, button count
// and stick count of slot 0. When joysticks are not installed or none is present, it logs an error
// line for that slot instead.
void PrintJoystickBootDump()
{
    DebugPushPrint(true, "[Joystick Boot] Begin dump\n");
    const bool installed = al_is_joystick_installed();
    DebugPrint("Total Joysticks connected: %i\n", installed ? al_get_num_joysticks() : 0);
    ALLEGRO_JOYSTICK *joystick = installed && al_get_num_joysticks() > 0 ? al_get_joystick(0) : nullptr;
    if (joystick)
    {
        const char *name = al_get_joystick_name(joystick);
        DebugPrint(" Joystick name: %s\n", name ? name : "");
        DebugPrint(" Buttons: %i\n", al_get_joystick_num_buttons(joystick));
        DebugPrint(" Sticks: %i\n", al_get_joystick_num_sticks(joystick));
    }
    else
    {
        DebugPrint(" Error:  Could not read joystick in slot 0.\n");
    }
    DebugPopPrint("[Joystick Boot] End dump\n");
}
