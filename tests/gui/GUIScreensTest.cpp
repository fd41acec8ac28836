// The screens: hotkeys and the pause menu, the title's animation and thanks
// scene, the level list and its navigation, the health column and the boss bar.
#include "gui/GUISBossHealthBar.h"
#include "gui/GUISLevelSelectScreen.h"
#include "gui/GUISPauseScreen.h"
#include "gui/GUISPellaHealthBar.h"
#include "gui/GUISTitleScreen.h"
#include "gui/GUITestSupport.h"
#include "gui/GUITextLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Returns nullptr if no object has this name or the object is not a pause screen, which is how
// dynamic_cast on a pointer behaves. The two helpers below work the same way.
GUISPauseScreen *Pause(GUIManager &gui)
{
    return dynamic_cast<GUISPauseScreen *>(gui.FindObject(GUIManager::kPauseScreen));
}

GUISLevelSelectScreen *LevelSelect(GUIManager &gui)
{
    return dynamic_cast<GUISLevelSelectScreen *>(gui.FindObject(GUIManager::kLevelSelectScreen));
}

GUISTitleScreen *Title(GUIManager &gui)
{
    return dynamic_cast<GUISTitleScreen *>(gui.FindObject(GUIManager::kTitleScreen));
}

// A listing as the directory scan gives it: the parent entry, then the paths.
std::vector<std::string> Listing(int32_t count)
{
    // The parent entry comes first, as it does in a real scan. A listing built with no maps holds
    // only this entry, and the level list shows 0 entries for it, so the entry is not counted.
    std::vector<std::string> listing{"Data/Maps/.."};
    for (int32_t i = 0; i < count; i++)
    {
        char name[32];
        // With %02i the names come out as Level00, Level01 and so on. The entry checks below build
        // the same names to compare against.
        std::snprintf(name, sizeof name, "Data/Maps/Level%02i.tlf", i);
        listing.emplace_back(name);
    }
    return listing;
}
} // namespace

TEST(GUIDefaultObjects, TheScreensInTheirOrderAndState)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    std::vector<std::string> names;
    for (int32_t i = 0; i < gui.GetObjectCount(); i++)
        names.emplace_back(gui.GetObjectAt(i)->GetName());
    // The expected names are compared in the order GetObjectAt returns them, so this test fails if
    // any screen is added, renamed or moved.
    EXPECT_EQ(names, (std::vector<std::string>{"ControlsCard", "OptionsScreen", "BossHealthBar", "PellaHealthBar",
                                               "LevelSelectScreen", "TitleScreen", "PauseScreen", "Watermark"}))
        << "appended in order, the watermark sent to the back";
    EXPECT_TRUE(gui.FindObject("BossHealthBar")->IsVisible());
    for (const char *hidden : {"PellaHealthBar", "LevelSelectScreen", "TitleScreen", "PauseScreen"})
        EXPECT_FALSE(gui.FindObject(hidden)->IsVisible()) << hidden;
    EXPECT_EQ(gui.FindObject("PauseScreen")->GetAlpha(), 0.0f);
    // 60 is 30 entries times 2, one name and one button each, which matches the cap of 30 shown in
    // the level list tests.
    EXPECT_EQ(gui.FindObject("LevelSelectScreen")->GetSubObjectCount(), 60) << "a name and a button per entry";
}

TEST(GUIHotkeys, PauseOpensThePauseScreenOnlyInALevelWithoutLocks)
{
    struct Case
    {
        const char *what;
        bool gameGear, locked, open;
    } cases[] = {
        {"in a level", true, false, true},
        {"with a control lock", true, true, false},
        {"on the menus", false, false, false},
    };
    // Each case gets a fresh world, so a pause screen opened or a lock added in one case cannot
    // carry into the next.
    for (const Case &c : cases)
    {
        GUIWorld world;
        GUIManager &gui = world.GUI();
        gui.CreateDefaultObjects();
        // The timer handler in use decides whether a level counts as running: GameGearTimer for a
        // level, LevelSelectTimer for the menus.
        Global().rTimerHandler = c.gameGear ? GameGearTimer : LevelSelectTimer;
        if (c.locked)
            world.Pella().AddControlLock("Cutscene");
        world.Tap("Pause");
        world.UpdateControls();
        gui.CheckHotkeys();
        EXPECT_EQ(gui.IsPauseScreenOpen(), c.open) << c.what;
        // A second check with the same press still down must not push the pause screen again. The
        // modal stack never holds more than one entry.
        gui.CheckHotkeys();
        EXPECT_LE(gui.GetModalStackSize(), 1) << "never pushed twice";
    }
}

