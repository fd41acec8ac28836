#include "core/Demo.h"

#include "platform/ControlManager.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace
{
bool Fail(std::string &error, int line, const std::string &what)
{
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

template <typename T>
bool ReadNumber(std::istringstream &in, T &value, T low, T high)
{
    long long number;
    if (!(in >> number) || number < static_cast<long long>(low) || number > static_cast<long long>(high))
        return false;
    value = static_cast<T>(number);
    return true;
}

bool ReadJoystick(std::istringstream &in, JoystickSnapshot &joy)
{
    if (!ReadNumber(in, joy.buttonCount, 0, kMaxJoystickButtons) || !ReadNumber(in, joy.stickCount, 0, kMaxJoystickSticks))
        return false;
    for (int32_t b = 0; b < joy.buttonCount; b++)
        if (!ReadNumber(in, joy.buttons[b], -32768, 32767))
            return false;
    for (int32_t s = 0; s < joy.stickCount; s++)
        for (int32_t a = 0; a < kMaxJoystickAxes; a++)
            if (!(in >> joy.axes[s][a]) || joy.axes[s][a] < -1.0f || joy.axes[s][a] > 1.0f)
                return false;
    return true;
}

bool ParseRecord(std::istringstream &in, DemoTick &tick, DemoData &demo, std::string &what)
{
    std::string kind;
    in >> kind;
    if (kind == "K")
    {
        KeyboardSnapshot keys;
        int32_t key;
        while (in >> key)
        {
            if (key < 1 || key >= kKeyCodeCount)
                return what = "key code out of range", false;
            keys.down[key] = true;
        }
        if (!in.eof())
            return what = "bad key code", false;
        tick.inputs.keyboard = keys;
    }
    else if (kind == "M")
    {
        MouseSnapshot mouse;
        if (!ReadNumber(in, mouse.buttons, 0u, 0xFFFFFFFFu))
            return what = "bad mouse button mask", false;
        tick.inputs.mouse = mouse;
    }
    else if (kind == "P")
    {
        int32_t x, y;
        if (!ReadNumber(in, x, -100000, 100000) || !ReadNumber(in, y, -100000, 100000))
            return what = "bad mouse position", false;
        tick.mousePosition = std::make_pair(x, y);
    }
    else if (kind == "J")
    {
        JoystickSnapshot joy;
        if (!ReadJoystick(in, joy))
            return what = "bad joystick record", false;
        tick.inputs.joystick = joy;
    }
    else if (kind == "S")
    {
        in >> tick.screenshot;
        if (!IsSafeScreenshotName(tick.screenshot))
            return what = "screenshot name must be a plain file name", false;
    }
    else if (kind == "E")
    {
        demo.endTick = tick.tick;
    }
    else
    {
        return what = "unknown record '" + kind + "'", false;
    }
    std::string rest;
    if (in >> rest)
        return what = "unexpected '" + rest + "'", false;
    return true;
}
} // namespace

uint32_t DemoData::LastTick() const
{
    if (endTick)
        return *endTick;
    return ticks.empty() ? 0 : ticks.back().tick + 1;
}

bool IsSafeScreenshotName(const std::string &name)
{
    if (name.empty() || name.size() > 100 || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

bool ParseDemo(std::istream &in, DemoData &demo, std::string &error)
{
    demo = DemoData{};
    std::string line;
    int lineNumber = 0;
    if (!std::getline(in, line) || line != "ZXDEMO 1")
        return Fail(error, 1, "not a demo file (expected \"ZXDEMO 1\")");
    lineNumber++;
    bool haveSeed = false;
    while (std::getline(in, line))
    {
        lineNumber++;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        if (line.rfind("seed ", 0) == 0)
        {
            std::string word;
            fields >> word;
            std::string rest;
            if (haveSeed || !ReadNumber(fields, demo.seed, 0u, 0xFFFFFFFFu) || fields >> rest)
                return Fail(error, lineNumber, "bad seed");
            haveSeed = true;
            continue;
        }
        if (demo.endTick)
            return Fail(error, lineNumber, "record after the end record");
        uint32_t tickNumber;
        if (!ReadNumber(fields, tickNumber, 0u, 0x7FFFFFFFu))
            return Fail(error, lineNumber, "bad tick number");
        if (!demo.ticks.empty() && tickNumber < demo.ticks.back().tick)
            return Fail(error, lineNumber, "ticks go backwards");
        if (demo.ticks.empty() || demo.ticks.back().tick != tickNumber)
            demo.ticks.push_back(DemoTick{tickNumber, {}, {}, {}});
        std::string what;
        if (!ParseRecord(fields, demo.ticks.back(), demo, what))
            return Fail(error, lineNumber, what);
    }
    if (!haveSeed)
        return Fail(error, lineNumber, "no seed record");
    return true;
}

void WriteDemoHeader(std::ostream &out, uint32_t seed)
{
    out << "ZXDEMO 1\nseed " << seed << "\n";
}

void WriteDemoTick(std::ostream &out, const DemoTick &tick)
{
    const ControlInputs &in = tick.inputs;
    if (in.keyboard)
    {
        out << tick.tick << " K";
        for (int32_t key = 1; key < kKeyCodeCount; key++)
            if (in.keyboard->down[key])
                out << ' ' << key;
        out << '\n';
    }
    if (in.mouse)
        out << tick.tick << " M " << in.mouse->buttons << '\n';
    if (tick.mousePosition)
        out << tick.tick << " P " << tick.mousePosition->first << ' ' << tick.mousePosition->second << '\n';
    if (in.joystick)
    {
        const JoystickSnapshot &joy = *in.joystick;
        out << tick.tick << " J " << joy.buttonCount << ' ' << joy.stickCount;
        for (int32_t b = 0; b < joy.buttonCount; b++)
            out << ' ' << joy.buttons[b];
        // Axes are compared against the stick threshold, so a replay needs the very
        // same float: write enough digits to read it back exactly.
        const std::streamsize precision = out.precision(std::numeric_limits<float>::max_digits10);
        for (int32_t s = 0; s < joy.stickCount; s++)
            for (int32_t a = 0; a < kMaxJoystickAxes; a++)
                out << ' ' << joy.axes[s][a];
        out.precision(precision);
        out << '\n';
    }
    if (!tick.screenshot.empty())
        out << tick.tick << " S " << tick.screenshot << '\n';
}

std::unique_ptr<DemoSession> DemoSession::OpenPlayback(const char *path, DemoMode mode, std::string &error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot be read";
        return nullptr;
    }
    auto session = std::make_unique<DemoSession>();
    if (!ParseDemo(in, session->mData, error))
        return nullptr;
    session->mMode = mode;
    return session;
}

std::unique_ptr<DemoSession> DemoSession::OpenRecording(const char *path, uint32_t seed, std::string &error)
{
    auto session = std::make_unique<DemoSession>();
    session->mOut.open(path, std::ios::trunc);
    if (!session->mOut)
    {
        error = "cannot be written";
        return nullptr;
    }
    session->mMode = DemoMode::Record;
    session->mData.seed = seed;
    WriteDemoHeader(session->mOut, seed);
    return session;
}

void DemoSession::BeforeControlUpdate(uint32_t tick, ControlManager &controls)
{
    if (mMode == DemoMode::Record)
    {
        DemoTick record{tick, controls.PendingInputs(), {}, {}};
        std::pair<int32_t, int32_t> mouse;
        int32_t z;
        controls.GetMousePosition(mouse.first, mouse.second, z);
        if (mLastMouse != mouse)
            record.mousePosition = mLastMouse = mouse;
        WriteDemoTick(mOut, record);
        return;
    }
    if (!IsPlayback())
        return;
    controls.ClearSnapshots();
    while (mNext < mData.ticks.size() && mData.ticks[mNext].tick < tick)
        mNext++;
    if (mNext < mData.ticks.size() && mData.ticks[mNext].tick == tick)
    {
        const DemoTick &record = mData.ticks[mNext];
        controls.PendingInputs() = record.inputs;
        if (record.mousePosition)
            controls.SetMousePosition(record.mousePosition->first, record.mousePosition->second);
    }
}

std::string DemoSession::ScreenshotAfter(uint32_t tick) const
{
    if (!IsPlayback())
        return {};
    for (size_t i = mNext; i < mData.ticks.size() && mData.ticks[i].tick <= tick; i++)
        if (mData.ticks[i].tick == tick)
            return mData.ticks[i].screenshot;
    return {};
}

bool DemoSession::HasEnded(uint32_t ticksRun) const
{
    return IsPlayback() && ticksRun >= mData.LastTick();
}

void DemoSession::Finish(uint32_t ticksRun)
{
    if (mMode != DemoMode::Record || !mOut.is_open())
        return;
    mOut << ticksRun << " E\n";
    mOut.close();
}
