/*
 * Checks the Lua annotation stubs generated from the script registry. LuaStubForScriptFunction
 * turns one function's argument text and description into a description line, annotation lines and
 * an empty function declaration. Each table row feeds it a function named F and lists fragments
 * its stub must contain. GenerateLuaApiStubs joins the stubs of every registered function into one
 * file, which the second test compiles and compares with the registry, name by name.
 */
#include "scripting/ScriptApiStubs.h"

#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "scripting/ScriptRegistry.h"

#include <gmock/gmock.h>
#include <regex>
#include <set>

namespace
{
using ::testing::HasSubstr;

struct StubCase
{
    const char *arguments; // as a registration table writes them
    const char *description;
    const char *declaration; // the expected line declaring the function
    // Fragments need only appear somewhere in the stub, in any order. The rows show the renames
    // applied: spaces and hyphens become underscores, the Lua keyword end becomes end_, and a
    // repeated name gets a number. A bare literal is named argN by its position, and a trailing
    // ellipsis form becomes ....
    std::vector<const char *> annotations;
};

// How each way a table writes its arguments becomes parameters.
const StubCase kStubCases[] = {
    {"\xE2\x80\x94", "Whether an archive is open.", "function F() end", {"---@return boolean?\n"}},
    {"", "How many script arguments the current list holds.", "function F() end", {"---@return integer\n"}},
    {"lo, hi (integers)",
     "A random whole number.",
     "function F(lo, hi) end",
     {"---@param lo integer\n", "---@param hi integer integers\n", "---@return any ...\n"}},
    {"name [, script path]",
     "Creates a sprite.",
     "function F(name, script_path) end",
     {"---@param name string\n", "---@param script_path? string\n"}},
    {"path, [recursive = true]",
     "Lists a directory.",
     "function F(path, recursive) end",
     {"---@param recursive? boolean default true\n"}},
    {"path, [arguments...]", "Runs a script file.", "function F(path, ...) end", {"---@param ... any arguments\n"}},
    {"name, constructor script, further values...",
     "Creates an enemy.",
     "function F(name, constructor_script, ...) end",
     {"---@param constructor_script string\n", "---@param ... any further values\n"}},
    {"side (\"Left\", \"Top\", \"Right\" or \"Bottom\")",
     "Whether the level blocks that side.",
     "function F(side) end",
     {"---@param side \"Left\"|\"Top\"|\"Right\"|\"Bottom\" \"Left\", \"Top\", \"Right\" or \"Bottom\"\n"}},
    {"name, kind (\"AsMusic\" or anything else for a sound)",
     "Registers a sound.",
     "function F(name, kind) end",
     {"---@param kind string \"AsMusic\" or anything else for a sound\n"}},
    {"start, end (seconds)", "Loops a stretch.", "function F(start, end_) end", {"---@param end_ number seconds\n"}},
    {"name a, name b", "Compares two entities.", "function F(name_a, name_b) end", {"---@param name_b string\n"}},
    {"name, x, name", "Twice the same name.", "function F(name, x, name2) end", {"---@param name2 string\n"}},
    {"slot, frame, 0, 0",
     "Draws a frame.",
     "function F(slot, frame, arg3, arg4) end",
     {"---@param arg3 integer always 0\n"}},
    {"path (or \"ALL\"), keep-objects flag",
     "Removes an entry.",
     "function F(path, keep_objects_flag) end",
     {"---@param path string or \"ALL\"\n", "---@param keep_objects_flag boolean\n"}},
    {"(any arguments are ignored)", "Does nothing.", "function F(...) end", {"---@param ... any ignored\n"}},
    // Property calls: every form starts with a property name; names that share
    // a form's values join the union.
    {"\"Damage\", n / \"RenderScript\", \"BlockScript\", script / \"ResetAnimationTimer\"",
     "Configures it.",
     "function F(property, ...) end",
     {"---* `\"Damage\", n`\n", "---* `\"ResetAnimationTimer\"`\n",
      "---@param property \"Damage\"|\"RenderScript\"|\"BlockScript\"|\"ResetAnimationTimer\"\n",
      "---@param ... any the values of the chosen form\n"}},
    // Forms with nothing in common take any values; a " / " inside brackets
    // or parentheses does not separate forms.
    {"name a, name b / left, top, right, bottom, name",
     "Whether they overlap.",
     "function F(...) end",
     {"---* `left, top, right, bottom, name`\n", "---@return boolean?\n"}},
    {"control, primary (\"NULL\" / \"JOYBTN<n>\")",
     "Rebinds.",
     "function F(control, primary) end",
     {"---Arguments: `"}},
};

TEST(ScriptApiStubs, EachArgumentFormBecomesParameters)
{
    for (const StubCase &c : kStubCases)
    {
        SCOPED_TRACE(c.arguments);
        // The description must appear as its own --- line and the declaration on a line of its
        // own.
        std::string stub = LuaStubForScriptFunction(ScriptFunction{"F", nullptr, c.arguments, c.description});
        EXPECT_THAT(stub, HasSubstr(std::string("---") + c.description + "\n"));
        EXPECT_THAT(stub, HasSubstr(std::string("\n") + c.declaration + "\n"));
        for (const char *annotation : c.annotations)
            EXPECT_THAT(stub, HasSubstr(annotation));
    }
}

// The stub file is valid Lua 5.2 and declares every registered call exactly once.
TEST(ScriptApiStubs, DeclareEveryRegisteredCallOnceInValidLua)
{
    // Registers every family into a fresh state before the registry is read below.
    LuaManager lua;
    RegisterAllScriptFamilies(lua.GetState());
    std::string stubs = GenerateLuaApiStubs();
    // rfind from position 0 tests the start only: the file must open with ---@meta.
    ASSERT_EQ(stubs.rfind("---@meta\n", 0), 0u);

    lua_State *L = lua.GetState();
    // luaL_loadstring compiles without running, so this checks syntax only; on failure the message
    // on top of the stack is shown.
    ASSERT_EQ(luaL_loadstring(L, stubs.c_str()), LUA_OK) << lua_tostring(L, -1);
    // Drops the compiled chunk that loadstring pushed.
    lua_pop(L, 1);

    std::multiset<std::string> declared;
    // Matches a declaration at the start of any line after the first; the ---@meta opening line
    // means none sits on the first.
    std::regex declaration(R"(\nfunction ([A-Za-z_0-9]+)\()");
    for (std::sregex_iterator it(stubs.begin(), stubs.end(), declaration), end; it != end; ++it)
        declared.insert((*it)[1]);
    // Multisets, so a name declared twice or registered twice makes the two sets differ.
    std::multiset<std::string> registered;
    for (const ScriptFamily &family : RegisteredScriptFamilies())
        for (const ScriptFunction &function : family.functions)
            registered.insert(function.name);
    EXPECT_EQ(declared, registered);
}
} // namespace
