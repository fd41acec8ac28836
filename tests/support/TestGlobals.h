#pragma once
// Helpers shared by the unit tests: scoped changes to the process-wide state, so
// every test leaves GlobalState and the log exactly as it found them.
#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

// Installs a fresh OptionsManager as Global().rOptionsManager for the scope.
class ScopedOptions
{
  public:
    ScopedOptions() : mPrevious(Global().rOptionsManager) { Global().rOptionsManager = &mOptions; }
    ~ScopedOptions() { Global().rOptionsManager = mPrevious; }
    ScopedOptions(const ScopedOptions &) = delete;
    ScopedOptions &operator=(const ScopedOptions &) = delete;

    OptionsManager &Get() { return mOptions; }
    OptionsManager *operator->() { return &mOptions; }

    // A boolean option as a configuration script defines it (debug categories).
    void DefineBool(const char *name, bool value)
    {
        OptionCell cell{};
        cell.b = value;
        mOptions.DefineOwnedOption(name, OptionType::Bool, cell);
    }

  private:
    OptionsManager mOptions;
    OptionsManager *mPrevious;
};

// Makes sure no OptionsManager exists for the scope.
class ScopedNoOptions
{
  public:
    ScopedNoOptions() : mPrevious(Global().rOptionsManager) { Global().rOptionsManager = nullptr; }
    ~ScopedNoOptions() { Global().rOptionsManager = mPrevious; }
    ScopedNoOptions(const ScopedNoOptions &) = delete;
    ScopedNoOptions &operator=(const ScopedNoOptions &) = delete;

  private:
    OptionsManager *mPrevious;
};

// Sets the window and canvas sizes in GlobalState for the scope.
class ScopedWindowSize
{
  public:
    ScopedWindowSize(int32_t windowW, int32_t windowH, int32_t canvasW = 480, int32_t canvasH = 360)
    {
        GlobalState &g = Global();
        mSaved[0] = g.iWindowW;
        mSaved[1] = g.iWindowH;
        mSaved[2] = g.iCanvasW;
        mSaved[3] = g.iCanvasH;
        g.iWindowW = windowW;
        g.iWindowH = windowH;
        g.iCanvasW = canvasW;
        g.iCanvasH = canvasH;
    }
    ~ScopedWindowSize()
    {
        GlobalState &g = Global();
        g.iWindowW = mSaved[0];
        g.iWindowH = mSaved[1];
        g.iCanvasW = mSaved[2];
        g.iCanvasH = mSaved[3];
    }
    ScopedWindowSize(const ScopedWindowSize &) = delete;
    ScopedWindowSize &operator=(const ScopedWindowSize &) = delete;

  private:
    int32_t mSaved[4];
};

// Fixture for anything that writes to the log: a test must pop every entry it
// pushes, or every later test's indentation is off.
class LogBalancedTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        mStackDepth = DebugGetStackDepth();
        mIndentDepth = DebugGetIndentDepth();
    }
    void TearDown() override
    {
        EXPECT_EQ(DebugGetStackDepth(), mStackDepth) << "the test left log entries pushed";
        EXPECT_EQ(DebugGetIndentDepth(), mIndentDepth) << "the test left the log indented";
    }

  private:
    int32_t mStackDepth = 0;
    int32_t mIndentDepth = 0;
};

// Runs body with standard error captured and returns what it wrote.
template <typename Body> std::string CaptureStderrOf(Body &&body)
{
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}
