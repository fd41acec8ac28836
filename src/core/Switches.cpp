/*
 * Turns the command line into game settings. Each argument after the program path is compared
 * exactly with a fixed table of switches, and the matching entry's function sets a global flag, an
 * audio block flag or the returned demo request. A switch that takes a value reads the next
 * argument but does not consume it. If such a switch is the last argument, it is ignored.
 */
#include "core/Switches.h"

#include "core/GlobalState.h"
#include "core/LiveReload.h"
#include "platform/AudioBlockFlags.h"
#include "scripting/Utilities.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// One table entry: the exact text to match, whether the next argument is passed as its value, and
// the function to run. That function is given null when takesValue is false.
struct Switch
{
    const char *name;
    bool takesValue;
    void (*apply)(const char *value, DemoRequest &demo);
};

void Redirect(const char *path, DemoRequest &)
{
    // Check first: a failed freopen would close standard error and lose every later message.
    if (FILE *probe = std::fopen(path, "w"))
    {
        std::fclose(probe);
        // The probe showed that the path opens for writing, and only then is standard error
        // reopened onto it.
        if (std::freopen(path, "w", stderr))
        {
            // A file would be fully buffered; keep every line, even if the game dies.
            std::setvbuf(stderr, nullptr, _IOLBF, 0);
            return;
        }
    }
    // Reached when either the probe or freopen fails; errno comes from the call that failed.
    std::fprintf(stderr, "Could not redirect standard error to %s: %s\n", path, std::strerror(errno));
}

void SkipTo(const char *level, DemoRequest &)
{
    Global().bSkipToLevel = true;
    AssignString(&Global().sSkipLevelName, level);
    std::fprintf(stderr, "Skipping to level %s\n", level);
}

// The companion's port; the default suits the game, tests run theirs elsewhere.
void LoomtidePort(const char *value, DemoRequest &)
{
    char *end = nullptr;
    errno = 0;
    const long port = std::strtol(value, &end, 10);
    // Rejects text with no digits, trailing characters, values that overflow long, and ports
    // outside 1..65535. For example, "0", "70000" and "80x" are ignored, while "8080" is stored.
    if (errno != 0 || end == value || *end != '\0' || port < 1 || port > 65535)
    {
        std::fprintf(stderr, "Ignoring -loomtideport %s: a port is a number from 1 to 65535\n", value);
        return;
    }
    // The range check above makes the narrowing to 16 bits lossless.
    Global().iLoomtidePort = static_cast<uint16_t>(port);
}

void Demo(DemoMode mode, const char *path, DemoRequest &demo)
{
    // Both fields are overwritten, so when several demo switches are given the last one wins.
    demo.mode = mode;
    demo.path = path;
}

const Switch kSwitches[] = {
    {"-startupdebug", false, [](const char *, DemoRequest &) { Global().bStartupDebug = true; }},
    {"-redirect", true, Redirect},
    {"-blockaudio", false, [](const char *, DemoRequest &) { gbBlockAllAudio = true; }},
    {"-blockmusic", false, [](const char *, DemoRequest &) { gbBlockMusic = true; }},
    {"-blocksound", false, [](const char *, DemoRequest &) { gbBlockSounds = true; }},
    {"-bootjoystick", false, [](const char *, DemoRequest &) { Global().bBootJoystick = true; }},
    {"-skipto", true, SkipTo},
    {"-loomtide", false, [](const char *, DemoRequest &) { Global().bConnectLoomtide = true; }},
    {"-loomtideport", true, LoomtidePort},
    {"-logfps", false, [](const char *, DemoRequest &) { Global().bLogFPS = true; }},
    // Live reload of edited scripts, pictures and levels, for modders.
    {"-watch", false, [](const char *, DemoRequest &) { gbWatchData = true; }},
    // Demo files: deterministic input recording and replay.
    {"-record", true, [](const char *path, DemoRequest &demo) { Demo(DemoMode::Record, path, demo); }},
    {"-playdemo", true, [](const char *path, DemoRequest &demo) { Demo(DemoMode::Play, path, demo); }},
    {"-timedemo", true, [](const char *path, DemoRequest &demo) { Demo(DemoMode::Time, path, demo); }},
};
} // namespace

DemoRequest ParseSwitches(int argc, char **argv)
{
    DemoRequest demo;
    if (argc > 0)
        AssignString(&Global().sProgramPath, argv[0]);
    // Starts at 1 to skip the program path. Any argument that matches no switch, including a
    // switch's value, is passed over.
    for (int i = 1; i < argc; i++)
    {
        for (const Switch &option : kSwitches)
        {
            if (std::strcmp(argv[i], option.name) != 0)
                continue;
            // A value switch with nothing after it matches but does nothing.
            if (!option.takesValue)
                option.apply(nullptr, demo);
            else if (i + 1 < argc)
                option.apply(argv[i + 1], demo);
            break;
        }
    }
    return demo;
}
