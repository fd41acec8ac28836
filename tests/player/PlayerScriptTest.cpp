// The Player_* calls: every property, the placement and camera calls, and the
// words each misuse prints.
#include "entities/EntityTestSupport.h"
#include "player/PlayerPony.h"
#include "resources/TindleAnimation.h"
#include "support/CallCaseName.h"

namespace
{
// Each test gets an EntityWorld whose library holds, under one animation path, a real
// TindleAnimation and a plain RootEntity, so the animation setters can be checked against both a
// good object and one of the wrong type.
class PlayerScript : public testing::Test
{
  protected:
    PlayerScript()
    {
        Library().AddPath("Root/Animations/Pella/All/");
        run = new TindleAnimation();
        Library().RegisterObject("Root/Animations/Pella/All/Run", run);
        // Something that is not an animation, under an animation-like path.
        Library().RegisterObject("Root/Animations/Pella/All/Impostor", new RootEntity());
    }

    // Every test reaches the heroine through the entity manager's player, dereferenced without a
    // check, so the EntityWorld is expected to have made her.
    PlayerPony &Pella() { return *world.Entities().GetPlayer(); }
    DataLibrary &Library() { return world.Library(); }

    EntityWorld world;
    TindleAnimation *run = nullptr;
};
} // namespace

// The box is set edge by edge: left 100, top 50, right 120, bottom 102. Center is the midpoint of
// each pair, ((100+120)/2, (50+102)/2) = (110, 76). Dimensions hands back the four stored edges,
// not a width and height. Player_GetCenter gives the same pair as the Center property.
TEST_F(PlayerScript, GetPropertyReadsTheBox)
{
    HitboxRect &box = Pella().Box();
    box.left = 100, box.top = 50, box.right = 120, box.bottom = 102;
    EXPECT_EQ(world.Eval("table.concat({Player_GetProperty('Center')}, ',')"), "110,76");
    EXPECT_EQ(world.Eval("table.concat({Player_GetProperty('Dimensions')}, ',')"), "100,50,120,102");
    EXPECT_EQ(world.Eval("table.concat({Player_GetCenter()}, ',')"), "110,76");
}

// The box keeps its width: with left at 300, right lands at 319. Player_GetPosition reads back the
// top-left corner, not the center.
TEST_F(PlayerScript, SetPositionPlacesTheTopLeftCornerAndNeedsExactlyThreeNumbers)
{
    EXPECT_EQ(world.Run("Player_SetPosition(300, 40.5, 2)"), "");
    EXPECT_EQ(Pella().Box().left, 300.0f);
    EXPECT_EQ(Pella().Box().top, 40.5f);
    EXPECT_EQ(Pella().Box().right, 319.0f);
    EXPECT_EQ(world.Eval("table.concat({Player_GetPosition()}, ',')"), "300,40.5");

    // Its own words, printed even while scripts are silenced.
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(true) Player_SetPosition(10, 20)"),
              "Player_SetPosition:  Failed, invalid argument lmIst\n");
    // Two numbers and four numbers both fail the same way, and the earlier placement at left 300
    // survives both.
    EXPECT_EQ(world.Run("Player_SetPosition(10, 20, 0, 4)"), "Player_SetPosition:  Failed, invalid argument lmIst\n");
    EXPECT_EQ(Pella().Box().left, 300.0f);
}

// Slots 3 and 25 exist, while 30 and -1 do not. Setting a missing slot prints nothing and leaves
// the others alone. The literal 'NULL' empties a slot. An object of the wrong type, or a path with
// nothing under it, prints the error and keeps the animation already there.
TEST_F(PlayerScript, AnimationSlotsTakeAnimationsOrNullAndIgnoreSlotsSheDoesNotHave)
{
    EXPECT_EQ(world.Run("Player_SetProperty('Animation', 3, 'Root/Animations/Pella/All/Run')"), "");
    EXPECT_EQ(Pella().Look().slots[3], run);
    EXPECT_EQ(world.Run("Player_SetProperty('Animation', 30, 'NULL')"), "");
    EXPECT_EQ(world.Run("Player_SetProperty('Animation', -1, 'Root/Animations/Pella/All/Run')"), "");
    EXPECT_EQ(Pella().Look().slots[3], run);
    EXPECT_EQ(world.Run("Player_SetProperty('Animation', 3, 'NULL')"), "");
    EXPECT_EQ(Pella().Look().slots[3], nullptr);

    EXPECT_EQ(world.Run("Player_SetProperty('Animation', 25, 'Root/Animations/Pella/All/Run')"), "");
    EXPECT_EQ(world.Run("Player_SetProperty('Animation', 25, 'Root/Animations/Pella/All/Impostor')"),
              "Player_SetProperty:  Error setting Animation Root/Animations/Pella/All/Impostor\n");
    EXPECT_EQ(Pella().Look().slots[25], run);
    // Only the tail of the output is checked, because the failed lookup may print text of its own
    // before the setter's report.
    const std::string missing = world.Run("Player_SetProperty('Animation', 25, 'Root/Animations/Pella/All/Nope')");
    EXPECT_TRUE(missing.ends_with("Player_SetProperty:  Error setting Animation Root/Animations/Pella/All/Nope\n"))
        << missing;
    EXPECT_EQ(Pella().Look().slots[25], run);
}

