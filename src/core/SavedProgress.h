#pragma once
// SavedProgress: the levels the player has cleared and her best time in each,
// kept as a small JSON file in her data folder and read once at boot. A file we
// cannot trust is reported once and treated as a fresh start; it stays where it
// is until the next save, which first moves it aside under a name of its own,
// so nothing the player had is ever overwritten.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class SavedProgress
{
  public:
    static constexpr const char *kFileName = "progress.json";
    // Larger files are refused unread: a real one names a handful of levels.
    static constexpr uintmax_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxLevels = 256;

    // $XDG_DATA_HOME/zarvoxel-x/progress.json, else ~/.local/share/zarvoxel-x/...;
    // empty when neither folder is known (progress then lives only in memory).
    static std::string DefaultPath();

    explicit SavedProgress(std::string path);

    // A missing file is a fresh start without a word.
    void Load();
    // Writes a temporary file beside the real one and renames it over it.
    bool Save();

    const std::string &GetPath() const { return mPath; }
    bool IsCleared(const std::string &level) const { return mCleared.count(level) != 0; }
    // The best time in ticks, or none when the level was never cleared.
    std::optional<int64_t> BestTicks(const std::string &level) const;
    // Marks the level cleared, keeps the shorter of the two times and saves.
    void MarkCleared(const std::string &level, int64_t ticks);
    // The file that was refused at load and will be moved aside at the next save.
    bool HoldsRejectedFile() const { return mRejected; }

    // The clock of the level being played: ticks in which the world moved since
    // the level was entered. Entering another level starts it again.
    void CountLevelTick(const char *level);
    void StopLevelClock();
    int64_t GetLevelTicks() const { return mClockTicks; }

  private:
    bool Parse(const std::string &text, std::string &why);
    std::string SetAsideName() const;

    std::string mPath;
    std::map<std::string, int64_t> mCleared;
    bool mRejected = false;
    std::string mClockLevel;
    int64_t mClockTicks = 0;
};
