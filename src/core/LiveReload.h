#pragma once
// LiveReload (-watch): the game watches its own Data/ tree and puts each edit to
// use without a restart. A script is checked and used at its next run; a picture
// (an image file, or an archive of images) is read again into the bitmaps made
// from it; the level being played is loaded again when its archive or one of its
// map scripts changes, with the heroine kept where she stands. Each file handled
// gets a line in the log and on screen, or the error that stopped it.
//
// Polled once per tick, never blocking. Edits arrive in bursts (an editor's save,
// a copy of a whole folder), so changes are gathered until the tree has been
// quiet for a few ticks and each file is then handled once.
#include "platform/FileWatcher.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ReloadKind
{
    Script,       // used at its next run
    Picture,      // an image file: its bitmaps are read again
    ImageArchive, // an archive that is not the current level: its bitmaps are read again
    Level,        // the current level's archive or map script: the level loads again
    OtherLevel,   // another level's archive: read whole when that level loads
    BootOnly,     // sounds, fonts, shaders, puppets: read once at boot
};

// What an edited file under Data/ asks for; currentMap is the level being played
// (null for none). Its map scripts are "Data/Scripts/Maps/NAME.lua", anything in
// "Data/Scripts/Maps/NAME/", and its archive "Data/Maps/NAME.tlf".
ReloadKind ClassifyDataChange(const std::string &path, const char *currentMap);

class LiveReload
{
  public:
    static constexpr int32_t kQuietTicks = 6;

    explicit LiveReload(const std::string &root = "Data");

    bool IsWatching() const { return mWatcher.IsWatching(); }
    const std::string &Problem() const { return mWatcher.Problem(); }

    // Once per tick: gathers changes and handles them once the tree is quiet.
    void Poll();
    // Handles these files now (the poll's second half).
    void Apply(const std::vector<std::string> &paths);

  private:
    void ApplyScript(const std::string &path);
    void ApplyPicture(const std::string &path);
    void ReloadLevel(const std::string &path);
    bool LevelArchiveLoads(const std::string &path, std::string &problem) const;

    FileWatcher mWatcher;
    std::vector<std::string> mPending;
    int32_t mQuietFor = 0;
};

// The switch -watch.
extern bool gbWatchData;

// Boots live reload when -watch was given and no demo records or plays; says
// why not otherwise. Called once, after the post-boot steps.
void StartLiveReloadIfAsked();
// Once per tick of either gear, between ticks; nothing when live reload is off.
void PollLiveReload();
void StopLiveReload();

// Compiles a script file without running it; on failure error holds Lua's
// message, which names the file and line.
bool CheckScriptCompiles(const char *path, std::string &error);
