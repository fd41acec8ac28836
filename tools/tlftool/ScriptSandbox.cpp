/*
 * Runs game scripts in a Lua state of their own and records, through stub engine functions, what
 * they register and name. The constructor opens a few standard libraries, removes dofile and
 * loadfile, installs the stubs as globals and gives the global table an __index metamethod, so
 * that any other capitalised name with an underscore becomes a do-nothing stub. Every stub finds
 * the sandbox through a pointer kept in the Lua registry and writes into its animation and picture
 * sets, its reference list or its findings, tied by Caller to the script file and line. Run
 * compiles through the data tree, pushes the script's path and arguments for the call-stack and
 * argument stubs, and shares one instruction budget among nested runs. The Take methods hand over
 * their lists and leave them empty.
 */
#include "ScriptSandbox.h"

#include "resources/TindleLumpManager.h"
#include "world/DefinedPresets.h"
#include "WholeFile.h"

#include <cstring>
#include <fstream>
#include <lua.hpp>
#include <sstream>
#include <utility>

namespace
{
// Registry field that holds the light-userdata pointer to the sandbox; the constructor sets it and
// Self reads it, so every stub can reach the sandbox's members.
constexpr const char *kRegistryKey = "zx.sandbox";
// The count hook fires once per this many Lua instructions, so the count is coarse. Against
// kMaxInstructions of 50,000,000, the 5000th call brings the total to exactly 50,000,000, which is
// not over the limit, and the 5001st call stops the script.
constexpr int kHookEvery = 10000;

// lua_tolstring turns a number at index into a string in place; any other non-string value, such
// as nil or a table, gives an empty string.
std::string Text(lua_State *L, int index)
{
    const char *text = lua_tolstring(L, index, nullptr);
    return text ? text : "";
}

// "FILE:LINE: message" from Lua, split so the finding can name the line itself.
// Lua shortens a long file name in its messages, so the place is found by its
// ":LINE: " rather than by the name.
void SplitLuaMessage(const std::string &message, int &line, std::string &rest)
{
    // With no ":LINE: " anywhere, line stays 0 and rest keeps the whole message.
    line = 0;
    rest = message;
    for (size_t colon = message.find(':'); colon != std::string::npos; colon = message.find(':', colon + 1))
    {
        size_t end = colon + 1;
        while (end < message.size() && message[end] >= '0' && message[end] <= '9')
            end++;
        // The colon must be followed by at least one digit, then a colon, then a space, with the
        // space still inside the message.
        if (end == colon + 1 || end + 1 >= message.size() || message[end] != ':' || message[end + 1] != ' ')
            continue;
        line = std::stoi(message.substr(colon + 1, end - colon - 1));
        rest = message.substr(end + 2);
        return;
    }
}
} // namespace

// Static C functions that Lua calls, befriended by ScriptSandbox so they can reach its private
// state; each fetches the sandbox through Self.
struct SandboxCalls
{
    // Requires the constructor to have stored the pointer under kRegistryKey first; the value is
    // popped again so the Lua stack is left as it was.
    static ScriptSandbox &Self(lua_State *L)
    {
        lua_getfield(L, LUA_REGISTRYINDEX, kRegistryKey);
        auto *self = static_cast<ScriptSandbox *>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        return *self;
    }

    // luaL_error unwinds into the lua_pcall in Run, which reports failure. Because mInstructions
    // is reset only by the outermost Run, nested scripts draw on the same budget.
    static void Hook(lua_State *L, lua_Debug *)
    {
        ScriptSandbox &self = Self(L);
        self.mInstructions += kHookEvery;
        if (self.mInstructions > ScriptSandbox::kMaxInstructions)
            luaL_error(L, "the script ran too long");
    }

    // Any engine call without a stub of its own: does nothing; a getter answers 0.
    static int Generic(lua_State *L)
    {
        // The upvalue is the global name that GlobalIndex was asked for. "Player_GetHealth"
        // therefore answers 0, while "Sound_Play" returns nothing, so the script sees nil.
        const char *name = lua_tostring(L, lua_upvalueindex(1));
        if (name && std::strstr(name, "_Get"))
        {
            lua_pushinteger(L, 0);
            return 1;
        }
        return 0;
    }

    // Runs only for globals that are not set. Only a string key that starts with A to Z and holds
    // an underscore, such as "Camera_SetTarget", gets a fresh Generic closure; "foo" or "myVar_x"
    // still reads as nil. The closure is not stored in the table, so each lookup builds a new one.
    static int GlobalIndex(lua_State *L)
    {
        const char *key = lua_tostring(L, 2);
        if (!key || !std::strchr(key, '_') || key[0] < 'A' || key[0] > 'Z')
            return 0;
        lua_pushvalue(L, 2);
        lua_pushcclosure(L, Generic, 1);
        return 1;
    }

