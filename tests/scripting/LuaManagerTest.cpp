/*
 * Exercises LuaManager through ScriptWorld: scripts written with WriteScript run nested through
 * LM_ExecuteScript, and Eval reads back what they set. Each test pins one rule. These cover the
 * arguments and call stack a nested script sees, and load and runtime errors going to stderr while
 * the caller carries on with the stack depth back at 0. They also cover native typed arguments,
 * macros, random numbers, and rerunning a kept chunk from the file as it reads now.
 */
#include "ScriptWorld.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::StartsWith;

TEST(LuaManager, NestedScriptsSeeTheirArgumentsAndTheCallStack)
{
    ScriptWorld world;
    // Slot 2 and stack level 2 lie past what exists, so they read nil; stack level 0 is the
    // running script.
    const std::string inner = world.WriteScript("inner.lua", R"(
        seen = { LM_GetNumOfArgs(), LM_GetScriptArgument(0), LM_GetScriptArgument(1), LM_GetScriptArgument(2),
                 LM_GetCallStack(0), LM_GetCallStack(1), LM_GetCallStack(2) }
    )");
    const std::string outer = world.WriteScript("outer.lua", "LM_ExecuteScript('" + inner +
                                                                 "', 'door', 3)\n"
                                                                 "after = LM_GetCallStack(0)\n");
    EXPECT_TRUE(world.Lua().ExecuteFile(outer.c_str()));
    // Two arguments: 'door', and 3, which reads back as "3". The stack is inner, then outer, then
    // nothing.
    EXPECT_EQ(world.Eval("seen[1]"), "2");
    EXPECT_EQ(world.Eval("seen[2]"), "door");
    EXPECT_EQ(world.Eval("seen[3]"), "3");
    EXPECT_EQ(world.Eval("seen[4]"), "nil");
    EXPECT_EQ(world.Eval("seen[5]"), inner);
    EXPECT_EQ(world.Eval("seen[6]"), outer);
    EXPECT_EQ(world.Eval("seen[7]"), "nil");
    // Once the nested run returns, outer is back on top of the stack.
    EXPECT_EQ(world.Eval("after"), outer);
    EXPECT_EQ(world.Lua().GetCallStackDepth(), 0);
}

TEST(LuaManager, AMissingFileRunsNothingAndLeavesTheCallerInPlace)
{
    ScriptWorld world;
    // The missing file fails to load, and the caller's next line still runs with the caller's own
    // entry on the stack.
    const std::string caller = world.WriteScript("caller.lua", "LM_ExecuteScript('no/such/file.lua')\n"
                                                               "me = LM_GetCallStack(0)\n");
    testing::internal::CaptureStderr();
    world.Lua().ExecuteFile(caller.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, StartsWith("Lua Error during Loading: cannot open no/such/file.lua"));
    EXPECT_EQ(world.Eval("me"), caller);
}

