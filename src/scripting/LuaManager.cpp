#include "scripting/LuaManager.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/ScreenNotices.h"
#include "resources/TindleLumpManager.h"
#include "scripting/Utilities.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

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

namespace
{
// The text of the error on top of the stack. Scripts may raise any value
// (error({}), error(nil)); only strings and numbers have a text of their own, and
// no metamethod is called here, outside any protected call.
std::string ErrorText(lua_State *L)
{
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        return lua_tostring(L, -1);
    return std::string("(error object is a ") + lua_typename(L, type) + " value)";
}

// The error also goes on screen, naming who asked for the script: the script now
// at the head of the call stack (the caller, since a failed script is not or no
// longer on it) or the spawn point or level that ran it.
void ShowLuaError(const std::string &message, const char *caller)
{
    PostScreenError("%s%s", message.c_str(), NoticeAskerSuffix(caller).c_str());
}

int AppendChunk(lua_State *, const void *piece, size_t size, void *buffer)
{
    static_cast<std::string *>(buffer)->append(static_cast<const char *>(piece), size);
    return 0;
}
} // namespace

std::string NormaliseScriptPath(const char *path)
{
    std::vector<std::string> parts;
    std::string part;
    const std::string text = path ? path : "";
    for (size_t i = 0; i <= text.size(); i++)
    {
        if (i < text.size() && text[i] != '/')
        {
            part += text[i];
            continue;
        }
        if (part == "..")
        {
            // ".." at the start has nothing before it to remove; it is dropped.
            if (!parts.empty())
                parts.pop_back();
        }
        else
            parts.push_back(part);
        part.clear();
    }
    std::string joined;
    for (size_t i = 0; i < parts.size(); i++)
        joined += (i ? "/" : "") + parts[i];
    return joined;
}

std::string LuaManager::Compile(const std::string &source)
{
    std::string compiled;
    if (luaL_loadbufferx(mState, source.data(), source.size(), "Tarball Chunk", "t") != LUA_OK)
    {
        lua_pop(mState, 1);
        return compiled;
    }
    lua_dump(mState, AppendChunk, &compiled);
    lua_pop(mState, 1);
    return compiled;
}

void LuaManager::BootTarballMode(const char *archivePath)
{
    mTarballMode = false;
    // The chunks of the last archive go with it.
    for (TarballRecord &record : mTarball)
        luaL_unref(mState, LUA_REGISTRYINDEX, record.function);
    mTarball.clear();
    TindleLumpManager *lumps = Global().rLumpManager;
    // Without a path nothing is opened, and whatever archive happens to be open
    // is not a script archive.
    if (lumps && archivePath)
        lumps->Open(archivePath);
    if (!lumps || !archivePath || !lumps->IsOpen())
    {
        DebugForcePrint("LuaManager:  Could not open tarball mode on %s\n", archivePath ? archivePath : "(null)");
        return;
    }
    for (uint32_t i = 0; i < lumps->EntryCount(); i++)
        if (std::unique_ptr<TarballScript> script = lumps->ReadTarballScript(static_cast<int32_t>(i)))
            mTarball.push_back({script->path, script->source, {}});
    for (size_t i = 0; i < mTarball.size(); i++)
    {
        mTarball[i].compiled = Compile(mTarball[i].source);
        if (mTarball[i].compiled.empty())
            std::fprintf(stderr, "Warning:  There was an error in compilation of %i %s\n", static_cast<int>(i),
                         mTarball[i].path.c_str());
    }
    mTarballMode = true;
    DebugForcePrint("LuaManager:  Tarball is open!  %s\n", archivePath);
}

LuaManager::TarballLoad LuaManager::LoadFromTarball(const char *path)
{
    // Bisection in byte order: script archives are stored sorted by name.
    const std::string wanted = NormaliseScriptPath(path);
    size_t low = 0, high = mTarball.size();
    while (low < high)
    {
        const size_t middle = (low + high) / 2;
        const int order = std::strcmp(mTarball[middle].path.c_str(), wanted.c_str());
        if (order < 0)
            low = middle + 1;
        else if (order > 0)
            high = middle;
        else
            return LoadRecord(mTarball[middle], path);
    }
    std::fprintf(stderr, "Could not load file in tarball %s\n", path);
    return TarballLoad::NotFound;
}

