// Script faults also reach the screen: the line carries Lua's file and line and
// names the script (or spawn point, or level) that asked; the caller runs on.
#include "ScriptWorld.h"
#include "core/ScreenNotices.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
std::vector<std::string> ErrorLines()
{
    std::vector<std::string> lines;
    for (const ScreenNotice &line : ScreenNotices().Lines())
        if (line.kind == NoticeKind::Error)
            lines.push_back(line.text);
    return lines;
}
} // namespace

TEST(ScriptErrorsOnScreen, LoadAndRunErrorsNameFileLineAndCaller)
{
    ScriptWorld world;
    ScreenNotices().Clear();
    const std::string broken = world.WriteScript("Broken.lua", "local a = 1\nUndefinedCall()\n");
    const std::string typo = world.WriteScript("Typo.lua", "x = = 2\n");
    const std::string missing = (world.Directory() / "Missing.lua").string();
    const std::string caller =
        world.WriteScript("Caller.lua", "LM_ExecuteScript('" + broken + "')\nLM_ExecuteScript('" + typo +
                                            "')\nLM_ExecuteScript('" + missing + "')\nreached = true\n");
    testing::internal::CaptureStderr();
    world.Lua().ExecuteFile(caller.c_str());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(world.Eval("reached"), "true");
    const std::vector<std::string> lines = ErrorLines();
    ASSERT_EQ(lines.size(), 3u) << log;
    EXPECT_THAT(lines[0], HasSubstr(broken + ":2: attempt to call global 'UndefinedCall'"));
    EXPECT_THAT(lines[1], HasSubstr(typo + ":1:"));
    EXPECT_THAT(lines[2], HasSubstr("cannot open " + missing));
    for (const std::string &line : lines)
        EXPECT_THAT(line, HasSubstr("(asked by " + caller + ")"));
    // The log keeps its own lines beside them.
    EXPECT_THAT(log, HasSubstr("Lua Error during Execution: " + broken + ":2:"));
    EXPECT_THAT(log, HasSubstr("Lua Error during Loading: cannot open " + missing));
    ScreenNotices().Clear();
}

TEST(ScriptErrorsOnScreen, WorkRunFromTheEngineNamesItsAsker)
{
    ScriptWorld world;
    ScreenNotices().Clear();
    const std::string missing = (world.Directory() / "CConstructor.lua").string();
    testing::internal::CaptureStderr();
    {
        const ScopedNoticeAsker asker("spawn point AutoSpawn03");
        world.Lua().ExecuteFile(missing.c_str());
    }
    testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = ErrorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("cannot open " + missing));
    EXPECT_THAT(lines[0], HasSubstr("(asked by spawn point AutoSpawn03)"));
    ScreenNotices().Clear();
}

TEST(ScriptErrorsOnScreen, AScriptThatFailsEveryRunIsOneCountedLine)
{
    ScriptWorld world;
    ScreenNotices().Clear();
    const std::string logic = world.WriteScript("Logic.lua", "nothing.here = 1\n");
    testing::internal::CaptureStderr();
    for (int tick = 0; tick < 120; tick++)
        world.Lua().ExecuteFile(logic.c_str());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(ScreenNotices().Lines().size(), 1u);
    EXPECT_EQ(ScreenNotices().Lines()[0].repeats, 120);
    ScreenNotices().Clear();
}
