// The notice board behind the on-screen lines: repeats fold into one line, lines
// expire by ticks, a full board drops its oldest line, and an error names who
// asked for the failing work.
#include "core/ScreenNotices.h"

#include <gtest/gtest.h>

// Forty rounds of a tick and a repost give 1 + 40 = 41 repeats; each repost moves the line below
// the Reload line and resets ticksLeft to the full lifetime, because no tick follows the last
// post.
TEST(NoticeBoard, TheSameTextAgainIsOneLineThatCountsAndMovesToTheBottom)
{
    NoticeBoard board;
    board.Post(NoticeKind::Error, "Logic.lua:3: attempt to call a nil value");
    board.Post(NoticeKind::Reload, "Reloaded Data/Graphics/A.png: 1 picture");
    for (int i = 0; i < 40; i++)
    {
        board.Tick();
        board.Post(NoticeKind::Error, "Logic.lua:3: attempt to call a nil value");
    }
    ASSERT_EQ(board.Lines().size(), 2u);
    EXPECT_EQ(board.Lines()[0].kind, NoticeKind::Reload);
    EXPECT_EQ(board.Lines()[1].repeats, 41);
    EXPECT_EQ(board.Lines()[1].ticksLeft, NoticeBoard::kLifetimeTicks);
    // The same text as another kind is another line.
    board.Post(NoticeKind::Reload, "Logic.lua:3: attempt to call a nil value");
    EXPECT_EQ(board.Lines().size(), 3u);
}

TEST(NoticeBoard, LinesLiveTheirTicksAndAFullBoardDropsTheOldest)
{
    NoticeBoard board;
    board.Post(NoticeKind::Error, "first");
    // After kLifetimeTicks - 1 ticks, "first" has one tick left, so the next Tick removes it while
    // "second" stays.
    for (int i = 0; i < NoticeBoard::kLifetimeTicks - 1; i++)
        board.Tick();
    board.Post(NoticeKind::Error, "second");
    ASSERT_EQ(board.Lines().size(), 2u);
    board.Tick();
    ASSERT_EQ(board.Lines().size(), 1u);
    EXPECT_EQ(board.Lines()[0].text, "second");

    for (size_t i = 0; i < NoticeBoard::kMaxLines + 2; i++)
        board.Post(NoticeKind::Reload, "line " + std::to_string(i));
    ASSERT_EQ(board.Lines().size(), NoticeBoard::kMaxLines);
    EXPECT_EQ(board.Lines().front().text, "line 2");
    EXPECT_EQ(board.Lines().back().text, "line " + std::to_string(NoticeBoard::kMaxLines + 1));
}

TEST(NoticeBoard, PostedTextIsOneBoundedLineAndPercentSignsInArgumentsStay)
{
    // ScreenNotices() returns one shared board, so it is cleared before and after to keep these
    // lines out of other tests.
    ScreenNotices().Clear();
    // The text goes in through "%s", so its '%d' stays as written; the inner newline becomes a
    // space and the trailing one is dropped.
    PostScreenError("%s", "a.lua:1: unexpected symbol near '%d'\nstack traceback:\n");
    // 500 characters are cut to kMaxTextLength.
    PostScreenNotice("%s", std::string(500, 'x').c_str());
    ASSERT_EQ(ScreenNotices().Lines().size(), 2u);
    EXPECT_EQ(ScreenNotices().Lines()[0].text, "a.lua:1: unexpected symbol near '%d' stack traceback:");
    EXPECT_EQ(ScreenNotices().Lines()[0].kind, NoticeKind::Error);
    EXPECT_EQ(ScreenNotices().Lines()[1].text.size(), NoticeBoard::kMaxTextLength);
    ScreenNotices().Clear();
}

TEST(NoticeAsker, TheRunningScriptWinsThenTheInnermostLabel)
{
    // With no label in scope and no script, the suffix is empty.
    EXPECT_EQ(NoticeAskerSuffix(nullptr), "");
    {
        const ScopedNoticeAsker level("level Meadow");
        const ScopedNoticeAsker spawn("spawn point AutoSpawn03");
        EXPECT_EQ(NoticeAskerSuffix(nullptr), " (asked by spawn point AutoSpawn03)");
        EXPECT_EQ(NoticeAskerSuffix(""), " (asked by spawn point AutoSpawn03)");
        // A non-empty script name wins over any label; a null or empty one falls back to the
        // innermost label that is still in scope.
        EXPECT_EQ(NoticeAskerSuffix("Data/Scripts/Maps/Meadow.lua"), " (asked by Data/Scripts/Maps/Meadow.lua)");
    }
    EXPECT_EQ(CurrentNoticeAsker(), "");
}
