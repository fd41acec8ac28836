#pragma once
// Reads the live Allegro device states into our snapshots.
#include "platform/InputSnapshot.h"

struct ALLEGRO_JOYSTICK;

KeyboardSnapshot CaptureKeyboard();
MouseSnapshot CaptureMouse();
// A joystick that is null or gone captures as a snapshot with no inputs.
JoystickSnapshot CaptureJoystick(ALLEGRO_JOYSTICK *joystick);
