#pragma once
// Command-line switches. Every argument is compared with every switch; a value
// after a switch is not skipped, so it is itself compared on the next pass.

enum class DemoMode
{
    None,
    Record,
    Play,
    Time,
};

struct DemoRequest
{
    DemoMode mode = DemoMode::None;
    const char *path = nullptr; // points into argv
};

// Fills GlobalState and the audio block flags; returns what was asked of demos.
DemoRequest ParseSwitches(int argc, char **argv);
