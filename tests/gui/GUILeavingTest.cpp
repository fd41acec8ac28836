// Escape ("Back") on each screen: the pause menu closes as "continue" does, the
// level select returns to the title, and the title asks before it quits.
#include "gui/GUISLevelSelectScreen.h"
#include "gui/GUISPauseScreen.h"
#include "gui/GUISTitleScreen.h"
#include "gui/GUITestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Looks up the title screen and casts it. The dynamic_cast gives nullptr if that object is not a
// GUISTitleScreen.
GUISTitleScreen *Title(GUIManager &gui)
{
    return dynamic_cast<GUISTitleScreen *>(gui.FindObject(GUIManager::kTitleScreen));
}

// Taps the control, then lets two ticks run so the press has taken effect before the caller
// checks.
void Press(GUIWorld &world, const char *control)
{
    world.Tap(control);
    world.Tick(2);
}
} // namespace

TEST(GUILeaving, EscapeClosesThePauseMenuAsContinueDoes)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    // Shown here so the test can check that closing the pause menu leaves it visible.
    gui.FindObject(GUIManager::kPellaHealthBar)->Show();
    auto *pause = dynamic_cast<GUISPauseScreen *>(gui.FindObject(GUIManager::kPauseScreen));
    // Opens the pause menu and waits while it fades in. Press("Down") then moves the choice to the
    // level select item checked below.
    world.Tap("Pause");
    world.Tick();
    world.Tick(3);
    Press(world, "Down");
    ASSERT_TRUE(gui.IsPauseScreenOpen());
    // Clears earlier sounds so the MenuSelect count below covers only the Back press.
    world.ClearSounds();
    world.Tap("Back");
    world.Tick();
    EXPECT_FALSE(gui.IsPauseScreenOpen()) << "closed at once, even while it fades in";
    EXPECT_TRUE(IsGameGearActive()) << "the level goes on";
    EXPECT_FALSE(Global().bQuit);
    EXPECT_TRUE(gui.FindObject(GUIManager::kPellaHealthBar)->IsVisible());
    EXPECT_EQ(world.TicksOf("MenuSelect").size(), 1u);
    EXPECT_EQ(pause->GetMenuIndex(), GUISPauseScreen::kLevelSelect) << "the chosen item is still remembered";
    // A second Back after the menu has closed must not play another MenuSelect.
    world.Tap("Back");
    world.Tick();
    EXPECT_EQ(world.TicksOf("MenuSelect").size(), 1u) << "a closed menu takes no more keys";
}

TEST(GUILeaving, EscapeOnTheLevelSelectGoesBackToTheTitle)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    SwitchToLevelSelect();
    auto *levels = dynamic_cast<GUISLevelSelectScreen *>(gui.FindObject(GUIManager::kLevelSelectScreen));
    // The parent entry is listed and two archives, A and B.
    levels->FillEntries({"Data/Maps/..", "Data/Maps/A.tlf", "Data/Maps/B.tlf"});
    Press(world, "Back");
    EXPECT_FALSE(levels->IsVisible());
    EXPECT_TRUE(Title(gui)->IsVisible());
    EXPECT_TRUE(world.TicksOf("StageSelected").empty()) << "no level started";
}

TEST(GUILeaving, TheTitleAsksBeforeItQuits)
{
    // The key that answers the quit prompt, and whether that answer quits: Pause confirms and Back
    // declines.
    struct Case
    {
        const char *answer;
        bool quits;
    } cases[] = {{"Pause", true}, {"Back", false}};
    for (const Case &c : cases)
    {
        GUIWorld world;
        GUIManager &gui = world.GUI();
        gui.CreateDefaultObjects();
        SwitchToTitle();
        world.Tick(); // the title takes no keys in the tick it opens
        GUISTitleScreen *title = Title(gui);
        Press(world, "Back");
        EXPECT_TRUE(title->IsQuitAsked()) << c.answer;
        EXPECT_FALSE(Global().bQuit) << "not without asking";
        Press(world, c.answer);
        EXPECT_EQ(Global().bQuit, c.quits) << c.answer;
        // After declining, the prompt is closed.
        EXPECT_FALSE(!c.quits && title->IsQuitAsked()) << "Escape again stays on the title";
        EXPECT_TRUE(title->IsVisible()) << c.answer << ": the answer never opens the level select";
        if (!c.quits)
        {
            // The same key that confirms a quit at the prompt opens the level select once no
            // prompt is showing.
            Press(world, "Pause");
            EXPECT_TRUE(gui.FindObject(GUIManager::kLevelSelectScreen)->IsVisible()) << "and Enter starts as before";
        }
        // bQuit lives in shared global state, so it is reset for the next case and for later
        // tests.
        Global().bQuit = false;
    }
}

TEST(GUILeaving, EscapeLeavesTheThanksSceneLikeEnter)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    // The title is opened in its thanks mode, and the request is cleared before the tick so it is
    // not acted on again.
    gui.RequestTitle(true);
    SwitchToTitle();
    gui.ClearTitleRequest();
    world.Tick();
    GUISTitleScreen *title = Title(gui);
    ASSERT_TRUE(title->IsThanksMode());
    Press(world, "Back");
    EXPECT_FALSE(title->IsThanksMode());
    EXPECT_FALSE(title->IsQuitAsked()) << "one press leaves the scene, it does not also ask";
}
