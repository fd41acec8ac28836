/*
 * Keeps the cleared levels with their best tick counts in a map, stores them as a JSON object
 * holding a format number and a list of level and time entries, and counts the ticks of the level
 * being played. Load checks the file's type and size, then Parse validates every entry into a
 * fresh map that replaces mCleared only when all entries pass. Any failure leaves no level cleared
 * and sets mRejected. Save first renames a rejected file to a free numbered name, then writes the
 * JSON through a per-process temporary file that is renamed over the target. MarkCleared keeps the
 * lower time and saves at once.
 */
#include "core/SavedProgress.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// Parse refuses any file whose format field is not exactly this number.
constexpr int64_t kFormat = 1;
// A level name is what LoadMapFile accepts; a best time is at most about 580
// years of ticks, which keeps any arithmetic on it far from overflow.
constexpr size_t kMaxLevelName = 227;
// Parse rejects times above this limit, while MarkCleared and CountLevelTick clamp to it.
constexpr int64_t kMaxTicks = int64_t{1} << 40;

// A name must be 1 to kMaxLevelName bytes of printable ASCII, space through tilde; a tab or any
// byte above 126 rejects it.
bool IsPrintableName(const std::string &name)
{
    if (name.empty() || name.size() > kMaxLevelName)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// Returns only the folder; DefaultPath adds the file name.
std::string FolderFromEnvironment()
{
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/zarvoxel-x";
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/zarvoxel-x";
    return {};
}
} // namespace

std::string SavedProgress::DefaultPath()
{
    const std::string folder = FolderFromEnvironment();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

SavedProgress::SavedProgress(std::string path) : mPath(std::move(path))
{
}

std::optional<int64_t> SavedProgress::BestTicks(const std::string &level) const
{
    auto found = mCleared.find(level);
    if (found == mCleared.end())
        return std::nullopt;
    return found->second;
}

bool SavedProgress::Parse(const std::string &text, std::string &why)
{
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        why = "it is not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_number_integer() ||
        doc["format"].get<int64_t>() != kFormat)
    {
        why = "it is not a format 1 progress record";
        return false;
    }
    if (!doc.contains("cleared") || !doc["cleared"].is_array())
    {
        why = "it has no list of cleared levels";
        return false;
    }
    const json &cleared = doc["cleared"];
    if (cleared.size() > kMaxLevels)
    {
        why = "it names more levels than any game has";
        return false;
    }
    // Entries collect in a local map, so a bad entry anywhere leaves mCleared untouched; a level
    // named twice keeps its last time.
    std::map<std::string, int64_t> levels;
    for (const json &entry : cleared)
    {
        if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_string() ||
            !entry.contains("bestTicks") || !entry["bestTicks"].is_number_integer())
        {
            why = "a cleared level lacks its name or its time";
            return false;
        }
        const std::string name = entry["level"].get<std::string>();
        // Positive numbers arrive unsigned: a huge one must not wrap to a small time.
        const json &time = entry["bestTicks"];
        int64_t ticks = -1;
        // Example: 18446744073709551615 exceeds kMaxTicks, so ticks becomes -1 and the entry is
        // refused below.
        if (time.is_number_unsigned())
            ticks = time.get<uint64_t>() > uint64_t(kMaxTicks) ? -1 : static_cast<int64_t>(time.get<uint64_t>());
        else
            ticks = time.get<int64_t>();
        if (!IsPrintableName(name) || ticks < 0 || ticks > kMaxTicks)
        {
            why = "a cleared level has an impossible name or time";
            return false;
        }
        levels[name] = ticks;
    }
    mCleared = std::move(levels);
    return true;
}

void SavedProgress::Load()
{
    // State is cleared first, so an empty path or a missing file leaves no level cleared.
    mCleared.clear();
    mRejected = false;
    if (mPath.empty())
        return;
    std::error_code error;
    const fs::file_status status = fs::status(mPath, error);
    // Any status error, not only a missing file, returns here with no message and nothing marked
    // rejected.
    if (!fs::exists(status))
        return;
    std::string why;
    std::string text;
    if (!fs::is_regular_file(status))
        why = "it is not a file";
    else if (fs::file_size(mPath, error) > kMaxFileBytes || error)
        why = error ? "its size cannot be read" : "it is far too large";
    else
    {
        std::ifstream in(mPath, std::ios::binary);
        std::ostringstream buffer;
        if (in)
            buffer << in.rdbuf();
        if (!in || in.bad())
            why = "it cannot be read";
        text = buffer.str();
    }
    // Only a valid file ends loading here. Every other path logs once and marks the file rejected,
    // so that Save moves it aside.
    if (why.empty() && Parse(text, why))
        return;
    mCleared.clear();
    mRejected = true;
    std::fprintf(stderr,
                 "Warning, saved progress %s is unusable (%s). Starting with no level cleared; the file is kept "
                 "and moved aside at the next save.\n",
                 mPath.c_str(), why.c_str());
}

