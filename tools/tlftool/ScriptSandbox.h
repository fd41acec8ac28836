#pragma once
// ScriptSandbox: runs game scripts in a Lua state of their own, without the engine,
// to learn what they would register and name. Every engine call is a stub: a few
// record what they are given (animations, pictures, presets, spawn points, an
// enemy's scripts and animations), the rest do nothing and getters answer 0. Only
// the base, string, table and math libraries exist, files are reached only through
// the data tree, and a script that runs too long is stopped.
#include "DataTree.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct lua_State;
class TindleLumpManager;

struct ScriptLocation
{
    std::string file; // as DataTree::Display names it
    int line = 0;
};

// A script's reference to another file or resource, and where it was made.
struct ScriptReference
{
    std::string kind;  // "preset", "constructor", "PathToLogicScript", "animation", ...
    std::string value; // the name or path given
    ScriptLocation where;
};

class ScriptSandbox
{
  public:
    static constexpr int kMaxDepth = 40;
    static constexpr long kMaxInstructions = 50'000'000;

    explicit ScriptSandbox(const DataTree &tree);
    ~ScriptSandbox();
    ScriptSandbox(const ScriptSandbox &) = delete;
    ScriptSandbox &operator=(const ScriptSandbox &) = delete;

    // Loads without running; false with a finding for a missing file or one that
    // does not compile.
    bool Compile(const std::string &gamePath, const ScriptLocation &askedAt, const std::string &what);
    // Compiles and runs the script with the script arguments given. A run-time
    // error is no finding: the stubs' answers are not the game's.
    bool Run(const std::string &gamePath, const std::vector<std::string> &arguments, const ScriptLocation &askedAt,
             const std::string &what);

    // What the scripts run so far registered and named.
    const std::set<std::string> &Animations() const { return mAnimations; }
    const std::set<std::string> &Pictures() const { return mPictures; }
    std::vector<ScriptReference> TakeReferences();
    std::vector<CheckFinding> TakeFindings();

  private:
    friend struct SandboxCalls;

    ScriptLocation Caller() const;
    void Note(const ScriptLocation &where, const std::string &message);

    const DataTree &mTree;
    lua_State *mState = nullptr;
    std::set<std::string> mAnimations, mPictures;
    std::vector<ScriptReference> mReferences;
    std::vector<CheckFinding> mFindings;
    std::vector<std::vector<std::string>> mArguments; // per running script
    std::vector<std::string> mCallStack;
    std::unique_ptr<TindleLumpManager> mArchive;
    std::string mArchivePath; // as the script named it
    long mInstructions = 0;
};
