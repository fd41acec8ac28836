#pragma once
// Parses the binding texts of control rebinding: "NULL", "KEY...", "MOS...",
// "JOYBTN<n>" and "JOYSTK?<stick>?<axis>?<P|N>". Only joystick bindings can be set
// by text; everything else leaves the binding empty. Logs what it did.
#include "platform/ControlState.h"

ControlBinding ParseBinding(const char *text);
