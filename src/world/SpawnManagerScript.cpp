// SpawnManager_*: level scripts add spawn points by hand or from a preset, and
// clear them.
#include "world/SpawnManagerScript.h"

#include "core/GlobalState.h"
#include "core/ScreenNotices.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptReport.h"
#include "world/DefinedPresets.h"
#include "world/SpawnManager.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using namespace ScriptArgs;

// Takes exactly one argument, which must be "EnemySpawnPoint". It adds an empty spawn point and
// makes it the data library's active object, so that the following script calls fill in its box
// and data entries. It returns no values to Lua.
int SpawnManager_AddSpawn(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // Pushed first, so that the script's closing pop balances whatever follows.
    library->PushActiveEntity(nullptr);
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "SpawnManager_AddSpawn");
    const char *kind = String(L, 1);
    // A missing or non-string argument arrives here as null and is reported together with the
    // argument count.
    if (!kind || std::strcmp(kind, "EnemySpawnPoint") != 0)
        return ReportCannotResolve(L, "SpawnManager_AddSpawn", kind, Count(L));
    SpawnManager *spawns = GetSpawnManager();
    if (!spawns)
        return 0;
    // AddSpawnPoint takes ownership, so the point is added before it becomes active and is not
    // freed here.
    auto *point = new EnemySpawnTrigger();
    spawns->AddSpawnPoint(point);
    library->SetActiveObject(point);
    return 0;
}

// Takes four arguments: preset, enemy name, x and y. The point stays local until ApplyPreset
// succeeds, so a failed preset never reaches the manager.
int SpawnManager_AddSpawnAuto(lua_State *L)
{
    if (Count(L) != 4)
        return ReportInvalidArgs(L, "SpawnManager_AddSpawnAuto");
    SpawnManager *spawns = GetSpawnManager();
    if (!spawns)
        return 0;
    const char *preset = String(L, 1);
    const char *enemyName = String(L, 2);
    auto *point = new EnemySpawnTrigger();
    // A null enemy name leaves the trigger's default name in place, and the same null is passed on
    // to ApplyPreset.
    if (enemyName)
        point->SetName(enemyName);
    // ApplyPreset fails for a null preset, a null point or enemy name, or a preset that neither
    // the thirty built-ins nor the data-defined presets know.
    if (!spawns->ApplyPreset(preset, point, enemyName, Coordinate(L, 3), Coordinate(L, 4)))
    {
        // The point was never added, so nothing else holds it and it must be freed here.
        delete point;
        std::fprintf(stderr, "SpawnManager_AddSpawnAuto:  Error, no preset %s\n", preset ? preset : "(null)");
        const LuaManager *lua = Global().rLuaManager;
        // The screen notice is suffixed from the innermost Lua call stack entry, or from null when
        // no Lua manager exists.
        PostScreenError("SpawnManager_AddSpawnAuto: unknown preset %s%s", preset ? preset : "(null)",
                        NoticeAskerSuffix(lua ? lua->GetCallStackEntry(0) : nullptr).c_str());
        return 0;
    }
    spawns->AddSpawnPoint(point);
    return 0;
}

// Failure goes to stderr only: the script gets no return value and no screen notice.
int SpawnManager_DefinePreset(lua_State *L)
{
    if (Count(L) != 4)
        return ReportInvalidArgs(L, "SpawnManager_DefinePreset");
    std::string error;
    if (!DefinedPresets::Define(String(L, 1), String(L, 2), Coordinate(L, 3), Coordinate(L, 4), error))
        std::fprintf(stderr, "SpawnManager_DefinePreset:  Error, %s\n", error.c_str());
    return 0;
}

// Ignores any arguments.
int SpawnManager_Clear(lua_State *)
{
    if (SpawnManager *spawns = GetSpawnManager())
        spawns->Clear();
    return 0;
}

// Each entry holds a name, the function, an argument hint and help text. The same table is
// registered as the "SpawnManager" family and returned by SpawnManagerScriptFunctions.
const ScriptFunction kFunctions[] = {
    {"SpawnManager_AddSpawn", SpawnManager_AddSpawn, "\"EnemySpawnPoint\"",
     "Adds an empty spawn point and makes it active, for its box and data entries (end with DL_PopActiveObject)."},
    {"SpawnManager_AddSpawnAuto", SpawnManager_AddSpawnAuto, "preset, enemy name, x, y",
     "Adds a spawn point for one of the enemy presets at that position."},
    {"SpawnManager_Clear", SpawnManager_Clear, "", "Removes every spawn point."},
    {"SpawnManager_DefinePreset", SpawnManager_DefinePreset, "name, constructor script, width, height",
     "Adds an enemy preset beside the built-in ones (or replaces one defined before), for spawn lines and "
     "SpawnManager_AddSpawnAuto; a built-in name is refused."},
};
} // namespace

void RegisterSpawnManagerScripts(lua_State *L)
{
    RegisterScriptFamily(L, "SpawnManager", kFunctions);
}

// The view refers to a static array, so it stays valid for the life of the program.
std::span<const ScriptFunction> SpawnManagerScriptFunctions()
{
    return kFunctions;
}
