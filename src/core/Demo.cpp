/*
 * Reads and writes recorded input demos as text. A demo starts with the line "ZXDEMO 1" and has
 * exactly one "seed" line. Every other line is a record: a tick number, a kind letter and that
 * kind's fields. Records of one tick merge into a single DemoTick, and an optional E record ends
 * the demo. A DemoSession either records, writing one tick's pending inputs before each control
 * update, or plays back, moving a forward-only cursor through the parsed ticks and installing each
 * tick's inputs into the controls. Errors name the line and, where one exists, the word that was
 * not a number.
 */
#include "core/Demo.h"

#include "platform/ControlManager.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace
{
// Always returns false, so a parser can end with `return Fail(...)`; the message reads "line N:
// what".
bool Fail(std::string &error, int line, const std::string &what)
{
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// The words of one record. Every number is read as a whole word: "0.5" in an
// integer field is a malformed number, never a 0 followed by a field ".5".
class Fields
{
  public:
    explicit Fields(const std::string &line) : mIn(line) {}

    bool Word(std::string &word) { return static_cast<bool>(mIn >> word); }

    template <typename T> bool Number(T &value, T low, T high)
    {
        std::string word;
        return Word(word) && Parse(word, value, low, high);
    }

    // Parses a word already taken; a word that is no whole number is remembered.
    template <typename T> bool Parse(const std::string &word, T &value, T low, T high)
    {
        long long number = 0;
        const char *end = word.data() + word.size();
        const auto [stop, fault] = std::from_chars(word.data(), end, number);
        // For example, "1x" stops early, is kept as malformed, and comes out as "bad key code:
        // malformed number '1x'".
        if (fault != std::errc() || stop != end)
        {
            if (fault != std::errc::result_out_of_range)
                mMalformed = word;
            return false;
        }
        if (number < static_cast<long long>(low) || number > static_cast<long long>(high))
            return false;
        value = static_cast<T>(number);
        return true;
    }

    bool Axis(float &value)
    {
        std::string word;
        if (!Word(word))
            return false;
        const char *end = word.data() + word.size();
        const auto [stop, fault] = std::from_chars(word.data(), end, value);
        if (fault != std::errc() || stop != end)
        {
            mMalformed = word;
            return false;
        }
        // Only values from -1 to 1 pass; a NaN fails both comparisons and is rejected without
        // being marked malformed.
        return value >= -1.0f && value <= 1.0f;
    }

    // The word that was not a number at all, if that is why a read failed.
    const std::string &Malformed() const { return mMalformed; }

  private:
    std::istringstream mIn;
    std::string mMalformed;
};

bool ReadJoystick(Fields &in, JoystickSnapshot &joy)
{
    // The counts are capped at the array sizes before the loops index with them; each button must
    // fit in 16 bits.
    if (!in.Number(joy.buttonCount, 0, kMaxJoystickButtons) || !in.Number(joy.stickCount, 0, kMaxJoystickSticks))
        return false;
    for (int32_t b = 0; b < joy.buttonCount; b++)
        if (!in.Number(joy.buttons[b], -32768, 32767))
            return false;
    for (int32_t s = 0; s < joy.stickCount; s++)
        for (int32_t a = 0; a < kMaxJoystickAxes; a++)
            if (!in.Axis(joy.axes[s][a]))
                return false;
    return true;
}

bool ParseRecord(Fields &in, DemoTick &tick, DemoData &demo, std::string &what)
{
    std::string kind;
    // A line holding only a tick number leaves kind empty, and it fails as "unknown record ''".
    in.Word(kind);
    if (kind == "K")
    {
        KeyboardSnapshot keys;
        std::string word;
        while (in.Word(word))
        {
            int32_t key = 0;
            // Key 0 is never accepted, which matches the writer's loop starting at 1.
            if (!in.Parse(word, key, 1, kKeyCodeCount - 1))
                return what = in.Malformed().empty() ? "key code out of range" : "bad key code", false;
            keys.down[key] = true;
        }
        // A second K line for the same tick replaces the whole keyboard snapshot rather than
        // adding keys to it.
        tick.inputs.keyboard = keys;
    }
    else if (kind == "M")
    {
        MouseSnapshot mouse;
        if (!in.Number(mouse.buttons, 0u, 0xFFFFFFFFu))
            return what = "bad mouse button mask", false;
        tick.inputs.mouse = mouse;
    }
    else if (kind == "P")
    {
        int32_t x, y;
        if (!in.Number(x, -100000, 100000) || !in.Number(y, -100000, 100000))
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
        in.Word(tick.screenshot);
        // A missing name leaves the string empty, which this check rejects.
        if (!IsSafeScreenshotName(tick.screenshot))
            return what = "screenshot name must be a plain file name", false;
    }
    else if (kind == "E")
    {
        // The E record's own tick number becomes the end; the loop in ParseDemo then turns away
        // any later record line.
        demo.endTick = tick.tick;
    }
    else
    {
        return what = "unknown record '" + kind + "'", false;
    }
    std::string rest;
    // Any word left over after a complete record is an error.
    if (in.Word(rest))
        return what = "unexpected '" + rest + "'", false;
    return true;
}

// Names the malformed number when that is what stopped a record.
std::string Explain(const Fields &fields, const std::string &what)
{
    if (fields.Malformed().empty())
        return what;
    return what + ": malformed number '" + fields.Malformed() + "'";
}
} // namespace

// Without an E record, the demo runs one tick past its last record: a last record at tick 41 gives
// 42, and no records give 0.
uint32_t DemoData::LastTick() const
{
    if (endTick)
        return *endTick;
    return ticks.empty() ? 0 : ticks.back().tick + 1;
}

bool IsSafeScreenshotName(const std::string &name)
{
    // The name must be 1 to 100 characters and must not begin with a dot.
    if (name.empty() || name.size() > 100 || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Only letters, digits, '-', '_' and '.' pass; with no slash allowed, the name can only be
        // a plain file name.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

bool ParseDemo(std::istream &in, DemoData &demo, std::string &error)
{
    // Starts from an empty DemoData, so after a failure demo holds only what was read before the
    // bad line.
    demo = DemoData{};
    std::string line;
    int lineNumber = 0;
    // Lines may end in CR LF (a demo edited on another system): the CR is not part of the line.
    auto nextLine = [&]
    {
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    // The header must be the very first line and must match exactly once a trailing CR is removed.
    if (!nextLine() || line != "ZXDEMO 1")
        return Fail(error, 1, "not a demo file (expected \"ZXDEMO 1\")");
    lineNumber++;
    bool haveSeed = false;
    while (nextLine())
    {
        lineNumber++;
        // Blank lines and # comments are skipped but still counted, so error line numbers match
        // the file.
        if (line.empty() || line[0] == '#')
            continue;
        Fields fields(line);
        // The seed line is tested before the end-record check, so it may appear anywhere, even
        // after E, but only once.
        if (line.rfind("seed ", 0) == 0)
        {
            std::string word;
            // Consumes the word "seed" so that the number comes next.
            fields.Word(word);
            if (haveSeed || !fields.Number(demo.seed, 0u, 0xFFFFFFFFu) || fields.Word(word))
                return Fail(error, lineNumber, Explain(fields, "bad seed"));
            haveSeed = true;
            continue;
        }
        if (demo.endTick)
            return Fail(error, lineNumber, "record after the end record");
        uint32_t tickNumber;
        if (!fields.Number(tickNumber, 0u, 0x7FFFFFFFu))
            return Fail(error, lineNumber, Explain(fields, "bad tick number"));
        // Equal tick numbers are allowed; they add to the same DemoTick.
        if (!demo.ticks.empty() && tickNumber < demo.ticks.back().tick)
            return Fail(error, lineNumber, "ticks go backwards");
        if (demo.ticks.empty() || demo.ticks.back().tick != tickNumber)
            demo.ticks.push_back(DemoTick{tickNumber, {}, {}, {}});
        std::string what;
        if (!ParseRecord(fields, demo.ticks.back(), demo, what))
            return Fail(error, lineNumber, Explain(fields, what));
    }
    // Reported against the last line read.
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
        // Only keys that are down are listed, so an empty K line means no keys held.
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
    // The caller's mode is set only after the whole file has parsed.
    session->mMode = mode;
    return session;
}

std::unique_ptr<DemoSession> DemoSession::OpenRecording(const char *path, uint32_t seed, std::string &error)
{
    auto session = std::make_unique<DemoSession>();
    // An existing file at path is truncated, not appended to.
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
        // Captures the inputs the controls are about to consume, before they act on them.
        DemoTick record{tick, controls.PendingInputs(), {}, {}};
        std::pair<int32_t, int32_t> mouse;
        int32_t z;
        controls.GetMousePosition(mouse.first, mouse.second, z);
        // A P record is written only when the mouse has moved since the last recorded tick.
        if (mLastMouse != mouse)
            record.mousePosition = mLastMouse = mouse;
        WriteDemoTick(mOut, record);
        return;
    }
    if (!IsPlayback())
        return;
    // Cleared on every playback tick, before any recorded inputs are installed.
    controls.ClearSnapshots();
    // The cursor never moves back, so ticks must be passed in increasing order.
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
    // Searches from the cursor that BeforeControlUpdate left, so it is meant to be called after
    // that tick's update.
    for (size_t i = mNext; i < mData.ticks.size() && mData.ticks[i].tick <= tick; i++)
        if (mData.ticks[i].tick == tick)
            return mData.ticks[i].screenshot;
    return {};
}

bool DemoSession::HasEnded(uint32_t ticksRun) const
{
    // With LastTick 42, for example, playback has ended once 42 ticks have run.
    return IsPlayback() && ticksRun >= mData.LastTick();
}

void DemoSession::Finish(uint32_t ticksRun)
{
    if (mMode != DemoMode::Record || !mOut.is_open())
        return;
    // This E line is what a later ParseDemo reads into endTick; the closed stream makes any second
    // call do nothing.
    mOut << ticksRun << " E\n";
    mOut.close();
}

void DemoSession::NoteCrowd(int32_t enemies, int32_t projectiles)
{
    // Keeps the largest counts seen over the whole run.
    mMostEnemies = std::max(mMostEnemies, enemies);
    mMostProjectiles = std::max(mMostProjectiles, projectiles);
}
