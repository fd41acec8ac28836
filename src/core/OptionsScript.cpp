// OM_*: defining, reading and changing options from scripts.
#include "core/OptionsScript.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ScriptArgs;

OptionsManager *Options()
{
    return Global().rOptionsManager;
}

// Exactly three arguments are required. A letter other than "B" or "N" defines nothing and reports
// nothing. A number becomes a Float option, so a script cannot define an Int option here.
int OM_DefineOption(lua_State *L)
{
    if (Count(L) != 3 || !Options())
        return ReportInvalidArgs(L, "OM_DefineOption");
    const char *name = String(L, 1);
    const char *letter = String(L, 2);
    // A name or letter that is not a string returns with no report and no option defined.
    if (!name || !letter)
        return 0;
    OptionCell value{};
    if (std::strcmp(letter, "B") == 0)
    {
        value.b = Boolean(L, 3);
        Options()->DefineOwnedOption(name, OptionType::Bool, value);
    }
    else if (std::strcmp(letter, "N") == 0)
    {
        value.f = Number(L, 3);
        Options()->DefineOwnedOption(name, OptionType::Float, value);
    }
    return 0;
}

int OM_GetOption(lua_State *L)
{
    if (Count(L) != 1 || !Options())
    {
        ReportFixedInvalidArgs(L, "OM_GetOption");
        // The failure value is still pushed so the script always gets one result.
        return PushInteger(L, kOptionFailInt);
    }
    const char *name = String(L, 1);
    const OptionEntry *option = Options()->Find(name);
    if (!option)
    {
        std::fprintf(stderr, "OM_GetOption:  Failed, option %s not found\n", name ? name : "(null)");
        return PushInteger(L, kOptionFailInt);
    }
    // The result follows the stored type: Bool gives a Lua boolean, Int an integer, Float a
    // number; e.g. "WinSizeY" gives 600 by default.
    switch (option->type)
    {
    case OptionType::Bool:
        return PushBoolean(L, option->cell->b);
    case OptionType::Int:
        return PushInteger(L, option->cell->i);
    case OptionType::Float:
        return PushNumber(L, option->cell->f);
    default:
        return PushInteger(L, kOptionFailInt);
    }
}

int OM_SetOption(lua_State *L)
{
    if (Count(L) != 2 || !Options())
    {
        ReportFixedInvalidArgs(L, "OM_SetOption");
        return 0;
    }
    const char *name = String(L, 1);
    const OptionEntry *option = Options()->Find(name);
    if (!option)
    {
        std::fprintf(stderr, "OM_SetOption:  Failed, option %s not found\n", name ? name : "(null)");
        return 0;
    }
    // The argument is read through the reader matching the option's stored type, not the
    // argument's own type; e.g. setting "MusicVolume" goes through Integer because that option is
    // Int.
    switch (option->type)
    {
    case OptionType::Bool:
        option->cell->b = Boolean(L, 2);
        break;
    case OptionType::Int:
        option->cell->i = Integer(L, 2);
        break;
    case OptionType::Float:
        option->cell->f = Number(L, 2);
        break;
    default:
        break;
    }
    return 0;
}

// Each row gives the Lua name, the function, a summary of its arguments and a description;
// RegisterOptionsScripts registers the rows together under "OM".
const ScriptFunction kFunctions[] = {
    {"OM_DefineOption", OM_DefineOption, "name, type letter (\"B\" boolean or \"N\" number), value",
     "Defines a new option; an existing option of that name stays in force. Debug categories are \"B\" options."},
    {"OM_GetOption", OM_GetOption, "name", "The option's value (boolean or number); -700 when it does not exist."},
    {"OM_SetOption", OM_SetOption, "name, value", "Stores a value, converted to the option's type."},
};
} // namespace

void RegisterOptionsScripts(lua_State *L)
{
    RegisterScriptFamily(L, "OM", kFunctions);
}
