// LM_*: random numbers, silence, the call stack, running scripts and macros.
#include "core/GlobalState.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

#include <cstdlib>

namespace
{
using namespace ScriptArgs;

// Each call below reads the global manager afresh and tests it for null before use.
LuaManager *Manager()
{
    return Global().rLuaManager;
}

int LM_GetRandomNumber(lua_State *L)
{
    // Anything but exactly two arguments is reported and gives 0.
    if (Count(L) != 2)
    {
        ReportInvalidArgs(L, "LM_GetRandomNumber");
        return PushInteger(L, 0);
    }
    const int64_t low = Integer(L, 1);
    const int64_t high = Integer(L, 2);
    // Reversed bounds give the lower bound rather than a division by zero.
    const int64_t span = high - low + 1;
    return PushNumber(L, static_cast<double>(span > 0 ? low + std::rand() % span : low));
}

int LM_SetSilenceFlag(lua_State *L)
{
    gbScriptSilence = Boolean(L, 1);
    return 0;
}

int LM_IsPrecompiledMode(lua_State *L)
{
    // Without a manager this answers false.
    return PushBoolean(L, Manager() && Manager()->IsPrecompiledMode());
}

int LM_GetCallStack(lua_State *L)
{
    // Without a manager null is pushed, just as for an index past the call stack.
    return PushString(L, Manager() ? Manager()->GetCallStackEntry(Integer(L, 1)) : nullptr);
}

int LM_BootTarballMode(lua_State *L)
{
    // The failure result is whatever ReportInvalidArgs returns.
    if (Count(L) != 1 || !Manager())
        return ReportInvalidArgs(L, "LM_BootTarballMode");
    Manager()->BootTarballMode(String(L, 1));
    return 0;
}

int LM_ExecuteScript(lua_State *L)
{
    const int count = Count(L);
    if (count < 1 || !Manager())
        return ReportInvalidArgs(L, "LM_ExecuteScript");
    // Copy the path first: converting arguments to text may move Lua strings.
    const std::string path = String(L, 1) ? String(L, 1) : "";
    // Arguments 2..count fill slots 0..count-2: ("a.lua", 1, "x") gives two slots. A nil argument
    // is skipped by AddArgumentString, so later ones move down a slot and the last slot stays
    // unfilled.
    Manager()->SetArgumentCount(count - 1);
    for (int i = 2; i <= count; i++)
        Manager()->AddArgumentString(String(L, i));
    // The script's success is dropped, so the calling script learns nothing of a failure.
    Manager()->ExecuteFile(path.c_str());
    return 0;
}

int LM_GetNumOfArgs(lua_State *L)
{
    // The count includes slots left unfilled, for which GetArgument gives null.
    return PushInteger(L, Manager() ? Manager()->GetArgumentCount() : 0);
}

int LM_GetScriptArgument(lua_State *L)
{
    if (Count(L) < 1 || !Manager())
    {
        ReportInvalidArgs(L, "LM_GetScriptArgument");
        // On misuse the result is the text "NULL", not nil.
        return PushString(L, "NULL");
    }
    return PushString(L, Manager()->GetArgument(Integer(L, 1)));
}

int LM_NewMacro(lua_State *L)
{
    if (Count(L) < 2 || !Manager())
        return ReportInvalidArgs(L, "LM_NewMacro");
    // A name already stored keeps its first text; this call is then ignored.
    Manager()->NewMacro(String(L, 1), String(L, 2));
    return 0;
}

int LM_AppendMacro(lua_State *L)
{
    if (Count(L) < 2 || !Manager())
        return ReportInvalidArgs(L, "LM_AppendMacro");
    // Nothing happens when no macro of that name exists; otherwise the text joins after a newline.
    Manager()->AppendMacro(String(L, 1), String(L, 2));
    return 0;
}

int LM_Call(lua_State *L)
{
    if (Count(L) < 1 || !Manager())
        return ReportInvalidArgs(L, "LM_Call");
    // The macro runs as a text chunk, so its call stack entry is "".
    Manager()->CallMacro(String(L, 1));
    return 0;
}

// The stub generator reads these entries, and a description opening with "Whether" or "How many"
// becomes a boolean or integer return type.
const ScriptFunction kFunctions[] = {
    {"LM_GetRandomNumber", LM_GetRandomNumber, "lo, hi (integers)",
     "A random whole number from lo to hi inclusive, drawn from the demo-seeded generator; lo when hi < lo."},
    {"LM_SetSilenceFlag", LM_SetSilenceFlag, "flag",
     "While true, the usual invalid-argument, wrong-type and cannot-resolve messages are muted."},
    {"LM_IsPrecompiledMode", LM_IsPrecompiledMode, "—", "Whether the last script loaded came compiled from the script archive."},
    {"LM_GetCallStack", LM_GetCallStack, "index",
     "Path of the script at that depth (0 = this script, 1 = its caller); \"\" for a text chunk; nil out of range."},
    {"LM_BootTarballMode", LM_BootTarballMode, "archive path",
     "Compiles every script of a script archive once; those paths then run from it (others still from disk)."},
    {"LM_ExecuteScript", LM_ExecuteScript, "path, [arguments...]",
     "Runs a script file; the remaining arguments, as text, become its script arguments."},
    {"LM_GetNumOfArgs", LM_GetNumOfArgs, "—", "How many script arguments the current list holds."},
    {"LM_GetScriptArgument", LM_GetScriptArgument, "index",
     "Script argument at that index (0-based) as text; nil out of range."},
    {"LM_NewMacro", LM_NewMacro, "name, text", "Stores a macro of script text, unless one of that name exists."},
    {"LM_AppendMacro", LM_AppendMacro, "name, text", "Adds a line of script text to an existing macro."},
    {"LM_Call", LM_Call, "name", "Runs the named macro."},
};
} // namespace

void RegisterLuaManagerScripts(lua_State *L)
{
    // Every entry of the table is registered under the "LM" family.
    RegisterScriptFamily(L, "LM", kFunctions);
}
