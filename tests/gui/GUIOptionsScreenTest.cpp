// The options screen and the controls card as the gears run them: opened from
// the title, modal over it, rebinding one device while the other keeps its
// bindings, every change in the settings file at once, the card once per player.
#include "core/Demo.h"
#include "core/PlayerSettings.h"
#include "core/SettingsApply.h"
#include "gui/GUISControlsCard.h"
#include "gui/GUISOptionsScreen.h"
#include "gui/GUISTitleScreen.h"
#include "gui/GUITestSupport.h"
#include "platform/ControlTestSupport.h"
#include "support/TestGlobals.h"

#include <allegro5/keycodes.h>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>

namespace
{
class OptionsScreenTest : public LogBalancedTest
{
  protected:
    // mSettings is built from mWorld's directory, so mWorld must stay declared above mSettings,
    // because members are initialized in declaration order, not in the order of this list.
    OptionsScreenTest() : mSettings((mWorld.Directory() / "config").string())
    {
        // The settings in use are saved before they are swapped for this test's file, and the
        // destructor puts them back, so no later code keeps a pointer to mSettings after the
        // fixture destroys it.
        mPrevious = PlayerSettingsInUse();
        PlayerSettingsInUse() = &mSettings;
        mWorld.GUI().CreateDefaultObjects();
        mWorld.GUI().EnterMenuGear(true);
    }
    ~OptionsScreenTest() override { PlayerSettingsInUse() = mPrevious; }

    GUISOptionsScreen &Options()
    {
        // The object is looked up by name among those that CreateDefaultObjects made, then cast to
        // its screen type.
        return *dynamic_cast<GUISOptionsScreen *>(mWorld.GUI().FindObject(GUISOptionsScreen::kName));
    }
    GUISControlsCard &Card()
    {
        return *dynamic_cast<GUISControlsCard *>(mWorld.GUI().FindObject(GUISControlsCard::kName));
    }
    GUISTitleScreen &Title()
    {
        return *dynamic_cast<GUISTitleScreen *>(mWorld.GUI().FindObject(GUIManager::kTitleScreen));
    }

