#include "scripting/LuaManager.h"

#include "scripting/Utilities.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

LuaManager::LuaManager()
{
    mState = luaL_newstate();
    luaL_openlibs(mState);
    RegisterLuaManagerScripts(mState);
}

LuaManager::~LuaManager()
{
    mCallStack.Clear();
    lua_close(mState);
}

void LuaManager::PushCallStack(const char *path)
{
    char *copy = nullptr;
    AssignString(&copy, path);
    mCallStack.AddHead("X", copy);
}

bool LuaManager::Load(const char *path)
{
    if (!path)
        return false;
    mNextFromDisk = false;
    if (luaL_loadfilex(mState, path, nullptr) != LUA_OK)
    {
        std::fprintf(stderr, "Lua Error during Loading: %s\n", lua_tostring(mState, -1));
        lua_pop(mState, 1);
        return false;
    }
    mPrecompiled = false;
    PushCallStack(path);
    return true;
}

bool LuaManager::Run()
{
    // The chunk sits on top; results are dropped so nested runs keep the stack tidy.
    const int base = lua_gettop(mState) - 1;
    const bool ok = lua_pcallk(mState, 0, LUA_MULTRET, 0, 0, nullptr) == LUA_OK;
    mCallStack.RemoveHead();
    if (!ok)
        std::fprintf(stderr, "Lua Error during Execution: %s\n", lua_tostring(mState, -1));
    lua_settop(mState, base);
    return ok;
}

bool LuaManager::ExecuteFile(const char *path)
{
    return Load(path) && Run();
}

bool LuaManager::ExecuteLuaFile(const char *path, std::initializer_list<LuaFileArgument> arguments)
{
    SetArgumentCount(static_cast<int32_t>(arguments.size()));
    for (const LuaFileArgument &argument : arguments)
    {
        if (argument.type && std::strcmp(argument.type, "N") == 0)
            AddArgumentNumber(static_cast<float>(argument.number));
        else if (argument.type && std::strcmp(argument.type, "S") == 0)
            AddArgumentString(argument.text);
        else
            std::fprintf(stderr, "LuaManager::ExecuteLuaFile:  Error, cannot resolve type %s\n",
                         argument.type ? argument.type : "(null)");
    }
    return ExecuteFile(path);
}

bool LuaManager::ExecuteString(const char *text)
{
    if (!text)
        return false;
    if (luaL_loadbufferx(mState, text, std::strlen(text), "Passed Chunk", "t") != LUA_OK)
    {
        std::fprintf(stderr, "Lua Error during Loading: %s\n", lua_tostring(mState, -1));
        lua_pop(mState, 1);
        return false;
    }
    PushCallStack("");
    return Run();
}

void LuaManager::CallMacro(const char *name)
{
    // Copied first: the macro may append to itself while it runs.
    if (const char *text = static_cast<const char *>(mMacros.GetDataByName(name)))
        ExecuteString(std::string(text).c_str());
}

void LuaManager::NewMacro(const char *name, const char *text)
{
    if (!name || !text || mMacros.GetDataByName(name))
        return;
    char *copy = nullptr;
    AssignString(&copy, text);
    mMacros.AddTail(name, copy);
}

void LuaManager::AppendMacro(const char *name, const char *text)
{
    const char *old = static_cast<const char *>(mMacros.GetDataByName(name));
    if (!old || !text)
        return;
    const std::string joined = std::string(old) + "\n" + text;
    char *copy = nullptr;
    AssignString(&copy, joined.c_str());
    std::free(mMacros.SetDataByName(name, copy));
}

void LuaManager::SetArgumentCount(int32_t count)
{
    mArguments.assign(count > 0 ? static_cast<size_t>(count) : 0, std::string());
    mArgumentsFilled = 0;
}

void LuaManager::AddArgumentNumber(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    AddArgumentString(text);
}

void LuaManager::AddArgumentString(const char *text)
{
    if (!text || mArgumentsFilled >= GetArgumentCount())
        return;
    mArguments[mArgumentsFilled++] = text;
}

const char *LuaManager::GetArgument(int32_t index) const
{
    if (index < 0 || index >= mArgumentsFilled)
        return nullptr;
    return mArguments[index].c_str();
}

const char *LuaManager::GetCallStackEntry(int32_t index) const
{
    return static_cast<const char *>(mCallStack.GetDataAt(index));
}