    // Used for print, so script output is thrown away.
    static int Nothing(lua_State *) { return 0; }

    // Arguments from the second onward become the nested script's arguments. Going through Run
    // applies the depth limit and the shared instruction budget, and any finding is placed at the
    // calling line. Lua gets no result, whether or not the script ran.
    static int ExecuteScript(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        std::vector<std::string> arguments;
        for (int i = 2; i <= lua_gettop(L); i++)
            arguments.push_back(Text(L, i));
        self.Run(Text(L, 1), arguments, self.Caller(), "script");
        return 0;
    }

    // Counts the arguments of the innermost running script, the last entry of mArguments, and
    // answers 0 when no script is running.
    static int NumOfArgs(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        lua_pushinteger(L, self.mArguments.empty() ? 0 : static_cast<lua_Integer>(self.mArguments.back().size()));
        return 1;
    }

    // The index is zero-based and a non-number reads as 0. An index outside the innermost script's
    // arguments returns nothing, so the script sees nil.
    static int ScriptArgument(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        const lua_Integer index = lua_tointegerx(L, 1, nullptr);
        if (self.mArguments.empty() || index < 0 || index >= static_cast<lua_Integer>(self.mArguments.back().size()))
            return 0;
        lua_pushstring(L, self.mArguments.back()[static_cast<size_t>(index)].c_str());
        return 1;
    }

    // Index 0 is the running script and higher indexes go outward: with mCallStack [a, b, c],
    // index 0 gives c and index 2 gives a. An index out of range gives nil.
    static int CallStack(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        const lua_Integer index = lua_tointegerx(L, 1, nullptr);
        if (index < 0 || index >= static_cast<lua_Integer>(self.mCallStack.size()))
            return 0;
        lua_pushstring(L, self.mCallStack[self.mCallStack.size() - 1 - static_cast<size_t>(index)].c_str());
        return 1;
    }

    // Answers with its first argument as an integer, or 0 when that is not a number, so every run
    // makes the same choices.
    static int RandomNumber(lua_State *L)
    {
        lua_pushinteger(L, lua_tointegerx(L, 1, nullptr));
        return 1;
    }

    // Any archive already open is closed first, so a failed open leaves none open. The name is
    // resolved through the data tree, and mArchivePath keeps the name as the script gave it, not
    // the resolved path.
    static int OpenArchive(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        const std::string path = Text(L, 1);
        self.mArchive->Close();
        self.mArchivePath.clear();
        const std::optional<std::string> found = self.mTree.Find(path);
        if (!found)
        {
            self.Note(self.Caller(), "the archive " + path + " does not exist");
            return 0;
        }
        self.mArchive->Open(found->c_str());
        if (!self.mArchive->IsOpen())
            self.Note(self.Caller(), "the archive " + path + " cannot be read");
        else
            self.mArchivePath = path;
        return 0;
    }

    static int CloseArchive(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        self.mArchive->Close();
        self.mArchivePath.clear();
        return 0;
    }

    static int ArchiveIsOpen(lua_State *L)
    {
        lua_pushboolean(L, Self(L).mArchive->IsOpen());
        return 1;
    }

    // Gives nil when no archive is open, even if mArchivePath still holds text.
    static int ArchivePath(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        if (!self.mArchive->IsOpen())
            return 0;
        lua_pushstring(L, self.mArchivePath.c_str());
        return 1;
    }

    // The picture name (second argument) is recorded only when the lump is found in the open
    // archive; FindLump answers a negative value for a missing lump.
    static int ExtractBitmap(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        const std::string lump = Text(L, 1);
        if (!self.mArchive->IsOpen())
            self.Note(self.Caller(), "the picture lump " + lump + " is taken from no open archive");
        else if (self.mArchive->FindLump(lump.c_str()) < 0)
            self.Note(self.Caller(), "the picture lump " + lump + " is not in " + self.mArchivePath);
        else
            self.mPictures.insert(Text(L, 2));
        return 0;
    }

    // The file must exist in the data tree before the picture name (second argument) is recorded.
    static int LoadBitmap(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        const std::string file = Text(L, 1);
        if (self.mTree.Find(file))
            self.mPictures.insert(Text(L, 2));
        else
            self.Note(self.Caller(), "the picture file " + file + " does not exist");
        return 0;
    }

    // Stores the newest animation's name in the registry under "zx.animation", so that later Frame
    // checks can name the animation in their findings.
    static int CreateAnimation(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        self.mAnimations.insert(Text(L, 1));
        lua_pushstring(L, Text(L, 1).c_str());
        lua_setfield(L, LUA_REGISTRYINDEX, "zx.animation");
        return 0;
    }

