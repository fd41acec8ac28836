#pragma once
// LuaManager: the one Lua 5.2 state and every way of running script code in it:
// files, files with arguments, text chunks and named macros. It keeps the stack
// of script files being executed so a script can ask which file it is.
#include "core/NamedList.h"

#include <cstdint>
#include <initializer_list>
#include <lua.hpp>
#include <string>
#include <unordered_map>
#include <vector>

// One argument of ExecuteLuaFile: letter "N" with a number or "S" with a text.
struct LuaFileArgument
{
    const char *type;
    double number = 0.0;
    const char *text = nullptr;
};

class LuaManager
{
  public:
    // Opens the state with the standard libraries and registers the LM_* family.
    LuaManager();
    ~LuaManager();
    LuaManager(const LuaManager &) = delete;
    LuaManager &operator=(const LuaManager &) = delete;

    lua_State *GetState() const { return mState; }

    bool ExecuteFile(const char *path);
    bool ExecuteLuaFile(const char *path, std::initializer_list<LuaFileArgument> arguments);
    bool ExecuteString(const char *text);
    void CallMacro(const char *name);
    void NewMacro(const char *name, const char *text);
    void AppendMacro(const char *name, const char *text);
    // Compiles every script of a script archive once; later loads of those paths
    // use the compiled chunks. Paths not in the archive still load from disk.
    void BootTarballMode(const char *archivePath);
    bool IsTarballMode() const { return mTarballMode; }
    // The next file load reads from disk even in tarball mode.
    void SetNextFromDisk() { mNextFromDisk = true; }

    // The one argument list, replaced by every script executed with arguments.
    void SetArgumentCount(int32_t count);
    void AddArgumentNumber(float value);
    void AddArgumentString(const char *text);
    int32_t GetArgumentCount() const { return static_cast<int32_t>(mArguments.size()); }
    // Null when out of range or not filled.
    const char *GetArgument(int32_t index) const;

    // Path at that depth of the call stack (0 = running script); null when out of range.
    const char *GetCallStackEntry(int32_t index) const;
    int32_t GetCallStackDepth() const { return mCallStack.GetCount(); }
    bool IsPrecompiledMode() const { return mPrecompiled; }

  private:
    struct TarballRecord
    {
        std::string path; // "Data/Scripts/" + lump name
        std::string source;
        std::string compiled;     // empty until compiled
        int function = LUA_NOREF; // the loaded chunk, in the registry, once loaded
    };

    // A script file's loaded chunk, kept while the file stays the same: scripts
    // that run every tick (enemy logic) are read and compiled once, not per run.
    struct FileChunk
    {
        int function = LUA_NOREF;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
        std::string bytes; // kept only for a file changed very recently (see LoadFile)
    };

    enum class TarballLoad
    {
        Loaded,
        Failed,
        NotFound, // the caller falls back to the disk
    };

    bool Load(const char *path);
    // Pushes the file's chunk, from the cache when the file is unchanged.
    bool LoadFile(const char *path);
    void ForgetFileChunk(const std::string &path);
    TarballLoad LoadFromTarball(const char *path);
    TarballLoad LoadRecord(TarballRecord &record, const char *path);
    // Compiles source to a binary chunk; empty when it does not compile.
    std::string Compile(const std::string &source);
    bool Run();
    void PushCallStack(const char *path);

    lua_State *mState = nullptr;
    std::vector<std::string> mArguments;
    int32_t mArgumentsFilled = 0;
    NamedList mCallStack{true};
    NamedList mMacros{true};
    bool mPrecompiled = false;
    bool mNextFromDisk = false;
    bool mTarballMode = false;
    std::vector<TarballRecord> mTarball;
    std::unordered_map<std::string, FileChunk> mFileChunks;
};

// "a/b/../c" -> "a/c": each ".." removes itself and the component before it.
std::string NormaliseScriptPath(const char *path);

void RegisterLuaManagerScripts(lua_State *L);
