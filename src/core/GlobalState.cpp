/*
 * Holds the single GlobalState as a function-local static and resets it at boot, releasing its
 * owned strings and directory list before restoring defaults.
 */
#include "core/GlobalState.h"

#include "core/Gears.h"
#include "core/NamedList.h"

#include <cstdlib>

GlobalState &Global()
{
    static GlobalState state;
    return state;
}

void ResetGlobalState()
{
    GlobalState &g = Global();
    std::free(g.sProgramPath);
    std::free(g.sSkipLevelName);
    std::free(g.sScreenshotRequest);
    delete g.rDirectoryStack;
    g = GlobalState{};
    // Recreated after the reset, since the default leaves it null.
    g.rDirectoryStack = new NamedList(true);
    g.rEventHandler = HandleEvent;
    g.rTimerHandler = GameGearTimer;
    g.rRenderHandler = GameGearRender;
}
