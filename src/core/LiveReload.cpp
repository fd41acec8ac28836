/*
 * Watches Data/ for edits and applies them between ticks. Poll collects changed paths from the
 * watcher, merges duplicates and waits until kQuietTicks polls pass with no new change, then Apply
 * sorts each path by ClassifyDataChange: scripts are compile-checked, pictures read again, the
 * current level reloaded once and last after its edit is checked, and other kinds only reported.
 * Every outcome goes to stderr and to an on-screen notice or error. One instance lives in a
 * file-scope pointer, created by StartLiveReloadIfAsked only when gbWatchData is set and no demo
 * runs.
 */
#include "core/LiveReload.h"

#include "core/DebugLog.h"
#include "core/Gears.h"
#include "core/GlobalState.h"
#include "core/ScreenNotices.h"
#include "resources/BitmapSources.h"
#include "resources/TindleLumpManager.h"
#include "scripting/LuaManager.h"
#include "world/MapManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
bool StartsWith(const std::string &text, const std::string &head)
{
    // A text shorter than head compares unequal, so it yields false.
    return text.compare(0, head.size(), head) == 0;
}

bool EndsWith(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Both kinds of line: the log keeps them, the screen shows them for a while.
void Tell(const std::string &text)
{
    std::fprintf(stderr, "Live reload: %s\n", text.c_str());
    PostScreenNotice("%s", text.c_str());
}

void Complain(const std::string &text)
{
    std::fprintf(stderr, "Live reload: %s\n", text.c_str());
    PostScreenError("%s", text.c_str());
}
} // namespace

ReloadKind ClassifyDataChange(const std::string &rawPath, const char *currentMap)
{
    const std::string path = NormaliseDataPath(rawPath);
    const std::string lower = Lowercase(path);
    // With no current map, its archive counts as OtherLevel and its scripts as Script.
    if (currentMap && *currentMap)
    {
        const std::string map = currentMap;
        if (path == "Data/Maps/" + map + ".tlf" || path == "Data/Scripts/Maps/" + map + ".lua" ||
            (StartsWith(path, "Data/Scripts/Maps/" + map + "/") && EndsWith(lower, ".lua")))
            return ReloadKind::Level;
    }
    if (EndsWith(lower, ".lua"))
        return ReloadKind::Script;
    if (EndsWith(lower, ".png") || EndsWith(lower, ".bmp") || EndsWith(lower, ".jpg") || EndsWith(lower, ".tga"))
        return ReloadKind::Picture;
    // Another level's archive is read whole when that level loads; an archive of
    // images holds the bitmaps scripts extracted from it.
    if (EndsWith(lower, ".tlf"))
        return StartsWith(path, "Data/Maps/") ? ReloadKind::OtherLevel : ReloadKind::ImageArchive;
    return ReloadKind::BootOnly;
}

LiveReload::LiveReload(const std::string &root) : mWatcher(root)
{
}

void LiveReload::Poll()
{
    std::vector<std::string> changes = mWatcher.TakeChanges();
    if (!changes.empty())
    {
        for (std::string &path : changes)
            if (std::find(mPending.begin(), mPending.end(), path) == mPending.end())
                mPending.push_back(std::move(path));
        // Any new change restarts the quiet count, so a burst of saves is applied once, after the
        // burst.
        mQuietFor = 0;
        return;
    }
    // Poll runs once per tick from FinishTick; the batch applies on the kQuietTicks-th consecutive
    // quiet poll.
    if (mPending.empty() || ++mQuietFor < kQuietTicks)
        return;
    std::vector<std::string> ready;
    // The swap empties mPending before Apply works on its own copy.
    ready.swap(mPending);
    mQuietFor = 0;
    Apply(ready);
}

void LiveReload::Apply(const std::vector<std::string> &paths)
{
    const MapManager *map = Global().rMapManager;
    // A current map is named only while the game gear runs; on menus level files are treated as
    // other levels or plain scripts.
    const char *currentMap = IsGameGearActive() && map ? map->GetMapName() : nullptr;
    // A level reload reads every other change again anyway; it runs once, last.
    std::string levelChange;
    for (const std::string &raw : paths)
    {
        const std::string path = NormaliseDataPath(raw);
        switch (ClassifyDataChange(path, currentMap))
        {
        case ReloadKind::Script:
            ApplyScript(path);
            break;
        case ReloadKind::Picture:
        case ReloadKind::ImageArchive:
            ApplyPicture(path);
            break;
        case ReloadKind::Level:
            // Only the first level change is kept; the reload reads all the level's files again.
            if (levelChange.empty())
                levelChange = path;
            break;
        case ReloadKind::OtherLevel:
            Tell(path + " changed: used when that level loads");
            break;
        case ReloadKind::BootOnly:
            Tell(path + " changed: read only at boot, restart the game to use it");
            break;
        }
    }
    if (!levelChange.empty())
        ReloadLevel(levelChange);
}

