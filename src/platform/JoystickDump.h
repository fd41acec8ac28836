#pragma once
// With "-bootjoystick": what the first joystick slot holds, for players setting up pads.
void PrintJoystickBootDump();
