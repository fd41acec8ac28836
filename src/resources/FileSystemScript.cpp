// FS_*: directory listings for scripts (the level select lists Data/Maps this way).
#include "resources/FileSystemScript.h"

#include "core/GlobalState.h"
#include "core/NamedList.h"
#include "resources/TindleFileSystem.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

#include <cstdio>

namespace
{
using namespace ScriptArgs;

// Given to the directory stack as the deleter, so removing the head frees its scan.
void DeleteScan(void *scan)
{
    delete static_cast<TindleFileSystem *>(scan);
}

// The head of the stack is the current listing; null when there is no stack.
TindleFileSystem *TopScan()
{
    NamedList *stack = Global().rDirectoryStack;
    return stack ? static_cast<TindleFileSystem *>(stack->GetHeadData()) : nullptr;
}

int FS_Open(lua_State *L)
{
    const int count = Count(L);
    // Without the global directory stack nothing is opened and the call reports invalid arguments.
    if ((count != 1 && count != 2) || !Global().rDirectoryStack)
        return ReportInvalidArgs(L, "FS_Open");
    auto *scan = new TindleFileSystem;
    // Recursive unless a second argument is given and is false.
    scan->Scan(String(L, 1), count == 1 || Boolean(L, 2));
    // Pushed on the head, so a listing opened inside another stays current until FS_Close.
    Global().rDirectoryStack->AddHeadWithDeleter("X", scan, DeleteScan);
    return 0;
}

int FS_Reset(lua_State *)
{
    if (TindleFileSystem *scan = TopScan())
        scan->Reset();
    else
        std::fprintf(stderr, "FS_Reset:  Failed, no open TindleFileSystem.\n");
    return 0;
}

int FS_Iterate(lua_State *L)
{
    TindleFileSystem *scan = TopScan();
    if (!scan)
    {
        std::fprintf(stderr, "FS_Iterate:  Failed, no open TindleFileSystem.\n");
        // Scripts get the string "NULL", not nil, both at the end of a listing and when none is
        // open.
        return PushString(L, "NULL");
    }
    const char *path = scan->Iterate();
    return PushString(L, path ? path : "NULL");
}

int FS_Close(lua_State *)
{
    if (NamedList *stack = Global().rDirectoryStack)
        stack->RemoveHead();
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"FS_Open", FS_Open, "path, [recursive = true]",
     "Lists a directory (and its subdirectories) and makes that listing the current one."},
    {"FS_Reset", FS_Reset, "—", "Starts the current listing over."},
    {"FS_Iterate", FS_Iterate, "—",
     "The next path of the current listing (\"<path>..\" first; directories end in \"/\"); \"NULL\" at the end."},
    {"FS_Close", FS_Close, "—", "Closes the current listing; the one opened before it becomes current again."},
};
} // namespace

void RegisterFileSystemScripts(lua_State *L)
{
    RegisterScriptFamily(L, "FS", kFunctions);
}