    // Only "Frame" calls with at least three arguments are checked. The picture must already be in
    // mPictures, which lasts across every run so far, so a frame that names a picture registered
    // later is reported.
    static int AnimationProperty(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        if (Text(L, 1) != "Frame" || lua_gettop(L) < 3)
            return 0;
        const std::string picture = Text(L, 3);
        if (self.mPictures.count(picture))
            return 0;
        lua_getfield(L, LUA_REGISTRYINDEX, "zx.animation");
        const std::string animation = Text(L, -1);
        lua_pop(L, 1);
        self.Note(self.Caller(), "frame " + Text(L, 2) + " of the animation " + animation + " shows the picture " +
                                     picture + ", which no script registered");
        return 0;
    }

    // DefinedPresets::Define checks the preset. Only a successful definition is recorded, as a
    // "definition" reference named by the preset.
    static int DefinePreset(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        if (lua_gettop(L) != 4)
        {
            self.Note(self.Caller(), "SpawnManager_DefinePreset takes a name, a constructor script, a width and a "
                                     "height");
            return 0;
        }
        std::string error;
        const std::string name = Text(L, 1), script = Text(L, 2);
        if (!DefinedPresets::Define(name.c_str(), script.c_str(), static_cast<float>(lua_tonumberx(L, 3, nullptr)),
                                    static_cast<float>(lua_tonumberx(L, 4, nullptr)), error))
            self.Note(self.Caller(), "SpawnManager_DefinePreset: " + error);
        else
            self.mReferences.push_back({"definition", name, self.Caller()});
        return 0;
    }

    // Records the preset named by the first argument, so it can be matched later against the
    // recorded "definition" references.
    static int AddSpawnAuto(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        self.mReferences.push_back({"preset", Text(L, 1), self.Caller()});
        return 0;
    }

    // Only the "PathToConstructorScript" entry is recorded, and its path is taken from the third
    // argument.
    static int SetData(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        if (Text(L, 1) == "PathToConstructorScript")
            self.mReferences.push_back({"constructor", Text(L, 3), self.Caller()});
        return 0;
    }

    // The second argument is recorded as a "constructor" path.
    static int CreateEnemy(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        self.mReferences.push_back({"constructor", Text(L, 2), self.Caller()});
        return 0;
    }

    // The property name itself becomes the reference kind, so the three script paths stay apart.
    static int EnemyProperty(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        const std::string property = Text(L, 1);
        if (property == "PathToLogicScript" || property == "PathToDestructionScript" ||
            property == "PathToHitReactionScript")
            self.mReferences.push_back({property, Text(L, 2), self.Caller()});
        return 0;
    }

    // Only "Animation" with at least three arguments is recorded, and the name is taken from the
    // third argument.
    static int AppearanceProperty(lua_State *L)
    {
        ScriptSandbox &self = Self(L);
        if (Text(L, 1) == "Animation" && lua_gettop(L) >= 3)
            self.mReferences.push_back({"animation", Text(L, 3), self.Caller()});
        return 0;
    }
};

