#pragma once
// The pad the controls read: the first joystick Allegro knows. Taken at boot and
// again whenever Allegro reports that pads were plugged in or out, so a pad that
// arrives late works and one that leaves lets go of what it held.
#include <cstdint>

struct ALLEGRO_JOYSTICK;
class ControlManager;

// The first stick that reports digital directions (a d-pad), or -1.
int32_t FindDpadStick(ALLEGRO_JOYSTICK *pad);

// Stores the first joystick in GlobalState and, when controls are given, moves
// their d-pad bindings to where this pad reports its d-pad and makes its
// resting state the baseline. Says on standard error when the pad changed.
void AdoptFirstPad(ControlManager *controls);

// The configuration event: Allegro rescans its devices, then the first pad is adopted.
void OnPadConfigurationChanged(ControlManager *controls);