TEST(GUIHotkeys, AnyRunningAnimationBlocksThem)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    // A 50-step fade on the watermark keeps an animation running, and that alone keeps the pause
    // hotkey from acting.
    gui.AddAnimation("Busy", CreateGUIFade(gui.FindObject("Watermark"), 1.0f, 50, false));
    world.Tap("Pause");
    world.UpdateControls();
    gui.CheckHotkeys();
    EXPECT_FALSE(gui.IsPauseScreenOpen());
}

class PauseMenu : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gui.CreateDefaultObjects();
        // The health bar is shown as it is in a level, so these tests can see the pause screen
        // hide it and bring it back.
        gui.FindObject(GUIManager::kPellaHealthBar)->Show();
    }
    void Open()
    {
        world.Tap("Pause");
        world.Tick();
    }

    GUIWorld world;
    GUIManager &gui = world.GUI();
};

TEST_F(PauseMenu, OpensDarkensThenFadesTheMenuIn)
{
    Open();
    GUISPauseScreen *pause = Pause(gui);
    ASSERT_TRUE(gui.IsPauseScreenOpen());
    EXPECT_EQ(world.TicksOf("MenuSelect"), std::vector<int32_t>{1});
    EXPECT_EQ(pause->GetOpenTick(), -14) << "opened at -15 and ticked once in the same pass";
    EXPECT_TRUE(gui.IsFading());
    // The open tick rises by one each tick: -14 + 13 = -1, which is the last tick of the
    // darkening. At that point the bar is still visible.
    world.Tick(13);
    EXPECT_EQ(pause->GetOpenTick(), -1);
    EXPECT_TRUE(gui.FindObject(GUIManager::kPellaHealthBar)->IsVisible());
    world.Tick();
    EXPECT_EQ(pause->GetOpenTick(), 0);
    EXPECT_FALSE(gui.FindObject(GUIManager::kPellaHealthBar)->IsVisible()) << "hidden once the screen is black";
    EXPECT_FALSE(gui.IsFading()) << "the 15-step darkening has run out";
    world.Tick(15);
    EXPECT_FLOAT_EQ(pause->GetAlpha(), 0.5f);
}

TEST_F(PauseMenu, PauseIsIgnoredUntilTheMenuIsWellIn)
{
    Open();
    GUISPauseScreen *pause = Pause(gui);
    // -14 + 25 = 11. The next pause press comes at 12, which is still inside the window where
    // pause is ignored.
    world.Tick(25); // open tick 11
    world.Tap("Pause");
    world.Tick(); // 12: still ignored
    EXPECT_TRUE(gui.IsPauseScreenOpen());
    EXPECT_EQ(pause->GetOpenTick(), 12);
    world.Tap("Pause"); // held on: no new press
    world.Tick();       // 13
    EXPECT_TRUE(gui.IsPauseScreenOpen());
    // This tick lets the key go up, so the next tap is a new press that the menu accepts.
    world.Tick(); // released
    world.Tap("Pause");
    world.Tick();
    EXPECT_FALSE(gui.IsPauseScreenOpen()) << "continue closes it";
    EXPECT_TRUE(gui.FindObject(GUIManager::kPellaHealthBar)->IsVisible());
    world.Tick();
    EXPECT_FALSE(pause->IsVisible()) << "hidden at the next tick";
    EXPECT_EQ(gui.GetFadeStep(), 43);
}

TEST_F(PauseMenu, UpAndDownMoveWithinTheThreeItemsAndAlwaysSound)
{
    Open();
    GUISPauseScreen *pause = Pause(gui);
    world.ClearSounds();
    // The index stays between 0 and 2. The Down at 2 and the Up at 0 do not move it, yet all five
    // taps play MenuChange.
    const char *keys[] = {"Up", "Down", "Down", "Down", "Up"};
    const int32_t expected[] = {0, 1, 2, 2, 1};
    for (int32_t i = 0; i < 5; i++)
    {
        world.Tap(keys[i]);
        world.Tick(2);
        EXPECT_EQ(pause->GetMenuIndex(), expected[i]) << i;
    }
    EXPECT_EQ(world.TicksOf("MenuChange").size(), 5u);
}

