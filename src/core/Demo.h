#pragma once
// Demo files: the random seed and, per tick, the device snapshots the control
// update consumed. Replaying them reproduces a run tick for tick, since game
// logic reads nothing else that varies (no wall clock).
//
// Text format, one record per line, ticks non-decreasing:
//   ZXDEMO 1
//   seed <n>
//   <tick> K <keycode>...                      keyboard snapshot: the keys down
//   <tick> M <mask>                            mouse snapshot: bit n-1 = button n
//   <tick> P <x> <y>                           mouse position in canvas pixels
//   <tick> J <buttons> <sticks> <b>... <a>...  joystick snapshot (3 axes per stick)
//   <tick> S <name>                            save screenshots/<name>.png after the tick;
//                                              in a level, also log where the heroine is
//   <tick> E                                   the demo ends before this tick
#include "core/Switches.h"
#include "platform/InputSnapshot.h"

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ControlManager;

struct DemoTick
{
    uint32_t tick = 0;
    ControlInputs inputs;
    std::optional<std::pair<int32_t, int32_t>> mousePosition;
    std::string screenshot;
};

struct DemoData
{
    uint32_t seed = 0;
    std::vector<DemoTick> ticks; // one entry per tick that has records, in order
    std::optional<uint32_t> endTick;

    // The tick before which playback stops.
    uint32_t LastTick() const;
};

// Parses a demo; false with a message naming the line on malformed input.
bool ParseDemo(std::istream &in, DemoData &demo, std::string &error);
void WriteDemoHeader(std::ostream &out, uint32_t seed);
void WriteDemoTick(std::ostream &out, const DemoTick &tick);

class DemoSession
{
public:
    // Null and a message when the file cannot be read or is malformed.
    static std::unique_ptr<DemoSession> OpenPlayback(const char *path, DemoMode mode, std::string &error);
    static std::unique_ptr<DemoSession> OpenRecording(const char *path, uint32_t seed, std::string &error);

    DemoMode Mode() const { return mMode; }
    uint32_t Seed() const { return mData.seed; }
    bool IsPlayback() const { return mMode == DemoMode::Play || mMode == DemoMode::Time; }

    // Right before the control update of a tick: playback replaces the pending
    // snapshots with the recorded ones; recording writes what is pending.
    void BeforeControlUpdate(uint32_t tick, ControlManager &controls);
    // The screenshot the demo asks for after this tick, or empty.
    std::string ScreenshotAfter(uint32_t tick) const;
    bool HasEnded(uint32_t ticksRun) const;
    // Recording: writes the end record and closes the file.
    void Finish(uint32_t ticksRun);
    // The most enemies and projectiles alive after any tick, for the timedemo's report.
    void NoteCrowd(int32_t enemies, int32_t projectiles);
    int32_t MostEnemies() const { return mMostEnemies; }
    int32_t MostProjectiles() const { return mMostProjectiles; }

private:
    DemoMode mMode = DemoMode::None;
    DemoData mData;
    size_t mNext = 0;
    std::ofstream mOut;
    std::optional<std::pair<int32_t, int32_t>> mLastMouse;
    int32_t mMostEnemies = 0;
    int32_t mMostProjectiles = 0;
};

// Screenshot and demo names are plain file names: letters, digits, '-', '_', '.'.
bool IsSafeScreenshotName(const std::string &name);