// Index 2 is past the two charge slots and is taken without a word. Index 0 keeps its initial null
// after the impostor is refused.
TEST_F(PlayerScript, ChargeSlotsAreTwo)
{
    EXPECT_EQ(world.Run("Player_SetProperty('ChargeAnim', 1, 'Root/Animations/Pella/All/Run')"), "");
    EXPECT_EQ(Pella().Look().chargeSlots[1], run);
    EXPECT_EQ(world.Run("Player_SetProperty('ChargeAnim', 2, 'Root/Animations/Pella/All/Run')"), "");
    EXPECT_EQ(world.Run("Player_SetProperty('ChargeAnim', 0, 'Root/Animations/Pella/All/Impostor')"),
              "Player_SetProperty:  Error setting charge Animation Root/Animations/Pella/All/Impostor\n");
    EXPECT_EQ(Pella().Look().chargeSlots[0], nullptr);
    EXPECT_EQ(world.Run("Player_SetProperty('ChargeAnim', 1, 'NULL')"), "");
    EXPECT_EQ(Pella().Look().chargeSlots[1], nullptr);
}

TEST_F(PlayerScript, PushesWaterAndForcedAnimationReachHer)
{
    EXPECT_EQ(world.Run("Player_SetProperty('XPush', 5) Player_SetProperty('XPush', 1.5)\n"
                        "Player_SetProperty('YPush', -2) Player_SetProperty('ZPush', 0.25)\n"
                        "Player_SetProperty('IsInWater', true) Player_SetProperty('ForceAnim', 12, 3)"),
              "");
    // XPush adds to the push, not replaces it: 5 + 1.5 = 6.5.
    EXPECT_EQ(Pella().Motion().pushX, 6.5f);
    EXPECT_EQ(Pella().Motion().pushY, -2.0f);
    EXPECT_EQ(Pella().Motion().pushZ, 0.25f);
    EXPECT_TRUE(Pella().Flags().inWater);
    EXPECT_EQ(Pella().Look().forcedSlot, 12);
    EXPECT_EQ(Pella().Look().forcedFrame, 3);
    // A nil flag clears water, and slot -1 ends the forced animation.
    world.Run("Player_SetProperty('IsInWater', nil) Player_SetProperty('ForceAnim', -1, -1)");
    EXPECT_FALSE(Pella().Flags().inWater);
    EXPECT_EQ(Pella().Look().forcedSlot, -1);
}

TEST_F(PlayerScript, EnableDisableAndPushSelf)
{
    world.Run("Player_Disable()");
    EXPECT_FALSE(Pella().IsEnabled());
    world.Run("Player_Enable(1, 2)");
    EXPECT_TRUE(Pella().IsEnabled());

    // The caller is made active first, so popping after Player_PushSelf shows the heroine was
    // pushed on top of it and the stack comes back to the caller.
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    world.Run("Player_PushSelf()");
    EXPECT_EQ(Library().GetActiveObject(), &Pella());
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(Library().GetActiveObject(), caller);
}

TEST_F(PlayerScript, ControlLocksAreAddedAndRemovedByName)
{
    world.Run("Player_AddControlLock('Cutscene')");
    EXPECT_TRUE(Pella().HasControlLocks());
    // Removing a name that was never added leaves the existing lock in place.
    world.Run("Player_RemControlLock('Elsewhere')");
    EXPECT_TRUE(Pella().HasControlLocks());
    world.Run("Player_RemControlLock('Cutscene')");
    EXPECT_FALSE(Pella().HasControlLocks());
}