void LiveReload::ApplyScript(const std::string &path)
{
    std::string error;
    if (!CheckScriptCompiles(path.c_str(), error))
    {
        Complain(path + " not used: " + error);
        return;
    }
    Tell(path + " changed: used at its next run");
}

void LiveReload::ApplyPicture(const std::string &path)
{
    // Only images already made from this file are read again; one never loaded is left for its
    // first use.
    const int32_t known = CountBitmapsFrom(path);
    if (known == 0)
    {
        Tell(path + " changed: no picture was made from it yet");
        return;
    }
    const PictureReload result = ReloadBitmapsFrom(path);
    for (const std::string &failure : result.failures)
        Complain(failure + "; the old picture stays");
    if (result.replaced > 0)
        Tell("Reloaded " + path + ": " + std::to_string(result.replaced) +
             (result.replaced == 1 ? " picture" : " pictures"));
}

// Uses its own archive object, so the archive the game has open is untouched; passing needs the
// MAPINFO lump with at least one readable byte.
bool LiveReload::LevelArchiveLoads(const std::string &path, std::string &problem) const
{
    TindleLumpManager archive;
    archive.Open(path.c_str());
    if (!archive.IsOpen())
    {
        problem = path + " does not open as an archive";
        return false;
    }
    uint8_t type = 0;
    if (!archive.SeekToLump("AMapInfo", "MAPINFO") || !archive.GetFile().ReadU8(type))
    {
        problem = path + " has no map information";
        return false;
    }
    return true;
}

void LiveReload::ReloadLevel(const std::string &path)
{
    // A broken edit must not cost the modder the level being played: check first,
    // and keep playing the level as it was when the edit does not load.
    std::string problem;
    // A .tlf edit is checked as an archive; any other level file is a map script and is checked by
    // compiling it.
    if (EndsWith(Lowercase(path), ".tlf"))
    {
        if (!LevelArchiveLoads(path, problem))
        {
            Complain(problem + "; the level stays as it was");
            return;
        }
    }
    else if (!CheckScriptCompiles(path.c_str(), problem))
    {
        Complain(path + " not used: " + problem + "; the level stays as it was");
        return;
    }
    std::string outcome;
    if (ReloadLevelInPlace(outcome))
        Tell("Reloaded " + path + ": " + outcome);
    else
        Complain(path + ": " + outcome);
}

bool gbWatchData = false;

namespace
{
std::unique_ptr<LiveReload> gLiveReload;
}

// Compiles without running; mode "t" refuses precompiled chunks. Without a Lua manager or a path
// it reports success.
bool CheckScriptCompiles(const char *path, std::string &error)
{
    LuaManager *lua = Global().rLuaManager;
    if (!lua || !path)
        return true;
    lua_State *L = lua->GetState();
    const bool ok = luaL_loadfilex(L, path, "t") == LUA_OK;
    if (!ok)
        error = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "the file does not load";
    // Both the compiled chunk and the error message leave one value on the stack, so the pop is
    // unconditional.
    lua_pop(L, 1);
    return ok;
}

void StartLiveReloadIfAsked()
{
    GlobalState &g = Global();
    if (!gbWatchData)
        return;
    // A demo replays recorded input against fixed content; an edit would change
    // what it replays, and a recording would not replay without the same edits.
    if (g.rDemo)
    {
        std::fprintf(stderr, "Live reload: -watch is ignored while a demo records or plays\n");
        return;
    }
    // The path is relative, so Data is looked up from the working directory.
    auto reload = std::make_unique<LiveReload>("Data");
    if (!reload->IsWatching())
    {
        std::fprintf(stderr, "Live reload: cannot watch Data/: %s\n", reload->Problem().c_str());
        return;
    }
    std::fprintf(stderr, "Live reload: watching Data/ for changes\n");
    gLiveReload = std::move(reload);
}

void PollLiveReload()
{
    // A no-op until StartLiveReloadIfAsked has installed a watcher.
    if (gLiveReload)
        gLiveReload->Poll();
}

void StopLiveReload()
{
    gLiveReload.reset();
}