    // One tick with these keys down, then one with all keys up (a tap).
    void TapKeys(std::initializer_list<int32_t> keys)
    {
        // The all-up second tick lets the same key tapped twice in a row count as two presses
        // rather than one long hold.
        TickWith(KeysDown(keys), std::nullopt);
        TickWith(KeysDown({}), std::nullopt);
    }
    void TapPad(int32_t input)
    {
        // This is the pad's form of TapKeys: one tick holding the input, then one at rest, so the
        // next tap is a new press.
        TickWith(std::nullopt, PadHolding(input));
        TickWith(std::nullopt, RestingPad());
    }
    void TickWith(std::optional<KeyboardSnapshot> keys, std::optional<JoystickSnapshot> pad)
    {
        // The order is: take the snapshots, update the controls, check the hotkeys, then tick the
        // GUI. A nullopt sends no new snapshot for that device.
        ControlManager &controls = mWorld.Controls();
        if (keys)
            controls.OnKeyboard(*keys);
        if (pad)
            controls.OnJoystick(*pad);
        controls.Update();
        mWorld.GUI().CheckHotkeys();
        mWorld.GUI().Update(GUIEvent::kTick);
    }
    std::string SettingsText() const
    {
        // If the file was never written, the stream fails to open and the result is an empty
        // string. The demo test relies on this.
        std::ifstream in(mWorld.Directory() / "config" / PlayerSettingsFile::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    GUIWorld mWorld;
    PlayerSettingsFile mSettings;
    PlayerSettingsFile *mPrevious = nullptr;
};
} // namespace

TEST_F(OptionsScreenTest, OpensFromTheTitleHoldsItAndEscapeGoesBack)
{
    TapKeys({ALLEGRO_KEY_O});
    ASSERT_TRUE(Options().IsOpen());
    // The title's tick is recorded here, so the test can later show that it did not move while the
    // options were open and moved again once they closed.
    const int32_t openedAt = Title().GetTitleTick();

    TapKeys({ALLEGRO_KEY_ENTER}); // "Pause": on the title it would open the level select
    EXPECT_FALSE(mWorld.GUI().FindObject(GUIManager::kLevelSelectScreen)->IsVisible());
    EXPECT_TRUE(Title().IsVisible()) << "the title stays behind";
    EXPECT_EQ(Title().GetTitleTick(), openedAt) << "and is held while the options are open";

    TapKeys({ALLEGRO_KEY_ESCAPE});
    EXPECT_FALSE(Options().IsOpen());
    // One more tick with no keys down, so the title can run once the options are closed.
    TapKeys({});
    EXPECT_GT(Title().GetTitleTick(), openedAt) << "the title runs again";
    EXPECT_FALSE(mWorld.GUI().FindObject(GUIManager::kLevelSelectScreen)->IsVisible()) << "Escape went no further";
}

TEST_F(OptionsScreenTest, RebindingAKeyKeepsThePadAndAPadInputKeepsTheKeys)
{
    TapKeys({ALLEGRO_KEY_O});
    // Eight steps down from the first row reach the Jump row. The ASSERT stops the test early if
    // the row order changes.
    for (int32_t i = 0; i < 8; i++)
        TapKeys({ALLEGRO_KEY_DOWN});
    ASSERT_STREQ(GUISOptionsScreen::ControlOfRow(Options().GetRow()), "Jump");

    TapKeys({ALLEGRO_KEY_ENTER});
    ASSERT_TRUE(Options().IsWaitingForInput());
    TapKeys({ALLEGRO_KEY_K});
    EXPECT_FALSE(Options().IsWaitingForInput());
    const ControlState &jump = mWorld.Controls().GetControlState("Jump");
    // The key replaces only the key part of the primary binding and leaves its pad input alone.
    // The secondary binding ends up empty.
    EXPECT_EQ(jump.primary, (ControlBinding{ALLEGRO_KEY_K, -1, kPadSouth}));
    EXPECT_EQ(jump.secondary, (ControlBinding{-1, -1, -1}));
    // The settings file is rewritten as soon as the binding changes. It is read back here without
    // any separate save step.
    EXPECT_NE(SettingsText().find("bind Jump keys 11 - pad 0 -\n"), std::string::npos) << SettingsText();

    TapKeys({ALLEGRO_KEY_ENTER});
    // Rebinding from the pad changes only the pad part, so the K set above survives.
    TapPad(kPadNorth);
    EXPECT_EQ(jump.primary, (ControlBinding{ALLEGRO_KEY_K, -1, kPadNorth})) << "the new key stays";
    EXPECT_NE(SettingsText().find("bind Jump keys 11 - pad 3 -\n"), std::string::npos) << SettingsText();

    TapKeys({ALLEGRO_KEY_ENTER});
    TapKeys({ALLEGRO_KEY_ESCAPE});
    EXPECT_TRUE(Options().IsOpen()) << "Escape cancels the prompt, not the screen";
    EXPECT_FALSE(Options().IsWaitingForInput());
    EXPECT_EQ(jump.primary, (ControlBinding{ALLEGRO_KEY_K, -1, kPadNorth}));

    // Down to "reset controls": every control is back, and the file has no bind lines.
    while (Options().GetRow() != GUISOptionsScreen::kResetRow)
        TapKeys({ALLEGRO_KEY_DOWN});
    TapKeys({ALLEGRO_KEY_ENTER});
    // After the reset, Jump is back on Z and on the pad's south input, which are the defaults the
    // first rebind started from.
    EXPECT_EQ(jump.primary, (ControlBinding{ALLEGRO_KEY_Z, -1, kPadSouth}));
    EXPECT_EQ(SettingsText().find("bind "), std::string::npos) << SettingsText();
}

TEST_F(OptionsScreenTest, PadAloneDrivesTheScreen)
{
    TapPad(kPadSelect);
    ASSERT_TRUE(Options().IsOpen());
    // With the options open from the title, the first row is Music, so one step down lands on
    // Sound.
    TapPad(133); // d-pad down
    EXPECT_EQ(Options().GetRow(), GUISOptionsScreen::kSound);
    TapPad(100); // left stick left: quieter
    EXPECT_EQ(Options().ValueText(GUISOptionsScreen::kSound), "60%");
    TapPad(kPadEast);
    EXPECT_FALSE(Options().IsOpen());
}

TEST_F(OptionsScreenTest, VolumesStepAndAreSavedAtOnce)
{
    TapKeys({ALLEGRO_KEY_O});
    TapKeys({ALLEGRO_KEY_RIGHT});
    EXPECT_EQ(Options().ValueText(GUISOptionsScreen::kMusic), "55%");
    EXPECT_NE(SettingsText().find("music 55\n"), std::string::npos) << SettingsText();
    TapKeys({ALLEGRO_KEY_DOWN});
    // Twenty presses are enough to drive the sound volume to the bottom. The value stays at 0%
    // instead of going below it.
    for (int32_t i = 0; i < 20; i++)
        TapKeys({ALLEGRO_KEY_LEFT});
    EXPECT_EQ(Options().ValueText(GUISOptionsScreen::kSound), "0%") << "held at silence";
    EXPECT_NE(SettingsText().find("sound 0\n"), std::string::npos) << SettingsText();
}

TEST_F(OptionsScreenTest, TheCardShowsOnceHoldsThePauseKeyAndAnyKeyPutsItAway)
{
    // Opening the card writes "controls-help seen" to the settings file at once. This is why the
    // second call below finds the card already seen.
    ShowControlsCardOnFirstLevel();
    ASSERT_TRUE(Card().IsOpen());
    EXPECT_TRUE(IsControlsCardOpen());
    EXPECT_NE(SettingsText().find("controls-help seen\n"), std::string::npos) << SettingsText();

    TapKeys({}); // the card waits two ticks before it listens
    // Enter is the pause key. Here it only closes the card, and the card's handling keeps it from
    // also opening the pause screen.
    TapKeys({ALLEGRO_KEY_ENTER});
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_FALSE(mWorld.GUI().IsPauseScreenOpen()) << "the key that put the card away did not pause";

    ShowControlsCardOnFirstLevel();
    EXPECT_FALSE(Card().IsOpen()) << "once per player";
}

TEST_F(OptionsScreenTest, DemosAndSkipToNeverShowTheCard)
{
    GlobalState &g = Global();
    // Each global that this test changes is saved first and restored straight after its call, so
    // later tests see their own values.
    const bool skip = g.bSkipToLevel;
    g.bSkipToLevel = true;
    ShowControlsCardOnFirstLevel();
    g.bSkipToLevel = skip;
    EXPECT_FALSE(Card().IsOpen());

    std::string error;
    std::unique_ptr<DemoSession> demo =
        DemoSession::OpenRecording((mWorld.Directory() / "card.zxdemo").string().c_str(), 1, error);
    ASSERT_TRUE(demo) << error;
    DemoSession *previous = g.rDemo;
    g.rDemo = demo.get();
    ShowControlsCardOnFirstLevel();
    g.rDemo = previous;
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_EQ(SettingsText(), "") << "nothing was noted as seen";
}

TEST_F(OptionsScreenTest, TheCardReadsTheBindingsInForce)
{
    // The pad binding for Jump is changed before the card lines are built, so the card has to show
    // NORTH instead of the default.
    mWorld.Controls().BindPad("Jump", kPadNorth);
    // With a pad, Lines(true) builds the pad column. The third line is Jump, and the check against
    // Lines(false) shows that the pad column is empty without one.
    const std::vector<GUISControlsCard::Line> lines = GUISControlsCard::Lines(true);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].action, "JUMP");
    EXPECT_EQ(lines[2].keys, "KEY 26 / KEY 75") << "without a keyboard driver, keys go by number";
    EXPECT_EQ(lines[2].pad, "NORTH");
    EXPECT_EQ(GUISControlsCard::Lines(false)[2].pad, "") << "no pad column without a pad";
}
