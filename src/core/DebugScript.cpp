// Debug_*: the log from scripts. Each call checks only its argument count and
// otherwise does nothing; script text is always printed as text, never a format.
#include "core/DebugScript.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"

namespace
{
using namespace ScriptArgs;

int Debug_PushPrint(lua_State *L)
{
    // A missing or non-string text still opens the block, with an empty heading, so the script's
    // later pop has a block to close.
    if (Count(L) == 2)
        DebugPushPrint(Boolean(L, 1), "%s", String(L, 2) ? String(L, 2) : "");
    return 0;
}

int Debug_PushPrintS(lua_State *L)
{
    // Unlike Debug_PushPrint, this opens no block when the text is missing.
    if (Count(L) == 2 && String(L, 2))
        DebugPushPrintS(String(L, 1), "%s", String(L, 2));
    return 0;
}

int Debug_PopPrint(lua_State *L)
{
    // The text is printed before the block closes, at the block's own heading level.
    if (Count(L) == 1)
        DebugPopPrint("%s", String(L, 1) ? String(L, 1) : "");
    return 0;
}

int Debug_Print(lua_State *L)
{
    if (Count(L) == 1)
        DebugPrint("%s", String(L, 1) ? String(L, 1) : "");
    return 0;
}

int Debug_ForcePrint(lua_State *L)
{
    if (Count(L) == 1)
        DebugForcePrint("%s", String(L, 1) ? String(L, 1) : "");
    return 0;
}

int Debug_DropEvents(lua_State *)
{
    // Checked because scripts may run before the queue has been created.
    if (Global().rEventQueue)
        al_flush_event_queue(Global().rEventQueue);
    return 0;
}

// Each entry gives the script name, the handler, the argument help and the description; all are
// registered under the "Debug" family.
const ScriptFunction kFunctions[] = {
    {"Debug_PushPrint", Debug_PushPrint, "flag, text",
     "Opens a traced block that prints when flag is true; prints text as its heading."},
    {"Debug_PushPrintS", Debug_PushPrintS, "category, text",
     "Opens a traced block switched by a debug category (a boolean option; \"TRUE\" is always on)."},
    {"Debug_PopPrint", Debug_PopPrint, "text", "Prints text as the closing line and closes the innermost block."},
    {"Debug_Print", Debug_Print, "text", "Prints text when the innermost block is enabled."},
    {"Debug_ForcePrint", Debug_ForcePrint, "text", "Prints text whatever the blocks say."},
    {"Debug_DropEvents", Debug_DropEvents, "—",
     "Discards every waiting event (ticks included), e.g. after a long load."},
};
} // namespace

void RegisterDebugScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Debug", kFunctions);
}
