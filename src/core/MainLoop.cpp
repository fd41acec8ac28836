/*
 * Runs the program from start to exit. It seeds rand from the clock, parses the switches, and may
 * open a demo to record or play. It then boots and loops: each pass takes one event, calls the
 * event handler and then the render handler, and repeats until the quit flag is set. After the
 * loop it finishes the demo, stops live reload and tears down. The demo lives in global state as a
 * raw pointer, released from its unique_ptr in OpenDemo and deleted in CloseDemo. In a timedemo
 * the timer never starts and WaitForEvent makes timer events itself, so ticks run back to back.
 */
#include "core/MainLoop.h"

#include "core/Boot.h"
#include "core/DebugLog.h"
#include "core/Demo.h"
#include "core/Gears.h"
#include "core/GlobalState.h"
#include "core/LiveReload.h"
#include "core/Switches.h"
#include "platform/ControlManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
void OpenDemo(const DemoRequest &request, uint32_t timeSeed)
{
    GlobalState &g = Global();
    if (request.mode == DemoMode::None)
        return;
    std::string error;
    std::unique_ptr<DemoSession> demo = request.mode == DemoMode::Record
                                            ? DemoSession::OpenRecording(request.path, timeSeed, error)
                                            : DemoSession::OpenPlayback(request.path, request.mode, error);
    if (!demo)
    {
        std::fprintf(stderr, "Demo file %s: %s. Starting without it.\n", request.path, error.c_str());
        return;
    }
    // Playback reseeds rand with the seed held by the demo, replacing the clock seed set earlier,
    // while a recording is handed timeSeed, the value rand was seeded with.
    if (demo->IsPlayback())
        std::srand(demo->Seed());
    g.bTimeDemo = demo->Mode() == DemoMode::Time;
    g.rDemo = demo.release();
}

void CloseDemo(double seconds, int32_t frames)
{
    GlobalState &g = Global();
    if (!g.rDemo)
        return;
    g.rDemo->Finish(g.iTicksRun);
    if (g.bTimeDemo)
    {
        // A zero or negative span gives a rate of 0 instead of dividing by zero; e.g. 600 ticks in
        // 2.0 seconds gives rate 0.5 and 300 ticks/s.
        const double rate = seconds > 0.0 ? 1.0 / seconds : 0.0;
        std::fprintf(stderr,
                     "Timedemo: %u ticks, %i frames in %.3f seconds: %.1f ticks/s, %.1f frames/s; "
                     "at most %d enemies and %d projectiles alive\n",
                     g.iTicksRun, frames, seconds, g.iTicksRun * rate, frames * rate, g.rDemo->MostEnemies(),
                     g.rDemo->MostProjectiles());
    }
    delete g.rDemo;
    g.rDemo = nullptr;
}

// In a timedemo no timer runs: when no event waits, the next tick is due at once.
void WaitForEvent()
{
    GlobalState &g = Global();
    // al_get_next_event fills mCurrentEvent and returns true when an event waits; that event is
    // then handled as it is.
    if (g.bTimeDemo && !al_get_next_event(g.rEventQueue, &g.mCurrentEvent))
    {
        // The made-up event names the game's own timer as its source, so the handler treats it as
        // an ordinary tick.
        g.mCurrentEvent = {};
        g.mCurrentEvent.type = ALLEGRO_EVENT_TIMER;
        g.mCurrentEvent.timer.source = g.rTimer;
        return;
    }
    if (!g.bTimeDemo)
        al_wait_for_event(g.rEventQueue, &g.mCurrentEvent);
}

int32_t gFramesRendered = 0;
} // namespace

void RunFPSCounter(MainLoopState *state)
{
    GlobalState &g = Global();
    gFramesRendered++;
    state->dNow = al_get_time();
    const double elapsed = state->dNow - state->dFPSClock;
    // Once at least a second has passed, the rate is the frames counted since the last reset over
    // the real span, e.g. 62 frames in 1.02 s gives about 60.8; the window then restarts from now.
    if (elapsed >= 1.0)
    {
        g.fMeasuredFPS = static_cast<float>(state->iFrameCount / elapsed);
        if (g.bLogFPS)
            std::fprintf(stderr, "FPS: %f\n", static_cast<double>(g.fMeasuredFPS));
        state->iFrameCount = 0;
        state->dFPSClock = state->dNow;
    }
    // Counted after the check, so the frame that closes one window is the first frame of the next.
    state->iFrameCount++;
}

int ZarvoxelMain(int argc, char **argv)
{
    ResetGlobalState();
    const uint32_t timeSeed = static_cast<uint32_t>(std::time(nullptr));
    std::srand(timeSeed);

    const DemoRequest demoRequest = ParseSwitches(argc, argv);
    OpenDemo(demoRequest, timeSeed);

    // A boot that fails has said what failed; the exit code tells scripts and
    // launchers that the game never ran.
    if (!BootAllegro() || !BootManagers())
        return kBootFailedExitCode;
    RegisterEventSources();
    LoadStartupResources();
    RunPostBoot();
    StartLiveReloadIfAsked();

    GlobalState &g = Global();
    MainLoopState state;
    // Boot or the switches may already have asked to quit; the function then returns at once
    // without entering the loop.
    if (g.bQuit)
        return 0;
    if (!g.bTimeDemo)
        al_start_timer(g.rTimer);
    state.dFPSClock = al_get_time();
    const double loopStart = state.dFPSClock;
    gFramesRendered = 0;
    g.rControlManager->ClearSnapshots();

    DebugPushPrint(false, "[Begin Main Loop]\n");
    while (!g.bQuit)
    {
        DebugPushPrintS("Debug_MainLoop", "[Begin Main Iteration]\n");
        WaitForEvent();
        // A null handler falls back to the default on every pass, so clearing the global restores
        // HandleEvent (and below, GameGearRender).
        if (!g.rEventHandler)
            g.rEventHandler = HandleEvent;
        g.rEventHandler(&state);
        DebugPrint("Handled Event\n");
        if (!g.rRenderHandler)
            g.rRenderHandler = GameGearRender;
        g.rRenderHandler(&state);
        DebugPrint("Handled Render\n");
        DebugPopPrint("[Complete Main Iteration]\n");
    }
    DebugPopPrint("[End Main Loop]\n");

    // The demo's report uses the wall-clock span of the whole loop and the frames counted by
    // RunFPSCounter.
    CloseDemo(al_get_time() - loopStart, gFramesRendered);
    StopLiveReload();
    Teardown();
    EndProcess();
    return 0;
}