// Tries .unusable-1 through .unusable-999 and returns the first name with nothing at it, where a
// dangling link counts as taken; returns empty when all are taken.
std::string SavedProgress::SetAsideName() const
{
    std::error_code error;
    for (int n = 1; n < 1000; n++)
    {
        std::string name = mPath + ".unusable-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(name, error)))
            return name;
    }
    return {};
}

bool SavedProgress::Save()
{
    if (mPath.empty())
        return false;
    const fs::path path(mPath);
    std::error_code error;
    // A folder that cannot be created shows up below, when the temporary file fails to open.
    fs::create_directories(path.parent_path(), error);
    if (mRejected)
    {
        const std::string aside = SetAsideName();
        // The comma expression runs the rename and then tests its error. If the old file cannot be
        // moved, nothing is written, so it is never overwritten.
        if (aside.empty() || (fs::rename(mPath, aside, error), error))
        {
            std::fprintf(stderr, "Warning, could not move the unusable %s aside; progress is not saved.\n",
                         mPath.c_str());
            return false;
        }
        std::fprintf(stderr, "The unusable saved progress is kept as %s\n", aside.c_str());
        // The flag is cleared only after a successful move, so a failed move is tried again at the
        // next save.
        mRejected = false;
    }

    // Entries come out in the map's key order, sorted by level name.
    json cleared = json::array();
    for (const auto &[level, ticks] : mCleared)
        cleared.push_back({{"level", level}, {"bestTicks", ticks}});
    const std::string text = json{{"format", kFormat}, {"cleared", cleared}}.dump(2) + "\n";

    // A crash or a full disk mid-write leaves the old file whole: only a complete
    // temporary file replaces it.
    const std::string temporary = mPath + ".tmp-" + std::to_string(getpid());
    // The process id in the temporary name keeps two running processes from writing the same
    // temporary file.
    FILE *out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out)
    {
        // Because && short-circuits, a failed flush skips fsync, but fclose still runs on the line
        // below.
        written = std::fflush(out) == 0 && fsync(fileno(out)) == 0 && written;
        written = std::fclose(out) == 0 && written;
    }
    if (written)
    {
        fs::rename(temporary, path, error);
        written = !error;
    }
    if (!written)
    {
        // The temporary file is removed on any failure, even a failed open where it may not exist;
        // the error code absorbs that case.
        fs::remove(temporary, error);
        std::fprintf(stderr, "Warning, could not save progress to %s\n", mPath.c_str());
    }
    return written;
}

// An invalid name is dropped with nothing saved. Times are clamped to 0 through kMaxTicks, and an
// equal or longer time keeps the old best, but the file is still saved on every call.
void SavedProgress::MarkCleared(const std::string &level, int64_t ticks)
{
    if (!IsPrintableName(level))
        return;
    if (ticks < 0)
        ticks = 0;
    if (ticks > kMaxTicks)
        ticks = kMaxTicks;
    auto found = mCleared.find(level);
    if (found == mCleared.end() || ticks < found->second)
        mCleared[level] = ticks;
    Save();
}

// The clock restarts when the level name differs from the last one counted, so the first tick of a
// new level gives 1; the count stops rising at kMaxTicks.
void SavedProgress::CountLevelTick(const char *level)
{
    if (!level)
        return;
    if (mClockLevel != level)
    {
        mClockLevel = level;
        mClockTicks = 0;
    }
    if (mClockTicks < kMaxTicks)
        mClockTicks++;
}

// After a stop, the next tick of any non-empty level name starts again from 1.
void SavedProgress::StopLevelClock()
{
    mClockLevel.clear();
    mClockTicks = 0;
}
