#pragma once
// The entry: boot, main loop and teardown. Always returns 0.
struct MainLoopState;

int ZarvoxelMain(int argc, char **argv);
// Once per rendered frame: measures frames per second over each second.
void RunFPSCounter(MainLoopState *state);
