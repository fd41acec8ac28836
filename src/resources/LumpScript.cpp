// TLF_*: opening and closing the one archive from scripts.
#include "resources/LumpScript.h"

#include "core/GlobalState.h"
#include "resources/TindleLumpManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

namespace
{
using namespace ScriptArgs;

// Looked up on every use, so scripts act on whatever manager is global at the time.
TindleLumpManager *Lumps()
{
    return Global().rLumpManager;
}

int TLF_Open(lua_State *L)
{
    // A missing manager is reported the same way as a wrong argument count.
    if (Count(L) != 1 || !Lumps())
        return ReportInvalidArgs(L, "TindleLumpManager");
    Lumps()->Open(String(L, 1));
    return 0;
}

int TLF_Close(lua_State *)
{
    // With no manager there is nothing to close, so the call does nothing.
    if (Lumps())
        Lumps()->Close();
    return 0;
}

int TLF_IsFileOpen(lua_State *L)
{
    return PushBoolean(L, Lumps() && Lumps()->IsOpen());
}

int TLF_GetOpenPath(lua_State *L)
{
    const char *path = Lumps() ? Lumps()->OpenPath() : nullptr;
    // Scripts get the literal text NULL, never nil, when no archive path is available.
    return PushString(L, path ? path : "NULL");
}

const ScriptFunction kFunctions[] = {
    {"TLF_Open", TLF_Open, "path", "Opens a TLF archive (closing the one open before); a corrupt archive is refused."},
    {"TLF_Close", TLF_Close, "—", "Closes the open archive."},
    {"TLF_IsFileOpen", TLF_IsFileOpen, "—", "Whether an archive is open."},
    {"TLF_GetOpenPath", TLF_GetOpenPath, "—", "The open archive's path, or \"NULL\"."},
};
} // namespace

void RegisterLumpScripts(lua_State *L)
{
    RegisterScriptFamily(L, "TLF", kFunctions);
}