TEST_F(PauseMenu, QuitSetsTheQuitFlagAndTheItemIsRemembered)
{
    Open();
    world.Tap("Down");
    world.Tick(2);
    world.Tap("Down");
    // Two Downs reach item 2, Quit. The 30 ticks carry the open tick well past the window where
    // pause is ignored.
    world.Tick(30);
    world.Tap("Pause");
    world.Tick();
    EXPECT_TRUE(Global().bQuit);
    EXPECT_TRUE(gui.IsPauseScreenOpen()) << "quitting does not close the menu";
    Global().bQuit = false;
    // Closed some other way and opened again: the last item is still selected.
    gui.PopModal();
    world.Tick(50);
    Open();
    EXPECT_EQ(Pause(gui)->GetMenuIndex(), GUISPauseScreen::kQuit);
}

TEST_F(PauseMenu, LevelSelectClosesTheMenuAndSwitchesGear)
{
    Open();
    world.Tap("Down");
    // One Down selects item 1, the level select item, and the 30 ticks let the pause press be
    // accepted.
    world.Tick(30);
    world.Tap("Pause");
    world.Tick();
    EXPECT_FALSE(gui.IsPauseScreenOpen());
    EXPECT_FALSE(IsGameGearActive());
    EXPECT_TRUE(gui.FindObject(GUIManager::kLevelSelectScreen)->IsVisible());
    EXPECT_FALSE(gui.FindObject(GUIManager::kPellaHealthBar)->IsVisible());
}

TEST(GUITitle, FrameIndexHoldsTheFirstFramePlaysAndHoldsTheLast)
{
    // The cases fit frame = (tick - 120) / 4 + 1, held at 1 before tick 124 and at 85 from tick
    // 456 on. For example, 128 gives 8 / 4 + 1 = 3.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},    {119, 1},  {120, 1},   {123, 1},     {124, 2},
                                                 {127, 2},  {128, 3},  {455, 84},  {456, 85},    {459, 85},
                                                 {460, 85}, {461, 85}, {5000, 85}, {1 << 30, 85}};
    for (const auto &[tick, frame] : cases)
        EXPECT_EQ(GUISTitleScreen::TitleFrameAt(tick), frame) << "tick " << tick;
}

TEST(GUITitle, SwallowsClicksAndPauseGoesToTheLevelSelect)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    SwitchToTitle();
    GUISTitleScreen *title = Title(gui);
    ASSERT_TRUE(title->IsVisible());
    // A respawn point is set before the title ticks, to show that the title clears it to -1, -1.
    world.Pella().SetRespawnPoint(100.0f, 200.0f);
    world.Tick(3);
    EXPECT_EQ(title->GetTitleTick(), 3);
    float x = 0, y = 0;
    world.Pella().GetRespawnPoint(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1.0f, -1.0f)) << "the title forgets where she was";
    // A true result from Update means the title consumed the mouse event.
    EXPECT_TRUE(gui.Update(GUIEvent::kMouseDown)) << "a click is swallowed";
    EXPECT_EQ(title->GetTitleTick(), 3) << "and does not advance the animation";
    world.Tap("Pause");
    world.Tick();
    EXPECT_FALSE(title->IsVisible());
    EXPECT_TRUE(gui.FindObject(GUIManager::kLevelSelectScreen)->IsVisible());
}

TEST(GUITitle, ThanksSceneThenPauseRestartsTheTitleAnimation)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.CreateDefaultObjects();
    // Asking for the title with true puts the title screen into thanks mode. The test clears the
    // request itself after switching, as the game gear would at the end of its tick.
    gui.RequestTitle(true);
    EXPECT_TRUE(gui.IsTitleRequested());
    SwitchToTitle();
    gui.ClearTitleRequest();
    GUISTitleScreen *title = Title(gui);
    EXPECT_TRUE(title->IsThanksMode());
    world.Tick(70);
    EXPECT_EQ(title->GetThanksTick(), 70);
    EXPECT_EQ(title->GetTitleTick(), 0) << "the title animation waits in thanks mode";
    world.Tap("Pause");
    world.Tick();
    EXPECT_FALSE(title->IsThanksMode());
    EXPECT_TRUE(title->IsVisible()) << "back to the title, not on to the level select";
    // Leaving the thanks scene starts the title animation over, so its tick maps back to frame 1.
    EXPECT_EQ(GUISTitleScreen::TitleFrameAt(title->GetTitleTick()), 1);
}

