#include "world/LevelLoadReport.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "scripting/LuaManager.h"
#include "world/DefinedPresets.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"

#include <cstring>
#include <filesystem>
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
        DebugForcePrint("Level %s: spawn record %i at %i, %i names the unknown preset \"%s\"%s%s%s\n", LevelName(level),
                        static_cast<int>(i), static_cast<int>(records[i].x), static_cast<int>(records[i].y),
                        name.c_str(), nearest.empty() ? "" : " (did you mean \"", nearest.c_str(),
                        nearest.empty() ? "" : "\"?)");
    }
}

void ReportMissingConstructors(const char *level, const SpawnManager &spawns)
{
    for (int32_t i = 0; i < spawns.GetSpawnPointCount(); i++)
    {
        const EnemySpawnTrigger *point = spawns.GetSpawnPointAt(i);
        const char *script = point->GetText("PathToConstructorScript");
        if (!script || ScriptIsThere(script))
            continue;
        const char *enemy = point->GetText("EnemyName");
        DebugForcePrint("Level %s: spawn point %s (enemy %s) names the constructor script %s, which does not exist\n",
                        LevelName(level), point->GetName() ? point->GetName() : "(unnamed)", enemy ? enemy : "(none)",
                        script);
    }
}
