// GUI_* calls, and what the game gear does with the GUI: the world stands still
// while the pause screen is open or a heal is pending, and a script's return to
// the title happens at the end of the tick.
#include "gui/GUISTitleScreen.h"
#include "gui/GUITestSupport.h"
#include "scripting/ScriptWorld.h"

#include <gtest/gtest.h>

namespace
{
// Counts the entity passes that reach it.
class Ticker : public RootEntity
{
  public:
    // The count rises only when the entity manager updates the registered entities, so the game
    // gear tests can see whether the world ran.
    void Update() override { mUpdates++; }
    int32_t mUpdates = 0;
};
} // namespace

TEST(GUIScript, ForceToTitleAlwaysPushesANullActiveObject)
{
    ScriptWorld scripts;
    GUIWorld world;
    world.GUI().CreateDefaultObjects();
    // The stack depth is recorded first to show that even a failing call leaves exactly one new
    // value on the stack, a null active object.
    const int32_t depth = scripts.Library().GetStackDepth();
    const std::string err = scripts.Run("GUI_ForceToTitle()");
    EXPECT_NE(err.find("GUI_ForceToTitle"), std::string::npos) << err;
    EXPECT_EQ(scripts.Library().GetStackDepth(), depth + 1);
    EXPECT_EQ(scripts.Library().GetActiveObject(), nullptr);
    EXPECT_FALSE(world.GUI().IsTitleRequested());

    // With true, the call succeeds and requests the title in thanks mode.
    EXPECT_EQ(scripts.Run("GUI_ForceToTitle(true)"), "");
    EXPECT_TRUE(world.GUI().IsTitleRequested());
    auto *title = dynamic_cast<GUISTitleScreen *>(world.GUI().FindObject("TitleScreen"));
    EXPECT_TRUE(title->IsThanksMode());
}

TEST(GUIScript, MouseClickCoordsOnScreenAndInTheWorld)
{
    ScriptWorld scripts;
    GUIWorld world;
    world.Press(30, 40);
    EXPECT_EQ(scripts.Eval("table.concat({GUI_GetMouseClickCoords()}, ',')"), "30,40");
    // Without a camera manager the world point is the screen point.
    CameraManager *saved = Global().rCameraManager;
    Global().rCameraManager = nullptr;
    EXPECT_EQ(scripts.Eval("table.concat({GUI_GetMouseClickCoordsInWorld()}, ',')"), "30,40");
    Global().rCameraManager = saved;
    // An extra argument is rejected, and the error text names the function.
    const std::string err = scripts.Run("local x, y = GUI_GetMouseClickCoords(1)");
    EXPECT_NE(err.find("GUI_GetMouseClickCoords"), std::string::npos) << err;
}

class GameGearWithGUI : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gui.CreateDefaultObjects();
        SwitchToGameGear();
        ticker = new Ticker();
        // The Ticker is registered with the entity manager, so each GameGearTimer pass can reach
        // it through the world update.
        Global().rEntityManager->Register("Ticker", ticker);
    }
    void Tick(int32_t count = 1)
    {
        for (int32_t i = 0; i < count; i++)
        {
            // A fresh MainLoopState is made for each call, so no state carries from one tick to
            // the next.
            MainLoopState state;
            GameGearTimer(&state);
        }
    }

    GUIWorld world;
    GUIManager &gui = world.GUI();
    Ticker *ticker = nullptr;
};

TEST_F(GameGearWithGUI, TheWorldStandsStillWhileThePauseScreenIsOpen)
{
    Tick(2);
    EXPECT_EQ(ticker->mUpdates, 2);
    EXPECT_TRUE(gui.FindObject("PellaHealthBar")->IsVisible()) << "a level shows her bar";
    // The pause screen is pushed directly instead of through the pause key, so the test depends
    // only on the modal stack.
    gui.PushModal(gui.FindObject("PauseScreen"));
    Tick(5);
    EXPECT_EQ(ticker->mUpdates, 2);
    gui.PopModal();
    Tick();
    EXPECT_EQ(ticker->mUpdates, 3);
}

TEST_F(GameGearWithGUI, TheWorldStandsStillWhileAHealIsPending)
{
    world.Pella().SetHealth(10);
    world.Pella().SetPendingHeal(2);
    // A heal of 2 adds one point at tick 5 and the second at tick 10. The world does not update in
    // the first nine ticks.
    Tick(9);
    EXPECT_EQ(ticker->mUpdates, 0);
    EXPECT_EQ(world.Pella().GetHealth(), 11);
    Tick();
    EXPECT_EQ(world.Pella().GetHealth(), 12);
    EXPECT_EQ(world.Pella().GetPendingHeal(), 0);
    EXPECT_EQ(ticker->mUpdates, 1) << "the GUI runs first: the tick that adds the last point frees the world";
}

TEST_F(GameGearWithGUI, AReturnToTheTitleHappensAtTheEndOfTheTick)
{
    gui.RequestTitle(false);
    // The title request is acted on within this single tick. By its end the game gear is gone and
    // the request is cleared.
    Tick();
    EXPECT_FALSE(IsGameGearActive());
    EXPECT_FALSE(gui.IsTitleRequested());
    EXPECT_TRUE(gui.FindObject("TitleScreen")->IsVisible());
    EXPECT_FALSE(gui.FindObject("PellaHealthBar")->IsVisible());
}
