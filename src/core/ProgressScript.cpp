// Progress_*: a level's goal script tells the game the level is cleared, so the
// level select marks it and the player's saved progress keeps it.
#include "core/ProgressScript.h"

#include "core/GlobalState.h"
#include "core/SavedProgress.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "world/MapManager.h"

namespace
{
using namespace ScriptArgs;

int Progress_LevelCleared(lua_State *L)
{
    if (Count(L) != 0)
        return ReportInvalidArgs(L, "Progress_LevelCleared");
    GlobalState &g = Global();
    const char *level = g.rMapManager ? g.rMapManager->GetMapName() : nullptr;
    if (!g.rProgress || !level)
        return 0;
    g.rProgress->MarkCleared(level, g.rProgress->GetLevelTicks());
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"Progress_LevelCleared", Progress_LevelCleared, "—",
     "Marks the level being played as cleared, with the ticks played in it as its time if that is its best, "
     "and saves the player's progress. Goal scripts call it before sending her on."},
};
} // namespace

void RegisterProgressScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Progress", kFunctions);
}
