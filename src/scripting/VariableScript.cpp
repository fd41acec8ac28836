// VM_*: script variables. Each holds a number and a text at once and lives in the
// DataLibrary tree under an ordinary path, so every script can reach it.
#include "scripting/VariableScript.h"

#include "core/GlobalState.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptReport.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using namespace ScriptArgs;

// One variable's storage. It is registered in the DataLibrary with DeleteVariable as its deleter.
struct Variable
{
    float number = 0.0f;
    // A new variable's text reads "NULL" until set, the same text VM_SetVar stores for a value Lua
    // cannot turn into text.
    std::string text = "NULL";
    bool save = true;
};

// Also serves as the variable kind's tag: FindVariable recognises a variable by comparing an
// entry's deleter with this function's address.
void DeleteVariable(void *variable)
{
    delete static_cast<Variable *>(variable);
}

// Looks a variable up without the library's not-found report. Entries of other
// kinds (bitmaps, animations) are not variables and are never read as one.
Variable *FindVariable(DataLibrary &library, const char *path)
{
    // Every library access in this file sits between SetBusy(true) and SetBusy(false) in pairs;
    // returning between them would leave the flag set.
    library.SetBusy(true);
    Variable *variable = library.GetEntryDeleter(path) == DeleteVariable ? static_cast<Variable *>(library.GetEntry(path))
                                                                          : nullptr;
    library.SetBusy(false);
    return variable;
}

// This family's own, never muted, invalid-argument text.
bool Rejected(lua_State *L, const char *name, int expected)
{
    // The argument count must match exactly and a DataLibrary must exist. If either check fails,
    // the fixed text is printed and the caller returns its failure result.
    if (Count(L) == expected && Global().rDataLibrary)
        return false;
    ReportFixedInvalidArgs(L, name);
    return true;
}

int VM_Exists(lua_State *L)
{
    if (Rejected(L, "VM_Exists", 1))
        return PushBoolean(L, false);
    DataLibrary &library = *Global().rDataLibrary;
    library.SetBusy(true);
    // Any entry counts, not only variables, so the path of a bitmap also reads true.
    const bool exists = library.GetEntry(String(L, 1)) != nullptr;
    library.SetBusy(false);
    return PushBoolean(L, exists);
}

int VM_SetVar(lua_State *L)
{
    if (Rejected(L, "VM_SetVar", 3))
        return 0;
    DataLibrary &library = *Global().rDataLibrary;
    const char *path = String(L, 1);
    const char *type = String(L, 2);
    Variable *variable = FindVariable(library, path);
    // A path holding a resource also gives null from FindVariable; the check below tells that case
    // apart from a free path.
    const bool isNew = variable == nullptr;
    if (isNew)
    {
        library.SetBusy(true);
        const bool taken = library.GetEntry(path) != nullptr;
        library.SetBusy(false);
        if (taken)
        {
            std::fprintf(stderr, "VM_SetVar:  Failed, %s holds a resource, not a variable\n", path);
            return 0;
        }
        // The variable is created before its type is checked, so an unknown type letter still
        // registers a variable with number 0 and text "NULL".
        variable = new Variable;
    }
    if (type && std::strcmp(type, "S") == 0)
    {
        const char *text = String(L, 3);
        // Text Lua cannot convert (nil, a table) stores "NULL" rather than leaving the old text.
        variable->text = text ? text : "NULL";
    }
    else if (type && std::strcmp(type, "N") == 0)
        variable->number = Number(L, 3);
    if (isNew)
    {
        // Only a new variable gets a path and a registration. An existing one was already changed
        // in place above.
        library.AddPath(path);
        library.SetBusy(true);
        library.Register(path, variable, DeleteVariable);
        library.SetBusy(false);
    }
    return 0;
}

int VM_GetVar(lua_State *L)
{
    if (Rejected(L, "VM_GetVar", 2))
        return PushInteger(L, 0);
    Variable *variable = FindVariable(*Global().rDataLibrary, String(L, 1));
    // A rejected call and a missing variable both give 0, the same result as a variable whose
    // number is 0.
    if (!variable)
        return PushInteger(L, 0);
    const char *type = String(L, 2);
    if (type && std::strcmp(type, "S") == 0)
        return PushString(L, variable->text.c_str());
    if (type && std::strcmp(type, "N") == 0)
        return PushNumber(L, variable->number);
    // An unknown or missing type letter prints its own text and also returns 0.
    std::fprintf(stderr, "VM_GetVar:  Failed, can't resolve %s\n", type ? type : "(null)");
    return PushInteger(L, 0);
}

int VM_RemVar(lua_State *L)
{
    if (Rejected(L, "VM_RemVar", 1))
        return 0;
    DataLibrary &library = *Global().rDataLibrary;
    library.SetBusy(true);
    // Removes whatever is registered at the path, variable or resource alike.
    library.RemoveEntry(String(L, 1));
    library.SetBusy(false);
    return 0;
}

int VM_SetSaveFlag(lua_State *L)
{
    if (Rejected(L, "VM_SetSaveFlag", 2))
        return 0;
    // A path that holds no variable, or a resource, is ignored without a message.
    if (Variable *variable = FindVariable(*Global().rDataLibrary, String(L, 1)))
        variable->save = Boolean(L, 2);
    return 0;
}

// The table RegisterScriptFamily reads: each row's arguments and description become that call's
// line in the generated reference.
const ScriptFunction kFunctions[] = {
    {"VM_Exists", VM_Exists, "path", "Whether anything is registered at the path (a variable or any resource)."},
    {"VM_SetVar", VM_SetVar, "path, type (\"N\" or \"S\"), value",
     "Sets a variable's number or text, creating the variable (number 0, text \"NULL\") and its path when new."},
    {"VM_GetVar", VM_GetVar, "path, type (\"N\" or \"S\")", "The variable's number or text; 0 when it does not exist."},
    {"VM_RemVar", VM_RemVar, "path", "Removes the entry at the path."},
    {"VM_SetSaveFlag", VM_SetSaveFlag, "path, flag", "Marks a variable for saving."},
};
} // namespace

void RegisterVariableScripts(lua_State *L)
{
    // Registers under the family name "VM". Registering again replaces each row's record, matched
    // by name.
    RegisterScriptFamily(L, "VM", kFunctions);
}