TEST(GUILevelList, EntriesFromTheListing)
{
    struct Case
    {
        int32_t maps, shown;
    } cases[] = {{0, 0}, {2, 2}, {29, 29}, {30, 30}, {31, 30}, {45, 30}};
    for (const Case &c : cases)
    {
        GUIWorld world;
        GUISLevelSelectScreen screen;
        screen.Build();
        screen.FillEntries(Listing(c.maps));
        EXPECT_EQ(screen.GetMapCount(), c.shown) << c.maps;
        for (int32_t i = 0; i < GUISLevelSelectScreen::kEntryCount; i++)
        {
            // Entries past the last map show a single space and have no map path.
            const bool present = i < c.shown;
            char name[16];
            std::snprintf(name, sizeof name, "Level%02i", i);
            EXPECT_STREQ(screen.GetEntryText(i)->GetText(), present ? name : " ") << c.maps << " maps, entry " << i;
            if (present)
                EXPECT_STREQ(screen.GetEntryMap(i)->GetMapPath(), name);
            else
                EXPECT_EQ(screen.GetEntryMap(i)->GetMapPath(), nullptr);
            const GUINavEntry *entry = screen.GetNavEntry(i);
            // Entry 29 never links down. Any other entry links down only if the entry after it
            // holds a map. With 3 maps, entry 1 links down and entry 2 does not.
            const bool downLink = i < 29 && i + 1 < c.shown;
            EXPECT_EQ(entry->down != GUINavEntry::kNone, downLink)
                << "no way down past the last level; " << c.maps << " maps, entry " << i;
            // The up links do not depend on the map count. Every entry except the first links up
            // to the one before it, empty entries included.
            EXPECT_EQ(entry->up, i == 0 ? GUINavEntry::kNone : i - 1);
        }
        EXPECT_EQ(screen.GetNavSelected(), 0);
    }
}

TEST(GUILevelList, NamesLoseTheirDirectoryAndAThreeLetterExtension)
{
    // Only an extension of exactly three letters after the last dot is removed, so "Old.tl" stays
    // whole and "Summit.v2.tlf" loses only ".tlf". A path ending in a slash gives an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"Data/Maps/TestLevel.tlf", "TestLevel"},
        {"Data/Maps/Summit.v2.tlf", "Summit.v2"},
        {"Data/Maps/Notes", "Notes"},
        {"Data/Maps/Old.tl", "Old.tl"},
        {"Data/Maps/Sub/", ""},
        {"A.tlf", "A"},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(GUISLevelSelectScreen::LevelNameOf(path), name) << path;
}

TEST(GUILevelList, OpeningScansDataMapsSortedByByteOrder)
{
    GUIWorld world;
    const std::filesystem::path maps = world.Directory() / "Data" / "Maps";
    std::filesystem::create_directories(maps);
    // The file names are made in mixed case so the test can check the sort order.
    for (const char *file : {"beta.tlf", "Zulu.tlf", "alpha.tlf", "Mid.tlf"})
        std::ofstream(maps / file) << "x";
    const std::filesystem::path saved = std::filesystem::current_path();
    // Open scans Data/Maps relative to the current directory, so the test moves into its own
    // directory for the call and restores the old one straight after.
    std::filesystem::current_path(world.Directory());
    GUISLevelSelectScreen screen;
    screen.Build();
    screen.Open();
    std::filesystem::current_path(saved);
    std::vector<std::string> names;
    for (int32_t i = 0; i < screen.GetMapCount(); i++)
        names.emplace_back(screen.GetEntryText(i)->GetText());
    // Sorting by byte order puts the capital letters A–Z before the lowercase ones, so "Zulu"
    // comes before "alpha".
    EXPECT_EQ(names, (std::vector<std::string>{"Mid", "Zulu", "alpha", "beta"})) << "capitals sort first";
}

class LevelSelectNavigation : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gui.CreateDefaultObjects();
        Global().rTimerHandler = LevelSelectTimer;
        screen = LevelSelect(gui);
        screen->Show();
    }
    void Fill(int32_t maps) { screen->FillEntries(Listing(maps)); }
    // Down for a tick, then up for one, so the next press is a new press.
    void Press(const char *key)
    {
        world.Tap(key);
        world.Tick(2);
    }

    GUIWorld world;
    GUIManager &gui = world.GUI();
    GUISLevelSelectScreen *screen = nullptr;
};