TEST(LuaManager, ARuntimeErrorIsReportedAndTheCallerGoesOn)
{
    ScriptWorld world;
    const std::string failing = world.WriteScript("failing.lua", "local t = nil\nt.x = 1\n");
    const std::string caller =
        world.WriteScript("caller.lua", "LM_ExecuteScript('" + failing + "')\ncontinued = true\n");
    testing::internal::CaptureStderr();
    // Returns true because the caller itself ran to its end.
    EXPECT_TRUE(world.Lua().ExecuteFile(caller.c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, StartsWith("Lua Error during Execution: "));
    EXPECT_THAT(err, HasSubstr("failing.lua:2"));
    EXPECT_EQ(world.Eval("continued"), "true");
    EXPECT_EQ(world.Lua().GetCallStackDepth(), 0);
}

TEST(LuaManager, ArgumentsWithoutValuesAndTypedNativeArguments)
{
    ScriptWorld world;
    const std::string probe =
        world.WriteScript("probe.lua", "count = LM_GetNumOfArgs()\nfirst = LM_GetScriptArgument(0)\n");
    // Run with no extra values, so the count is 0 and slot 0 is nil.
    world.Run("LM_ExecuteScript('" + probe + "')");
    EXPECT_EQ(world.Eval("count"), "0");
    EXPECT_EQ(world.Eval("first"), "nil");

    testing::internal::CaptureStderr();
    // The unresolved X entry is reported and takes no slot, yet the count still includes it, so
    // "text" lands at index 1. The value 2.5 reads back with six decimals.
    world.Lua().ExecuteLuaFile(probe.c_str(), {{"N", 2.5}, {"X"}, {"S", 0, "text"}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LuaManager::ExecuteLuaFile:  Error, cannot resolve type X\n");
    EXPECT_EQ(world.Eval("count"), "3");
    EXPECT_EQ(world.Eval("first"), "2.500000");
    EXPECT_EQ(world.Eval("LM_GetScriptArgument(1)"), "text"); // the bad slot was skipped
}

TEST(LuaManager, TextChunksShowAsAnEmptyPathAndMacrosKeepTheirFirstText)
{
    ScriptWorld world;
    EXPECT_EQ(world.Eval("LM_GetCallStack(0)"), "");
    // The second LM_NewMacro with the same name is ignored, and appending to or calling an unknown
    // macro does nothing. So m runs n = (n or 0) + 1 then n = n * 10, giving 1 and then 10.
    world.Run("LM_NewMacro('m', 'n = (n or 0) + 1')\n"
              "LM_NewMacro('m', 'n = 100')\n"
              "LM_AppendMacro('m', 'n = n * 10')\n"
              "LM_AppendMacro('missing', 'n = -1')\n"
              "LM_Call('m')\n"
              "LM_Call('missing')\n");
    EXPECT_EQ(world.Eval("n"), "10");
}

TEST(LuaManager, RandomNumbersStayWithinTheirBoundsAndReachBoth)
{
    ScriptWorld world;
    std::srand(1); // demos seed the generator the same way: draws repeat
    // Each of the 200 draws must be a whole number from 3 to 5 inclusive.
    world.Run("ok = true\nseen = {}\nfor i = 1, 200 do\n local r = LM_GetRandomNumber(3, 5)\n"
              " if r < 3 or r > 5 or r % 1 ~= 0 then ok = false end\n seen[r] = true\nend");
    EXPECT_EQ(world.Eval("ok"), "true");
    EXPECT_EQ(world.Eval("seen[3] == true and seen[4] == true and seen[5] == true"), "true") << "both bounds are drawn";
    EXPECT_EQ(world.Eval("LM_GetRandomNumber(7, 7)"), "7");
    // With lo above hi the result is lo.
    EXPECT_EQ(world.Eval("LM_GetRandomNumber(9, 2)"), "9");
}

TEST(LuaManager, LoadErrorsOfTextChunksAreReported)
{
    ScriptWorld world;
    const std::string err = world.Run("this is not lua");
    // Load errors of text chunks name the chunk Passed Chunk.
    EXPECT_THAT(err, StartsWith("Lua Error during Loading: [string \"Passed Chunk\"]:1:"));
    EXPECT_EQ(world.Lua().GetCallStackDepth(), 0);
}

// Scripts may raise any value; the report names what was raised, and the caller goes on.
TEST(LuaManager, ErrorsThatAreNotTextAreReportedByTheirType)
{
    ScriptWorld world;
    const struct
    {
        const char *raised;
        const char *report;
    } cases[] = {
        {"{}", "(error object is a table value)"},
        {"nil", "(error object is a nil value)"},
        {"true", "(error object is a boolean value)"},
        {"print", "(error object is a function value)"},
        // A __tostring that fails is never called outside a protected call.
        {"setmetatable({}, {__tostring = function() error('again') end})", "(error object is a table value)"},
        {"42, 0", "42"},
        {"'plain', 0", "plain"},
    };
    for (const auto &c : cases)
    {
        // The same two files are rewritten for each case.
        const std::string failing = world.WriteScript("raise.lua", std::string("error(") + c.raised + ")\n");
        const std::string caller = world.WriteScript("caller.lua", "continued = false\nLM_ExecuteScript('" + failing +
                                                                       "')\ncontinued = true\n");
        testing::internal::CaptureStderr();
        // The caller runs to its end whatever was raised, and no report carries a position prefix.
        EXPECT_TRUE(world.Lua().ExecuteFile(caller.c_str())) << c.raised;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Lua Error during Execution: ") + c.report + "\n")
            << c.raised;
        EXPECT_EQ(world.Eval("continued"), "true") << c.raised;
        EXPECT_EQ(world.Lua().GetCallStackDepth(), 0) << c.raised;
    }
}

TEST(LuaManager, AScriptFileRunsAsItReadsNowEvenWhenItsChunkIsKept)
{
    // Loaded chunks are kept between runs; every change to the file between two
    // runs must still show, however quickly it came and whatever it kept the same.
    ScriptWorld world;
    const std::string path = world.WriteScript("every_tick.lua", "seen = 'a1'\n");
    // Truncates the file and rewrites it in place.
    const auto rewrite = [&](const char *text) { std::ofstream(path, std::ios::trunc) << text; };
    // A day back, well before any write this test makes.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    struct Step
    {
        const char *what;
        std::function<void()> change;
        bool runs;
        const char *seen;
    } steps[] = {
        {"first run", [] {}, true, "a1"},
        {"unchanged", [] {}, true, "a1"},
        {"same size at once", [&] { rewrite("seen = 'b2'\n"); }, true, "b2"},
        {"longer", [&] { rewrite("seen = 'longer'\n"); }, true, "longer"},
        {"old time kept", [&] { std::filesystem::last_write_time(path, past); }, true, "longer"},
        {"same size, old time put back",
         [&]
         {
             // 'bigger' has the length of 'longer' and the time is set back again, so size and
             // time both match the kept chunk and only the text differs.
             rewrite("seen = 'bigger'\n");
             std::filesystem::last_write_time(path, past);
         },
         true, "bigger"},
        {"broken", [&] { rewrite("seen = = 1\n"); }, false, "bigger"},
        {"mended", [&] { rewrite("seen = 'c3'\n"); }, true, "c3"},
        {"removed", [&] { std::filesystem::remove(path); }, false, "c3"},
        {"back again", [&] { rewrite("seen = 'd4'\n"); }, true, "d4"},
    };
    for (const Step &step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        testing::internal::CaptureStderr();
        // A failed load returns false and leaves seen at the value from the last good run.
        EXPECT_EQ(world.Lua().ExecuteFile(path.c_str()), step.runs);
        const std::string err = testing::internal::GetCapturedStderr();
        // Every failing step, the removed file included, must report a loading error, and every
        // good step must report none.
        EXPECT_EQ(err.find("Lua Error during Loading") != std::string::npos, !step.runs) << err;
        EXPECT_EQ(world.Eval("seen"), step.seen);
    }
}
