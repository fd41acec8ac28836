/*
 * Turns a rebinding text into a control binding. Null, "NULL", key and mouse texts give a default
 * binding, and joystick texts set only the joystick part. Anything else logs a warning and also
 * gives a default binding.
 */
#include "platform/BindingParser.h"

#include "core/DebugLog.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool StartsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int32_t DigitAt(const char *text, size_t position)
{
    return text[position] - '0';
}

void ParseJoystick(const char *text, ControlBinding &binding)
{
    const size_t length = std::strlen(text);
    // Example: "JOYBTN12" gives button 12 and "JOYBTN7" gives 7; atoi stops at the first
    // non-digit.
    if (StartsWith(text, "JOYBTN") && length > 6)
    {
        // One digit for "JOYBTN7", otherwise the two characters after the prefix.
        char number[3] = {text[6], length > 7 ? text[7] : '\0', '\0'};
        binding.joystick = std::atoi(number);
        DebugForcePrint("Set joystick button to %i\n", binding.joystick);
    }
    else if (StartsWith(text, "JOYSTK") && length > 11)
    {
        // The characters at positions 6, 8 and 10 are separators and are not checked. Example:
        // "JOYSTK_1_0_P" is stick 1, axis 0, positive, which gives base + 10 + 0 + 1.
        binding.joystick = kJoystickStickBase + 10 * DigitAt(text, 7) + 2 * DigitAt(text, 9);
        char direction = text[11];
        // Any other direction letter keeps the negative input, which is what the warning below
        // reports.
        if (direction == 'P')
            binding.joystick++;
        if (direction == 'P' || direction == 'N')
            DebugForcePrint("Successfully bound %s to %i\n", text, binding.joystick);
        else
            DebugForcePrint("Warning, type %s should be P or N, assuming N for now.\n", text);
    }
    else
    {
        DebugForcePrint("Warning, type %s is not a valid Joystick type.\n", text);
    }
}
} // namespace

ControlBinding ParseBinding(const char *text)
{
    ControlBinding binding;
    // These texts leave the binding as it was default-constructed.
    if (!text || std::strcmp(text, "NULL") == 0 || StartsWith(text, "KEY") || StartsWith(text, "MOS"))
        return binding;
    if (StartsWith(text, "JOY"))
        ParseJoystick(text, binding);
    else
        DebugForcePrint("Warning, could not resolve control type %s\n", text);
    return binding;
}
