// scriptdoc: writes the modders' script API reference from the engine's own
// registration tables, so the reference cannot drift from what the game registers.
//   scriptdoc OUTPUT.md
#include "core/GlobalState.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: scriptdoc OUTPUT.md\n");
        return 2;
    }
    LuaManager lua;
    RegisterAllScriptFamilies(lua.GetState());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << GenerateScriptApiReference();
    if (!out)
    {
        std::fprintf(stderr, "scriptdoc: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