LuaManager::TarballLoad LuaManager::LoadRecord(TarballRecord &record, const char *path)
{
    if (record.function != LUA_NOREF)
    {
        lua_rawgeti(mState, LUA_REGISTRYINDEX, record.function);
        mPrecompiled = true;
        PushCallStack(path);
        return TarballLoad::Loaded;
    }
    const char *chunkName = "Tarball Chunk";
    if (record.compiled.empty())
    {
        // Its compilation at boot failed; try again, and say why when it still fails.
        if (luaL_loadbufferx(mState, record.source.data(), record.source.size(), "Tarball Chunk", "t") != LUA_OK)
        {
            std::fprintf(stderr, "Lua Error during Loading: %s\n", ErrorText(mState).c_str());
            ShowLuaError(ErrorText(mState), GetCallStackEntry(0));
            lua_pop(mState, 1);
            return TarballLoad::Failed;
        }
        lua_pop(mState, 1);
        record.compiled = Compile(record.source);
        chunkName = "Compiled Chunk";
    }
    // Only our own compiled output is ever loaded as binary, never archive bytes.
    if (luaL_loadbufferx(mState, record.compiled.data(), record.compiled.size(), chunkName, "b") != LUA_OK)
    {
        std::fprintf(stderr, "Lua Error during Loading: %s\n", ErrorText(mState).c_str());
        ShowLuaError(ErrorText(mState), GetCallStackEntry(0));
        lua_pop(mState, 1);
        return TarballLoad::Failed;
    }
    lua_pushvalue(mState, -1);
    record.function = luaL_ref(mState, LUA_REGISTRYINDEX);
    mPrecompiled = true;
    PushCallStack(path);
    return TarballLoad::Loaded;
}

bool LuaManager::Load(const char *path)
{
    if (!path)
        return false;
    if (mTarballMode && !mNextFromDisk)
    {
        const TarballLoad result = LoadFromTarball(path);
        if (result != TarballLoad::NotFound)
            return result == TarballLoad::Loaded;
    }
    mNextFromDisk = false;
    if (!LoadFile(path))
        return false;
    mPrecompiled = false;
    PushCallStack(path);
    return true;
}

namespace
{
std::string ReadWholeFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

void LuaManager::ForgetFileChunk(const std::string &path)
{
    const auto found = mFileChunks.find(path);
    if (found == mFileChunks.end())
        return;
    luaL_unref(mState, LUA_REGISTRYINDEX, found->second.function);
    mFileChunks.erase(found);
}

bool LuaManager::LoadFile(const char *path)
{
    // The file's identity and times tell whether the chunk loaded last time still
    // is what the file holds. Times only move on in clock ticks of a few
    // milliseconds, so a file rewritten within one tick at the same size looks the
    // same: for a file changed in the last two seconds the bytes are compared too.
    struct stat info
    {
    };
    const bool known = stat(path, &info) == 0 && S_ISREG(info.st_mode);
    FileChunk now;
    if (known)
    {
        now.device = info.st_dev;
        now.inode = info.st_ino;
        now.size = static_cast<uint64_t>(info.st_size);
        now.modifiedSeconds = info.st_mtim.tv_sec;
        now.modifiedNanoseconds = info.st_mtim.tv_nsec;
        now.changedSeconds = info.st_ctim.tv_sec;
        now.changedNanoseconds = info.st_ctim.tv_nsec;
        const int64_t latest = std::max<int64_t>(now.modifiedSeconds, now.changedSeconds);
        if (latest + 2 >= static_cast<int64_t>(std::time(nullptr)))
            now.bytes = ReadWholeFile(path);
    }
    const std::string key = path;
    const auto found = mFileChunks.find(key);
    if (known && found != mFileChunks.end())
    {
        const FileChunk &kept = found->second;
        if (kept.device == now.device && kept.inode == now.inode && kept.size == now.size &&
            kept.modifiedSeconds == now.modifiedSeconds && kept.modifiedNanoseconds == now.modifiedNanoseconds &&
            kept.changedSeconds == now.changedSeconds && kept.changedNanoseconds == now.changedNanoseconds &&
            kept.bytes == now.bytes)
        {
            lua_rawgeti(mState, LUA_REGISTRYINDEX, kept.function);
            return true;
        }
    }
    ForgetFileChunk(key);
    if (luaL_loadfilex(mState, path, nullptr) != LUA_OK)
    {
        const std::string error = ErrorText(mState);
        std::fprintf(stderr, "Lua Error during Loading: %s\n", error.c_str());
        ShowLuaError(error, GetCallStackEntry(0));
        lua_pop(mState, 1);
        return false;
    }
    if (known)
    {
        lua_pushvalue(mState, -1);
        now.function = luaL_ref(mState, LUA_REGISTRYINDEX);
        mFileChunks.emplace(key, std::move(now));
    }
    return true;
}

bool LuaManager::Run()
{
    // The chunk sits on top; results are dropped so nested runs keep the stack tidy.
    const int base = lua_gettop(mState) - 1;
    const bool ok = lua_pcallk(mState, 0, LUA_MULTRET, 0, 0, nullptr) == LUA_OK;
    mCallStack.RemoveHead();
    if (!ok)
    {
        const std::string error = ErrorText(mState);
        std::fprintf(stderr, "Lua Error during Execution: %s\n", error.c_str());
        ShowLuaError(error, GetCallStackEntry(0));
    }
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
        std::fprintf(stderr, "Lua Error during Loading: %s\n", ErrorText(mState).c_str());
        ShowLuaError(ErrorText(mState), GetCallStackEntry(0));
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
