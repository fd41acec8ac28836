#include "world/LevelLoadReport.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/ScreenNotices.h"
#include "scripting/LuaManager.h"
#include "world/DefinedPresets.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace
{
const char *LevelName(const char *level)
{
    return level ? level : "(unnamed)";
}

bool ScriptIsThere(const char *path)
{
    // In tarball mode the scripts are in the archive: the loader says what is missing.
    if (LuaManager *lua = Global().rLuaManager; lua && lua->IsTarballMode())
        return true;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
// "Level NAME: what is wrong", formatted once for the log and the screen.
std::string LevelLine(const char *level, const char *format, ...) ZX_PRINTF(2, 3);
std::string LevelLine(const char *level, const char *format, ...)
{
    char what[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof(what), format, args);
    va_end(args);
    return std::string("Level ") + LevelName(level) + ": " + what;
}

// A modder's mistake: in the log, and on screen where the game shows such errors.
void Report(const std::string &line)
{
    DebugForcePrint("%s\n", line.c_str());
    PostScreenError("%s", line.c_str());
}
} // namespace

void ReportUnknownPresets(const char *level, const std::vector<SpawnRecord> &records)
{
    for (size_t i = 0; i < records.size(); i++)
    {
        // Record names come from the archive: never trust the terminator.
        const std::string name(records[i].name, strnlen(records[i].name, sizeof(records[i].name)));
        if (SpawnManager::FindPreset(name.c_str()))
            continue;
        const std::string nearest = DefinedPresets::NearestName(name.c_str());
        const std::string line =
            LevelLine(level, "spawn record %i at %i, %i names the unknown preset \"%s\"%s%s%s", static_cast<int>(i),
                      static_cast<int>(records[i].x), static_cast<int>(records[i].y), name.c_str(),
                      nearest.empty() ? "" : " (did you mean \"", nearest.c_str(), nearest.empty() ? "" : "\"?)");
        // The spawn manager has already put this fault on screen as it read the record.
        DebugForcePrint("%s\n", line.c_str());
    }
}

void ReportMissingConstructors(const char *level, const SpawnManager &spawns)
{
    // A level may hold tens of thousands of points sharing a handful of scripts.
    std::map<std::string, bool> present;
    spawns.VisitSpawnPoints(
        [&](const EnemySpawnTrigger &point)
        {
            const char *script = point.GetText("PathToConstructorScript");
            if (!script)
                return;
            auto found = present.find(script);
            if (found == present.end())
                found = present.emplace(script, ScriptIsThere(script)).first;
            if (found->second)
                return;
            const char *enemy = point.GetText("EnemyName");
            Report(LevelLine(level, "spawn point %s (enemy %s) names the constructor script %s, which does not exist",
                             point.GetName() ? point.GetName() : "(unnamed)", enemy ? enemy : "(none)", script));
        });
}