TEST_F(PlayerScript, CameraVarsSetModesAndParameters)
{
    // The arguments go horizontal mode, low, high, then vertical mode, low, high.
    EXPECT_EQ(world.Run("Player_SetCameraVars(2, -40, 48, 3, 5, 30)"), "");
    const PlayerCameraFollow &follow = Pella().CameraFollow();
    EXPECT_EQ(follow.horizontalMode, 2);
    EXPECT_EQ(follow.verticalMode, 3);
    EXPECT_EQ(
        std::vector<float>({follow.horizontalLow, follow.horizontalHigh, follow.verticalLow, follow.verticalHigh}),
        std::vector<float>({-40, 48, 5, 30}));
    // A negative mode changes the mode alone.
    world.Run("Player_SetCameraVars(-3, 0, 10, 1, 0, 0)");
    // The mode's absolute value is stored, so -3 becomes 3.
    EXPECT_EQ(follow.horizontalMode, 3);
    EXPECT_EQ(follow.verticalMode, 1);
    EXPECT_EQ(follow.horizontalHigh, 10.0f);
    // Modes are kept in eight bits.
    world.Run("Player_SetCameraVars(258, 0, 0, -257, 0, 0)");
    // The absolute value is taken, then the low eight bits are kept. 258 gives 2, and -257 gives
    // 257 and then 1, not the 255 that masking the negative number would give.
    EXPECT_EQ(follow.horizontalMode, 2);
    EXPECT_EQ(follow.verticalMode, 1);
}

namespace
{
// The call text, the exact standard-error output it must produce, and how many values it must hand
// back.
struct MisuseCase
{
    const char *call;
    const char *stderrText;
    int results;
};

// The count in "with N args" includes the property name: 'Centre' alone is 1, and 'Center', 1 is
// 2. Player_SetCameraVars needs six numbers, so five fail.
const MisuseCase kMisuse[] = {
    {"Player_GetProperty()", "Player_GetProperty: Failed, invalid argument list\n", 0},
    {"Player_GetProperty('Centre')", "Player_GetProperty: Failed, cannot resolve Centre with 1 args.\n", 0},
    {"Player_GetProperty('Center', 1)", "Player_GetProperty: Failed, cannot resolve Center with 2 args.\n", 0},
    {"Player_SetProperty()", "Player_SetProperty: Failed, invalid argument list\n", 0},
    {"Player_SetProperty('XPush', 4, 5)", "Player_SetProperty: Failed, cannot resolve XPush with 3 args.\n", 0},
    {"Player_SetProperty('Animation', 3)", "Player_SetProperty: Failed, cannot resolve Animation with 2 args.\n", 0},
    {"Player_SetProperty('Dimensions')", "Player_SetProperty: Failed, cannot resolve Dimensions with 1 args.\n", 0},
    {"Player_SetCameraVars(1, -40, 40, 0, 0)", "Player_SetCameraVars: Failed, invalid argument list\n", 0},
    {"Player_AddControlLock()", "Player_AddControlLock: Failed, invalid argument list\n", 0},
    {"Player_RemControlLock()", "Player_RemControlLock: Failed, invalid argument list\n", 0},
};

class PlayerScriptMisuse : public testing::TestWithParam<MisuseCase>
{
};
} // namespace

// Nothing changes, no Lua error is raised, and a failed getter returns no value at all.
TEST_P(PlayerScriptMisuse, PrintsItsWordsAndChangesNothing)
{
    // A fresh world per case, so the checks below compare against her defaults: no push, camera
    // mode 0 and no locks.
    EntityWorld world;
    const MisuseCase &misuse = GetParam();
    PlayerPony &pella = *world.Entities().GetPlayer();
    const HitboxRect before = pella.Box();
    // Wrapping the call in select('#', ...) counts the values it returned. The result is stored in
    // a global that the next Eval reads back as text.
    EXPECT_EQ(world.Run(std::string("results = select('#', ") + misuse.call + ")"), misuse.stderrText);
    EXPECT_EQ(world.Eval("results"), std::to_string(misuse.results));
    EXPECT_EQ(pella.Box().left, before.left);
    EXPECT_EQ(pella.Motion().pushX, 0.0f);
    EXPECT_EQ(pella.CameraFollow().horizontalMode, 0);
    EXPECT_FALSE(pella.HasControlLocks());
}

// Each case is instantiated with a name built by CallCaseName from its MisuseCase.
INSTANTIATE_TEST_SUITE_P(Table, PlayerScriptMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

TEST(PlayerScriptSilence, SharedReportsAreMuted)
{
    EntityWorld world;
    // The shared "cannot resolve" and "invalid argument list" reports are muted by the silence
    // flag, unlike Player_SetPosition's own message.
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(true) Player_SetProperty('XPush', 4, 5) Player_GetProperty()"), "");
}
