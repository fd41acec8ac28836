/*
 * Builds a fresh scripting world for one test and tears it down afterwards. The constructor saves
 * the global manager pointers, installs new options, data library, directory stack, control and
 * Lua managers, registers every script family on the new Lua state, fills the enumeration table,
 * and makes a private temporary folder. The destructor deletes those managers, puts the saved
 * pointers back and removes the folder. Tests use WriteScript to make files, Run to capture what a
 * chunk prints to standard error, and Eval to read a value back as text.
 */
#pragma once
// A Lua state with every script family registered and the managers the families
// act on, booted through the engine's own constructors (no display needed).
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/ControlManager.h"
#include "platform/GLEnumerations.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "scripting/ScriptReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class ScriptWorld
{
public:
    ScriptWorld()
    {
        GlobalState &g = Global();
        // The earlier pointers are kept so the destructor can restore them, and one world's
        // managers do not outlive it in the globals.
        mSaved = {g.rLuaManager, g.rOptionsManager, g.rControlManager, g.rDataLibrary, g.rDirectoryStack};
        g.rOptionsManager = new OptionsManager();
        g.rDataLibrary = new DataLibrary();
        g.rDirectoryStack = new NamedList(true);
        g.rControlManager = new ControlManager();
        g.rLuaManager = new LuaManager();
        RegisterAllScriptFamilies(g.rLuaManager->GetState());
        // The table is built before any test calls DM_GetEnumeration.
        BuildEnumerationTable();
        // Reset so a silence flag left on by an earlier test does not hide this test's messages.
        gbScriptSilence = false;
        // The process id and the object's address keep concurrent processes and separate worlds
        // out of each other's folders.
        mDirectory = std::filesystem::temp_directory_path() /
                     ("zx-scripts-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(mDirectory);
    }

    ~ScriptWorld()
    {
        GlobalState &g = Global();
        delete g.rLuaManager;
        delete g.rControlManager;
        delete g.rOptionsManager;
        delete g.rDataLibrary;
        // The saved pointers go back only after the world's own managers are deleted.
        delete g.rDirectoryStack;
        g.rLuaManager = mSaved.lua;
        g.rDataLibrary = mSaved.library;
        g.rDirectoryStack = mSaved.directories;
        g.rOptionsManager = mSaved.options;
        g.rControlManager = mSaved.controls;
        gbScriptSilence = false;
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing inside a destructor.
        std::filesystem::remove_all(mDirectory, ignored);
    }

    LuaManager &Lua() { return *Global().rLuaManager; }
    DataLibrary &Library() { return *Global().rDataLibrary; }
    const std::filesystem::path &Directory() const { return mDirectory; }
    lua_State *State() { return Lua().GetState(); }

    // Writes a script file and returns its path.
    std::string WriteScript(const std::string &name, const std::string &text)
    {
        const std::string path = (mDirectory / name).string();
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << text;
        return path;
    }

    // Runs a chunk and returns what it wrote to standard error.
    std::string Run(const std::string &text)
    {
        testing::internal::CaptureStderr();
        Lua().ExecuteString(text.c_str());
        return testing::internal::GetCapturedStderr();
    }

    // Evaluates an expression and returns the global `result` as text (tostring).
    std::string Eval(const std::string &expression)
    {
        Lua().ExecuteString(("result = tostring(" + expression + ")").c_str());
        lua_getglobal(State(), "result");
        // If the chunk failed before assigning, `result` may be nil, and lua_tostring returns
        // null; that case is shown as "<nil>".
        std::string value = lua_tostring(State(), -1) ? lua_tostring(State(), -1) : "<nil>";
        lua_pop(State(), 1);
        return value;
    }

private:
    // The global pointers as they were before this world, put back in the destructor.
    struct Saved
    {
        LuaManager *lua;
        OptionsManager *options;
        ControlManager *controls;
        DataLibrary *library;
        NamedList *directories;
    } mSaved{};
    std::filesystem::path mDirectory;
};