TEST_F(LevelSelectNavigation, UpAndDownStopAtTheEndsOfTheListButAlwaysSound)
{
    Fill(3);
    // GUI_Dn and GUI_Up move the selection just as Down and Up do. All six presses sound,
    // including the two that are held at an end, which gives 6 MenuChange sounds.
    const std::pair<const char *, int32_t> steps[] = {{"Up", 0},   {"Down", 1},   {"GUI_Dn", 2},
                                                      {"Down", 2}, {"GUI_Up", 1}, {"Up", 0}};
    for (const auto &[key, selected] : steps)
    {
        Press(key);
        EXPECT_EQ(screen->GetNavSelected(), selected) << key;
    }
    EXPECT_EQ(world.TicksOf("MenuChange").size(), 6u);
    EXPECT_TRUE(world.TicksOf("StageSelected").empty());
}

TEST_F(LevelSelectNavigation, AMouseEventBetweenTicksDoesNotActOnTheKeysAgain)
{
    Fill(5);
    world.Tap("Down");
    world.Tick();
    // The mouse press and release come between ticks while Down is still held. Those GUI events
    // must not act on the held Down a second time.
    world.Press(400, 300);
    world.Release(400, 300);
    EXPECT_EQ(screen->GetNavSelected(), 1) << "one press, one step";
    EXPECT_EQ(world.TicksOf("MenuChange").size(), 1u);
}

TEST_F(LevelSelectNavigation, ShootStartsTheSelectedLevel)
{
    Fill(3);
    Press("Down");
    Press("Shoot");
    EXPECT_FALSE(screen->IsVisible()) << "the screen hides itself";
    // The selection is started on tick 3: the Down tap takes ticks 1 and 2, and Shoot is pressed
    // on tick 3.
    EXPECT_EQ(world.TicksOf("StageSelected"), std::vector<int32_t>{3});
}

TEST_F(LevelSelectNavigation, AClickOnANameStartsThatLevel)
{
    Fill(3);
    // Entry 2's button spans y 55..69.
    world.Press(100, 60);
    world.Release(100, 60);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(world.TicksOf("StageSelected").size(), 1u);
    // The click starts a level even though the keyboard selection never left entry 0.
    EXPECT_EQ(screen->GetNavSelected(), 0) << "a click does not need the keyboard selection";
}

TEST_F(LevelSelectNavigation, TheOnlyLevelStartsAtOnce)
{
    Fill(1);
    // With only one level there is nothing to choose, so a single tick starts it with no input.
    world.Tick();
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(world.TicksOf("StageSelected").size(), 1u);
}

TEST_F(LevelSelectNavigation, WithNoLevelsShootRunsTheFirstButtonWithoutAMap)
{
    Fill(0);
    // With no levels, the confirm press still runs the first entry's button, whose map path is
    // nullptr.
    Press("Enter");
    EXPECT_EQ(world.TicksOf("StageSelected").size(), 1u);
    EXPECT_EQ(screen->GetEntryMap(0)->GetMapPath(), nullptr);
}

class HealthColumn : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gui.CreateDefaultObjects();
        gui.FindObject(GUIManager::kPellaHealthBar)->Show();
    }
    GUIWorld world;
    GUIManager &gui = world.GUI();
};

TEST_F(HealthColumn, APendingHealRisesOnePointEveryFifthEvent)
{
    PlayerPony &pella = world.Pella();
    pella.SetHealth(10);
    pella.SetPendingHeal(4);
    ASSERT_EQ(pella.GetMaxHealth(), 18);
    std::vector<int32_t> health;
    for (int32_t i = 0; i < 22; i++)
    {
        world.Tick();
        health.push_back(pella.GetHealth());
    }
    EXPECT_EQ(health, (std::vector<int32_t>{10, 10, 10, 10, 11, 11, 11, 11, 11, 12, 12,
                                            12, 12, 12, 13, 13, 13, 13, 13, 14, 14, 14}));
    EXPECT_EQ(pella.GetPendingHeal(), 0);
    EXPECT_EQ(world.TicksOf("HealthRecover"), (std::vector<int32_t>{5, 10, 15, 20}));
}

