// scriptdoc: writes the modders' script API reference from the engine's own
// registration tables, so the reference cannot drift from what the game registers.
//   scriptdoc OUTPUT.md              the Markdown reference
//   scriptdoc --lua-stubs OUTPUT.lua the annotations for Lua language servers
#include "core/GlobalState.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptApiStubs.h"
#include "scripting/ScriptFamilies.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char **argv)
{
    bool stubs = argc == 3 && std::strcmp(argv[1], "--lua-stubs") == 0;
    if (argc != 2 && !stubs)
    {
        std::fprintf(stderr, "usage: scriptdoc OUTPUT.md\n       scriptdoc --lua-stubs OUTPUT.lua\n");
        return 2;
    }
    const char *path = argv[argc - 1];
    LuaManager lua;
    RegisterAllScriptFamilies(lua.GetState());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << (stubs ? GenerateLuaApiStubs() : GenerateScriptApiReference());
    if (!out)
    {
        std::fprintf(stderr, "scriptdoc: cannot write %s\n", path);
        return 1;
    }
    return 0;
}
