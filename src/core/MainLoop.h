#pragma once
// The entry: boot, main loop and teardown. Returns 0 after a run, and
// kBootFailedExitCode when a boot step failed (the failure is printed).
struct MainLoopState;

constexpr int kBootFailedExitCode = 1;

int ZarvoxelMain(int argc, char **argv);
// Once per rendered frame: measures frames per second over each second.
void RunFPSCounter(MainLoopState *state);