TEST_F(HealthColumn, MouseEventsCountAsEventsToo)
{
    PlayerPony &pella = world.Pella();
    pella.SetHealth(10);
    pella.SetPendingHeal(1);
    // Two ticks plus the press and the release make four events. The tick that follows is the
    // fifth event, and it adds the point.
    world.Tick(2);
    world.Press(400, 300);
    world.Release(400, 300);
    world.Tick();
    EXPECT_EQ(pella.GetHealth(), 11);
}

TEST_F(HealthColumn, TheHealStopsAtTheMaximum)
{
    PlayerPony &pella = world.Pella();
    pella.SetHealth(16);
    // 16 plus 6 would go past the maximum of 18. Health stops at 18, and the rest of the pending
    // heal is cleared to 0.
    pella.SetPendingHeal(6);
    world.Tick(40);
    EXPECT_EQ(pella.GetHealth(), 18);
    EXPECT_EQ(pella.GetPendingHeal(), 0);
    pella.SetPendingHeal(3);
    world.Tick();
    EXPECT_EQ(pella.GetPendingHeal(), 0) << "at the maximum the heal goes to the subtanks at once";
    EXPECT_EQ(pella.GetHealth(), 18);
}

TEST_F(HealthColumn, AHiddenBarHealsNothing)
{
    // With the bar hidden, its updates do not run, so the pending heal is never applied.
    gui.FindObject(GUIManager::kPellaHealthBar)->Hide();
    world.Pella().SetHealth(10);
    world.Pella().SetPendingHeal(2);
    world.Tick(20);
    EXPECT_EQ(world.Pella().GetHealth(), 10);
}

TEST(GUIHealthColumnLayout, FrameColumnFollowsTheMaximum)
{
    // The cases fit column = (maximum - 18) / 2 with integer division, held at 0 below 20. For
    // example, 28 gives 5 and 19 gives 0.
    const std::pair<int32_t, int32_t> cases[] = {{18, 0}, {19, 0}, {20, 1}, {28, 5}, {32, 7}, {10, 0}};
    for (const auto &[maximum, column] : cases)
        EXPECT_EQ(GUISPellaHealthBar::FrameColumnFor(maximum), column) << maximum;
}

namespace
{
// A fake target whose health the test sets directly, with the maximum fixed at 32, so the bar can
// be checked at and beyond both ends.
class Boss : public HealthBarTarget
{
  public:
    explicit Boss(int32_t health) : mHealth(health) {}
    int32_t GetHealthBarHealth() const override { return mHealth; }
    int32_t GetHealthBarMaxHealth() const override { return 32; }
    int32_t mHealth;
};
} // namespace

TEST(GUIBossBar, ChipsFollowTheTargetsHealthWithinTheColumn)
{
    GUISBossHealthBar bar;
    EXPECT_EQ(bar.GetChipsShown(), 0);
    // The chips shown are the health clamped to 0 through the maximum of 32: 40 shows 32, and -3
    // shows 0.
    const std::pair<int32_t, int32_t> cases[] = {{32, 32}, {0, 0}, {12, 12}, {40, 32}, {-3, 0}};
    for (const auto &[health, chips] : cases)
    {
        Boss boss(health);
        bar.SetTarget(&boss);
        EXPECT_EQ(bar.GetChipsShown(), chips) << health;
        // The target is cleared before each Boss goes out of scope at the end of the loop body.
        bar.SetTarget(nullptr);
    }
}

TEST(GUIBossBar, ATargetThatGoesAwayIsForgotten)
{
    GUISBossHealthBar bar;
    {
        Boss boss(20);
        bar.SetTarget(&boss);
        EXPECT_EQ(bar.GetTarget(), &boss);
    }
    // The bar drops its target once the Boss is destroyed, with no call from the test.
    EXPECT_EQ(bar.GetTarget(), nullptr);
    EXPECT_EQ(bar.GetChipsShown(), 0);
}

TEST(GUIBossBar, AMapResetForgetsTheTargetAndHidesTheBar)
{
    Boss boss(20);
    GUISBossHealthBar bar;
    bar.SetTarget(&boss);
    // 3 is not kMapReset, so the bar keeps its target. Only the map reset code clears the target
    // and hides the bar.
    bar.OnResetNotification(3);
    EXPECT_EQ(bar.GetTarget(), &boss) << "other codes are ignored";
    bar.OnResetNotification(GUIEvent::kMapReset);
    EXPECT_EQ(bar.GetTarget(), nullptr);
    EXPECT_FALSE(bar.IsVisible());
}
