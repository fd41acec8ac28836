#pragma once
// What the menus call keys, pad inputs and controls.
#include <cstdint>
#include <string>

// "Z", "SPACE", "LCTRL"... in capitals; "-" for none.
std::string KeyName(int32_t key);
// "SOUTH", "START", "D-PAD LEFT", "L-STICK UP", "BUTTON 12"...; "-" for none.
std::string PadInputName(int32_t input, int32_t dpadStick);
// Both bindings of a device side by side: "UP / W", "D-PAD UP / L-STICK UP", or "-".
std::string BindingPairText(const std::string &first, const std::string &second);
// The menu's name of a control ("MENU CONFIRM" for "Enter"); the name itself when unknown.
std::string ControlLabel(const char *control);