// mTree is held by reference, so the data tree must outlive the sandbox.
ScriptSandbox::ScriptSandbox(const DataTree &tree) : mTree(tree), mArchive(std::make_unique<TindleLumpManager>())
{
    mState = luaL_newstate();
    lua_State *L = mState;
    // luaL_requiref with its last argument 1 also sets each library as a global; the base library
    // goes under "_G", and bit32 is opened besides base, string, table and math.
    const luaL_Reg libraries[] = {{"_G", luaopen_base},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_MATHLIBNAME, luaopen_math},
                                  {LUA_BITLIBNAME, luaopen_bit32}};
    for (const luaL_Reg &library : libraries)
    {
        // Removes the module table that luaL_requiref leaves on the stack.
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    // Files are reached through the data tree only.
    for (const char *name : {"dofile", "loadfile"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    // The raw this pointer is what Self reads back; copying is deleted, so the pointer stays tied
    // to this one object.
    lua_pushlightuserdata(L, this);
    lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);

    const luaL_Reg stubs[] = {
        {"print", SandboxCalls::Nothing},
        {"LM_ExecuteScript", SandboxCalls::ExecuteScript},
        {"LM_GetNumOfArgs", SandboxCalls::NumOfArgs},
        {"LM_GetScriptArgument", SandboxCalls::ScriptArgument},
        {"LM_GetCallStack", SandboxCalls::CallStack},
        {"LM_GetRandomNumber", SandboxCalls::RandomNumber},
        {"TLF_Open", SandboxCalls::OpenArchive},
        {"TLF_Close", SandboxCalls::CloseArchive},
        {"TLF_IsFileOpen", SandboxCalls::ArchiveIsOpen},
        {"TLF_GetOpenPath", SandboxCalls::ArchivePath},
        {"DL_ExtractBitmap", SandboxCalls::ExtractBitmap},
        {"DL_LoadBitmap", SandboxCalls::LoadBitmap},
        {"Anim_Create", SandboxCalls::CreateAnimation},
        {"Anim_SetProperty", SandboxCalls::AnimationProperty},
        {"SpawnManager_DefinePreset", SandboxCalls::DefinePreset},
        {"SpawnManager_AddSpawnAuto", SandboxCalls::AddSpawnAuto},
        {"DataList_SetData", SandboxCalls::SetData},
        {"Enemy_Create", SandboxCalls::CreateEnemy},
        {"Enemy_SetProperty", SandboxCalls::EnemyProperty},
        {"Enemy_Appearance_SetProperty", SandboxCalls::AppearanceProperty},
    };
    // Each stub becomes a real global, so these names never reach GlobalIndex.
    for (const luaL_Reg &stub : stubs)
    {
        lua_pushcfunction(L, stub.func);
        lua_setglobal(L, stub.name);
    }
    // The metatable goes on last, after every real global has been set.
    lua_pushglobaltable(L);
    lua_newtable(L);
    lua_pushcfunction(L, SandboxCalls::GlobalIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    lua_sethook(L, SandboxCalls::Hook, LUA_MASKCOUNT, kHookEvery);
}

ScriptSandbox::~ScriptSandbox()
{
    lua_close(mState);
}

ScriptLocation ScriptSandbox::Caller() const
{
    lua_Debug info;
    for (int level = 1; lua_getstack(mState, level, &info); level++)
    {
        lua_getinfo(mState, "Sl", &info);
        if (info.source && info.source[0] == '@')
            return {info.source + 1, info.currentline};
    }
    return {};
}

void ScriptSandbox::Note(const ScriptLocation &where, const std::string &message)
{
    mFindings.push_back({where.file, where.line, message});
}

// On success the compiled chunk is left on the Lua stack for Run's lua_pcall. A compile error is
// filed under the script's own file and line, not at askedAt.
bool ScriptSandbox::Compile(const std::string &gamePath, const ScriptLocation &askedAt, const std::string &what)
{
    const std::optional<std::string> found = mTree.Find(gamePath);
    std::string text;
    if (!found || !ReadWholeFile(*found, text))
    {
        Note(askedAt, "the " + what + " " + gamePath + " does not exist");
        return false;
    }
    // The "@" prefix makes Lua treat the name as a file name in its messages, and Caller looks for
    // it.
    const std::string chunkName = "@" + *found;
    // Mode "t" accepts text chunks only, so a precompiled binary chunk fails to load.
    if (luaL_loadbufferx(mState, text.data(), text.size(), chunkName.c_str(), "t") == LUA_OK)
        return true;
    int line = 0;
    std::string rest;
    SplitLuaMessage(Text(mState, -1), line, rest);
    lua_pop(mState, 1);
    mFindings.push_back({*found, line, "the " + what + " does not compile: " + rest});
    return false;
}

bool ScriptSandbox::Run(const std::string &gamePath, const std::vector<std::string> &arguments,
                        const ScriptLocation &askedAt, const std::string &what)
{
    // The check comes before compiling, so nothing is pushed. With kMaxDepth 40, a 41st nested
    // script is refused.
    if (static_cast<int>(mCallStack.size()) >= kMaxDepth)
    {
        Note(askedAt, "scripts run each other more than " + std::to_string(kMaxDepth) + " deep");
        return false;
    }
    if (!Compile(gamePath, askedAt, what))
        return false;
    // Only the outermost script starts a fresh instruction budget.
    if (mCallStack.empty())
        mInstructions = 0;
    // Pushed before the call so that Caller's stubs, CallStack and the argument stubs see the new
    // script; popped in reverse order afterwards.
    mCallStack.push_back(gamePath);
    mArguments.push_back(arguments);
    // With no message handler, any error, including the hook's "ran too long", is popped and
    // dropped here.
    const bool ran = lua_pcall(mState, 0, 0, 0) == LUA_OK;
    if (!ran)
        lua_pop(mState, 1);
    mArguments.pop_back();
    mCallStack.pop_back();
    // In the game a script that never ends hangs the level load.
    if (mCallStack.empty() && mInstructions > kMaxInstructions)
        Note(askedAt, "the " + what + " " + gamePath + " runs on and on: it may never end");
    return ran;
}

std::vector<ScriptReference> ScriptSandbox::TakeReferences()
{
    // std::exchange hands over the list and leaves it empty, so each call returns only what was
    // gathered since the last one.
    return std::exchange(mReferences, {});
}

std::vector<CheckFinding> ScriptSandbox::TakeFindings()
{
    return std::exchange(mFindings, {});
}
