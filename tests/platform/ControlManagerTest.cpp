// ControlManager: the default controls, the per-tick update from device
// snapshots, the idle record, rebinding, the joystick input test, the mouse
// position, copies and clears, and the update's trace.
#include "platform/ControlManager.h"

#include "platform/ControlTestSupport.h"
#include "support/TestGlobals.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
// Each test gets a fresh manager holding the default controls, with no snapshot pending.
class ControlManagerTest : public LogBalancedTest
{
  protected:
    // Jump is bound by default to Z, with Space as its secondary key, and to pad button 0.
    ControlState &Jump() { return mControls.GetControlState("Jump"); }

    // One tick: deliver the events, then run the update.
    void Tick() { mControls.Update(); }

    // Snapshots handed to OnKeyboard, OnMouseButtons and OnJoystick wait in here until the next
    // Update reads them.
    ControlManager mControls;
};
} // namespace

// ---- Defaults ----------------------------------------------------------------------

struct DefaultControlCase
{
    // A -1 in any field below means that part of the binding is empty.
    const char *name;
    int32_t primaryKey;
    int32_t secondaryKey;
    int32_t primaryPad;
    int32_t secondaryPad;
};

// Pad inputs: buttons by number; d-pad on stick 3 and the left stick (stick 0) as
// 100 + 10 * stick + 2 * axis + direction.
const DefaultControlCase kDefaultControls[] = {
    {"Up", ALLEGRO_KEY_UP, ALLEGRO_KEY_W, 132, 102},
    {"Down", ALLEGRO_KEY_DOWN, ALLEGRO_KEY_S, 133, 103},
    {"Left", ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A, 130, 100},
    {"Right", ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_D, 131, 101},
    {"Jump", ALLEGRO_KEY_Z, ALLEGRO_KEY_SPACE, 0, -1},
    {"Shoot", ALLEGRO_KEY_X, ALLEGRO_KEY_LCTRL, 2, -1},
    {"Dash", ALLEGRO_KEY_C, -1, 5, -1},
    {"Pause", ALLEGRO_KEY_ENTER, -1, 7, -1},
    {"ShoulderL", ALLEGRO_KEY_Q, -1, 4, -1},
    {"ShoulderR", ALLEGRO_KEY_E, -1, 5, -1},
    {"GUI_Lf", ALLEGRO_KEY_LEFT, -1, 130, 100},
    {"GUI_Up", ALLEGRO_KEY_UP, -1, 132, 102},
    {"GUI_Rg", ALLEGRO_KEY_RIGHT, -1, 131, 101},
    {"GUI_Dn", ALLEGRO_KEY_DOWN, -1, 133, 103},
    {"Enter", ALLEGRO_KEY_ENTER, -1, 7, -1},
    {"ToggleFullscreen", ALLEGRO_KEY_F11, -1, -1, -1},
    {"Back", ALLEGRO_KEY_ESCAPE, -1, 1, -1},
};

TEST_F(ControlManagerTest, RegistersTheDefaultsInOrderWithTheirKeysAndPadInputs)
{
    // Asserted rather than expected, so that the loop below never reads past the end of the table
    // when the counts differ.
    ASSERT_EQ(mControls.GetControlCount(), static_cast<int32_t>(std::size(kDefaultControls)));
    for (int32_t i = 0; i < mControls.GetControlCount(); i++)
    {
        const DefaultControlCase &c = kDefaultControls[i];
        SCOPED_TRACE(c.name);
        // Index i must name row i, so the table order is also the order in which the controls are
        // registered.
        EXPECT_STREQ(mControls.GetControlName(i), c.name);
        const ControlState &state = mControls.GetControlState(c.name);
        // No default binds a mouse button, so the middle part is always -1.
        EXPECT_EQ(state.primary, (ControlBinding{c.primaryKey, -1, c.primaryPad}));
        EXPECT_EQ(state.secondary, (ControlBinding{c.secondaryKey, -1, c.secondaryPad}));
        // A registered control that has not been held reads a hold count of -1. The idle record
        // for unknown names reads 0 instead.
        EXPECT_EQ(StateOf(state), std::make_tuple(false, false, false, -1, false));
    }
}

TEST_F(ControlManagerTest, EveryDefaultRespondsToItsPadInputs)
{
    for (const DefaultControlCase &c : kDefaultControls)
    {
        SCOPED_TRACE(c.name);
        for (int32_t input : {c.primaryPad, c.secondaryPad})
        {
            if (input == -1)
                continue;
            // PadHolding turns the input back into a button or an axis at full throw. For example,
            // 132 gives stick (132 - 100) / 10 = 3, axis (32 % 10) / 2 = 1, and an even number
            // means -1.0f, the d-pad's up.
            mControls.OnJoystick(PadHolding(input));
            Tick();
            EXPECT_TRUE(mControls.GetControlState(c.name).bPressed) << input;
            // The resting pad holds nothing, so this joystick snapshot alone releases the control.
            mControls.OnJoystick(RestingPad());
            Tick();
            EXPECT_TRUE(mControls.GetControlState(c.name).bReleased) << input;
        }
    }
}

TEST_F(ControlManagerTest, EveryDefaultRespondsToItsKeys)
{
    for (const DefaultControlCase &c : kDefaultControls)
    {
        SCOPED_TRACE(c.name);
        for (int32_t key : {c.primaryKey, c.secondaryKey})
        {
            if (key == -1)
                continue;
            // A fresh keyboard snapshot before each update, since a control bound to keys is
            // judged on keyboard snapshots.
            mControls.OnKeyboard(KeysDown({key}));
            Tick();
            EXPECT_TRUE(mControls.GetControlState(c.name).bDown);
            mControls.OnKeyboard(KeysDown({}));
            Tick();
            EXPECT_FALSE(mControls.GetControlState(c.name).bDown);
        }
    }
}

// ---- The update ------------------------------------------------------------------------

TEST_F(ControlManagerTest, PressAndReleaseBetweenUpdatesNeverSetsPressed)
{
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    // The second snapshot replaces the first before any update reads it, so the update sees Z up
    // and Jump stays exactly as it started.
    mControls.OnKeyboard(KeysDown({}));
    Tick();
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, false, -1, false));
}

TEST_F(ControlManagerTest, HoldCountsOnlyUpdatesAfterAFreshKeyboardSnapshot)
{
    // Emptying the pad part of the primary binding leaves Jump reacting to keys only, because its
    // default secondary binding is Space alone.
    mControls.SetBinding("Jump", false, ALLEGRO_KEY_Z, -1, -1); // keys only
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // The tuple order is pressed, released, down, hold count, latch. On the first update of a hold
    // the count goes from -1 to 0.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(true, false, true, 0, false)) << "pressed in the first update";

    Tick();
    Tick();
    // Updates with no snapshot pending keep the control down but neither press it again nor count.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, true, 0, false)) << "no event: held, count unchanged";

    mControls.OnMouseButtons(MouseButtons(1u));
    mControls.OnJoystick(PadWithButton(0));
    Tick();
    // Snapshots from the mouse and the pad count only for controls that have a binding on that
    // device.
    EXPECT_EQ(Jump().iHoldCount, 0) << "other devices' events do not refresh a keyboard-only control";

    // The extra X does not matter. Z still being down on a fresh keyboard snapshot adds one to the
    // count.
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z, ALLEGRO_KEY_X}));
    Tick();
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, true, 1, false));
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    EXPECT_EQ(Jump().iHoldCount, 2);
    Tick();
    // Another update with no snapshot leaves the count at 2.
    EXPECT_EQ(Jump().iHoldCount, 2);
}

TEST_F(ControlManagerTest, ReleaseSetsReleasedForOneUpdateAndTheLatchUntilTheNextPress)
{
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_SPACE})); // the secondary key
    Tick();
    mControls.OnKeyboard(KeysDown({}));
    Tick();
    // The release clears down, sets the hold count back to -1, and sets both released and the
    // latch.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, true, false, -1, true));
    Tick();
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, false, -1, true)) << "released lasts one update";
    // A keyboard snapshot in which Jump's keys are up changes nothing more and leaves the latch
    // set.
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_X})); // another key: Jump stays up
    Tick();
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, false, -1, true));
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // The next press clears the latch and starts the count again at 0.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(true, false, true, 0, false));
}

TEST_F(ControlManagerTest, EitherBindingHoldsTheControl)
{
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z, ALLEGRO_KEY_SPACE}));
    Tick();
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_SPACE}));
    Tick();
    // Jump stays held across three updates, through Z, then both keys, then Space alone, so the
    // count runs 0, 1, 2 with no press or release in between.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, true, 2, false)) << "switching keys is no release";
}

TEST_F(ControlManagerTest, KeyboardEventReleasesAControlHeldOnTheJoystick)
{
    // The primary binding still has Z and pad button 0, so the control is held both by key and by
    // the pad.
    mControls.SetBinding("Jump", true, -1, -1, 0); // secondary: joystick button 0 only
    mControls.OnJoystick(PadWithButton(0));
    Tick();
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(true, false, true, 0, false));

    // The pad still holds the button, but only the keyboard sent an event.
    mControls.OnKeyboard(KeysDown({}));
    // Only a keyboard snapshot is pending, and Jump has keys bound, so the update judges it by the
    // keyboard alone and finds it up.
    Tick();
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, true, false, -1, true));

    mControls.OnJoystick(PadWithButton(0));
    Tick();
    EXPECT_TRUE(Jump().bPressed);
    mControls.OnJoystick(PadWithButton(0));
    mControls.OnKeyboard(KeysDown({}));
    Tick();
    // Held on through the second update, so the count is 1 and no new press is reported.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, true, 1, false)) << "with both snapshots the pad counts";
}

TEST_F(ControlManagerTest, EventsOfUnboundDevicesLeaveAControlAlone)
{
    // ShoulderL on pad button 3 only, Dash on the right mouse button only.
    mControls.SetBinding("ShoulderL", false, -1, -1, 3);
    // Mouse button 2 is bit 1 of the mask, which is why the snapshot below uses 1u << 1.
    mControls.SetBinding("Dash", false, -1, 2, -1);
    JoystickSnapshot pad = PadWithButton(3);
    mControls.OnJoystick(pad);
    mControls.OnMouseButtons(MouseButtons(1u << 1));
    Tick();
    EXPECT_TRUE(mControls.GetControlState("ShoulderL").bPressed);
    EXPECT_TRUE(mControls.GetControlState("Dash").bPressed);

    mControls.OnKeyboard(KeysDown({}));
    Tick();
    // ShoulderL is judged on this pad snapshot and released. Dash, which is bound only to the
    // mouse, is not touched.
    mControls.OnJoystick(IdlePad()); // no effect on Dash
    mControls.OnKeyboard(KeysDown({}));
    Tick();
    // Dash has seen no mouse snapshot since its press, so after three updates it is still held
    // with a count of 0.
    EXPECT_EQ(StateOf(mControls.GetControlState("Dash")), std::make_tuple(false, false, true, 0, false));
    EXPECT_EQ(StateOf(mControls.GetControlState("ShoulderL")), std::make_tuple(false, true, false, -1, true));
}

TEST_F(ControlManagerTest, MouseButtonBinding)
{
    // Button n is bit n - 1 of the mouse mask.
    mControls.SetBinding("Shoot", true, -1, 2, -1); // secondary: mouse button 2
    mControls.OnMouseButtons(MouseButtons(1u << 1));
    Tick();
    EXPECT_TRUE(mControls.GetControlState("Shoot").bPressed);
    // Only bit 0 is set, meaning button 1, so button 2 is up and Shoot is released.
    mControls.OnMouseButtons(MouseButtons(1u << 0));
    Tick();
    EXPECT_TRUE(mControls.GetControlState("Shoot").bReleased);
}

TEST_F(ControlManagerTest, UnboundControlsIgnoreEveryDevice)
{
    mControls.SetBinding("Dash", false, -1, -1, -1);
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_C}));
    // All 32 mouse bits are set and, just below, every pad button too. A binding whose parts are
    // all -1 matches none of them.
    mControls.OnMouseButtons(MouseButtons(0xFFFFFFFFu));
    JoystickSnapshot pad = IdlePad();
    for (int32_t b = 0; b < pad.buttonCount; b++)
        pad.buttons[b] = 1;
    mControls.OnJoystick(pad);
    Tick();
    EXPECT_EQ(StateOf(mControls.GetControlState("Dash")), std::make_tuple(false, false, false, -1, false));
}

TEST_F(ControlManagerTest, UpdateForgetsTheSnapshots)
{
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    mControls.OnMouseButtons(MouseButtons(1u));
    mControls.OnJoystick(IdlePad());
    Tick();
    // A default ControlInputs means nothing is pending, so each update uses every snapshot once.
    EXPECT_EQ(mControls.PendingInputs(), ControlInputs{});

    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    // Drops the pending keyboard snapshot without running an update.
    mControls.ClearSnapshots();
    EXPECT_EQ(mControls.PendingInputs(), ControlInputs{});
}

// ---- Unknown names --------------------------------------------------------------------

TEST_F(ControlManagerTest, UnknownNamesGetAClearedIdleRecordEveryTime)
{
    // Lookup is case-sensitive, so "jump" is unknown too. The empty name and a null pointer get
    // the same record.
    for (const char *name : {"Nope", "jump", "", static_cast<const char *>(nullptr)})
    {
        // The record reads a hold count of 0, unlike the -1 of a registered control at rest.
        ControlState &idle = mControls.GetControlState(name);
        EXPECT_EQ(StateOf(idle), std::make_tuple(false, false, false, 0, false)) << (name ? name : "(null)");
        // A caller scribbles on what it was handed.
        idle.bPressed = idle.bDown = idle.bReleased = idle.bReleaseLatch = true;
        idle.iHoldCount = 42;
        idle.primary = ControlBinding{ALLEGRO_KEY_Z, 1, 0};
    }
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    const ControlState &again = mControls.GetControlState("Nope");
    // The scribbles are gone at the next lookup, and the update did not press the record even
    // though Z was down.
    EXPECT_EQ(StateOf(again), std::make_tuple(false, false, false, 0, false));
    EXPECT_NE(again.primary.key, ALLEGRO_KEY_Z) << "the idle record is never bound or updated";
    // The record is a separate object, never one of the registered controls.
    EXPECT_NE(&again, &Jump());
}

// ---- Bindings ------------------------------------------------------------------------------

TEST_F(ControlManagerTest, SetBindingReplacesOneTripleAndResetsTheState)
{
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // Passing true replaces the secondary triple. The primary is left alone, and every per-tick
    // flag resets even though Z was being held.
    mControls.SetBinding("Jump", true, ALLEGRO_KEY_J, 3, 105);
    EXPECT_EQ(Jump().primary, (ControlBinding{ALLEGRO_KEY_Z, -1, 0}));
    EXPECT_EQ(Jump().secondary, (ControlBinding{ALLEGRO_KEY_J, 3, 105}));
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, false, -1, false));

    mControls.SetBinding("Jump", false, -1, -1, 2);
    // All three parts of the primary are replaced, including the key.
    EXPECT_EQ(Jump().primary, (ControlBinding{-1, -1, 2}));

    mControls.SetBinding("Nope", false, ALLEGRO_KEY_Z, -1, -1); // ignored
    // An unknown name adds no control.
    EXPECT_EQ(mControls.GetControlCount(), static_cast<int32_t>(std::size(kDefaultControls)));
}

TEST_F(ControlManagerTest, RebindJumpToJoystickButtonZeroKeepsItsKey)
{
    // A pad text used to drop the key bound beside it, so binding a pad cost the keyboard.
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // The first text goes to the primary binding and the second to the secondary.
    const std::string log = CaptureStderrOf([&] { mControls.Rebind("Jump", "JOYBTN3", "NULL"); });
    EXPECT_EQ(log, "Set joystick button to 3\n");
    // The pad text replaces only the joystick part: Z stays and pad button 0 becomes 3.
    EXPECT_EQ(Jump().primary, (ControlBinding{ALLEGRO_KEY_Z, -1, 3}));
    EXPECT_EQ(Jump().secondary, (ControlBinding{-1, -1, -1})) << "NULL still empties its binding";
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, false, -1, false)) << "the rebind resets the state";

    // Space was the secondary binding's key, and NULL has emptied that binding.
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_SPACE}));
    Tick();
    EXPECT_FALSE(Jump().bDown) << "the emptied binding's key is gone";
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    EXPECT_TRUE(Jump().bPressed) << "the key beside the pad button still jumps";
    // Jump is released before the pad is tried, so the pad gives a fresh press rather than a
    // continued hold.
    mControls.OnKeyboard(KeysDown({}));
    Tick();
    mControls.OnJoystick(PadWithButton(3));
    Tick();
    EXPECT_TRUE(Jump().bPressed);
}

TEST_F(ControlManagerTest, RebindTextsAndTheirLogLines)
{
    std::string log = CaptureStderrOf([&] { mControls.Rebind("Shoot", "JOYBTN12", "JOYSTK_0_1_P"); });
    // One log line per text, in the order of the two bindings.
    EXPECT_EQ(log, "Set joystick button to 12\nSuccessfully bound JOYSTK_0_1_P to 103\n");
    EXPECT_EQ(mControls.GetControlState("Shoot").primary, (ControlBinding{ALLEGRO_KEY_X, -1, 12}));
    // The secondary keeps its LCTRL key, and its joystick part becomes 103 from stick 0, axis 1,
    // positive.
    EXPECT_EQ(mControls.GetControlState("Shoot").secondary, (ControlBinding{ALLEGRO_KEY_LCTRL, -1, 103}));

    // Giving Shoot a mouse button first lets the next check show that the mouse part also survives
    // a pad text.
    mControls.SetBinding("Shoot", false, ALLEGRO_KEY_X, 2, 12);
    log = CaptureStderrOf([&] { mControls.Rebind("Shoot", "JOYBTN", "KEY_X"); });
    EXPECT_EQ(log, "Warning, type JOYBTN is not a valid Joystick type.\n");
    // JOYBTN parses to an empty joystick part, and only that part is replaced.
    EXPECT_EQ(mControls.GetControlState("Shoot").primary, (ControlBinding{ALLEGRO_KEY_X, 2, -1}))
        << "a pad text that names no input still leaves the key and mouse button";
    // Texts that are not pad texts, such as KEY_X here and NULL above, clear the key and mouse
    // parts as well.
    EXPECT_EQ(mControls.GetControlState("Shoot").secondary, (ControlBinding{-1, -1, -1})) << "KEY texts bind nothing";
}

TEST_F(ControlManagerTest, RebindOfAnUnknownControlDoesNothing)
{
    // Neither text is parsed for an unknown control, so even BANANA logs nothing.
    const std::string log = CaptureStderrOf([&] { mControls.Rebind("Nope", "JOYBTN1", "BANANA"); });
    EXPECT_EQ(log, "");
    EXPECT_EQ(mControls.GetControlCount(), static_cast<int32_t>(std::size(kDefaultControls)));
}

// ---- Joystick input test -----------------------------------------------------------------

struct JoystickInputCase
{
    // The label becomes the generated test's name.
    const char *label;
    JoystickSnapshot pad;
    int32_t input;
    bool down;
};

// A plain fixture, because IsJoystickInputDown takes the snapshot directly and needs no manager.
class JoystickInputTest : public testing::TestWithParam<JoystickInputCase>
{
};

TEST_P(JoystickInputTest, MatchesTheTable)
{
    const JoystickInputCase &c = GetParam();
    // The check reads only the given snapshot.
    EXPECT_EQ(IsJoystickInputDown(c.pad, c.input), c.down);
}

// Axis bindings decode as in these rows. 114 is stick 1, axis 2, negative, so the -0.5 on that
// axis counts, while 112 reads axis 1 of the same stick and finds it at rest. 121 names stick 2,
// but the pad reports only 2 sticks. 107 names axis 3, which is left unset here. A value must pass
// 0.3 in size, in the binding's direction, to count.
INSTANTIATE_TEST_SUITE_P(
    Inputs, JoystickInputTest,
    testing::Values(JoystickInputCase{"ButtonDown", PadWithButton(3), 3, true},
                    JoystickInputCase{"OtherButtonUp", PadWithButton(3), 4, false},
                    JoystickInputCase{"ButtonBeyondTheCount",
                                      []
                                      {
                                          // Button 11 is held in the snapshot, but a count of 11
                                          // makes the valid buttons 0 to 10, so it reads up.
                                          JoystickSnapshot pad = PadWithButton(11);
                                          pad.buttonCount = 11;
                                          return pad;
                                      }(),
                                      11, false},
                    JoystickInputCase{"ButtonBeyondTheSnapshot", IdlePad(), 99, false},
                    JoystickInputCase{"Unbound", PadWithButton(0), -1, false},
                    // 100 + 10 * stick + 2 * axis + direction (1 positive).
                    JoystickInputCase{"ExactlyThresholdPositive", PadWithAxis(0, 0, 0.3f), 101, false},
                    JoystickInputCase{"PastThresholdPositive", PadWithAxis(0, 0, 0.31f), 101, true},
                    JoystickInputCase{"ExactlyThresholdNegative", PadWithAxis(0, 0, -0.3f), 100, false},
                    JoystickInputCase{"PastThresholdNegative", PadWithAxis(0, 0, -0.31f), 100, true},
                    JoystickInputCase{"NegativeValueOnPositiveBinding", PadWithAxis(0, 0, -1.0f), 101, false},
                    JoystickInputCase{"PositiveValueOnNegativeBinding", PadWithAxis(0, 0, 1.0f), 100, false},
                    JoystickInputCase{"SecondAxis", PadWithAxis(0, 1, 0.5f), 103, true},
                    JoystickInputCase{"ThirdAxis", PadWithAxis(1, 2, -0.5f), 114, true},
                    JoystickInputCase{"OtherAxisOfTheStick", PadWithAxis(1, 2, -0.5f), 112, false},
                    JoystickInputCase{"SecondStick", PadWithAxis(1, 0, 0.9f), 111, true},
                    JoystickInputCase{"StickBeyondTheCount", PadWithAxis(1, 0, 0.9f), 121, false},
                    JoystickInputCase{"AxisAboveTwo", PadWithAxis(0, 2, 0.9f), 107, false}),
    [](const testing::TestParamInfo<JoystickInputCase> &info) { return std::string(info.param.label); });

TEST_F(ControlManagerTest, StickBindingThroughTheUpdate)
{
    // 101 is stick 0, axis 0, positive, placed on Right's secondary binding so that its key
    // binding stays.
    mControls.SetBinding("Right", true, -1, -1, 101); // stick 0, axis 0, positive
    // Exactly 0.3 is not past the threshold, so the control stays up.
    mControls.OnJoystick(PadWithAxis(0, 0, 0.3f));
    Tick();
    EXPECT_FALSE(mControls.GetControlState("Right").bDown);
    mControls.OnJoystick(PadWithAxis(0, 0, 0.31f));
    Tick();
    EXPECT_TRUE(mControls.GetControlState("Right").bPressed);
}

// ---- Mouse position -----------------------------------------------------------------------

TEST_F(ControlManagerTest, MousePositionIsInCanvasPixels)
{
    // The window is 960 by 720 for this scope. 480 and 360 map to 240 and 180 canvas pixels, half
    // the window position in each direction.
    ScopedWindowSize window(960, 720);
    int32_t x = -1, y = -1, z = -1;
    mControls.OnMouseMove(480, 360);
    mControls.GetMousePosition(x, y, z);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 180);
    EXPECT_EQ(z, 0);

    // 959 maps to 479.5, which is cut to 479, and 1 maps to 0.5, which is cut to 0. Z stays 0.
    mControls.OnMouseMove(959, 1);
    mControls.GetMousePosition(x, y, z);
    EXPECT_EQ(x, 479) << "truncated, not rounded";
    EXPECT_EQ(y, 0);
}

TEST_F(ControlManagerTest, MousePositionInAZeroSizedWindowKeepsTheLastPosition)
{
    int32_t x = 0, y = 0, z = 0;
    {
        ScopedWindowSize window(800, 600);
        // 400 * 480 / 800 = 240 and 300 * 360 / 600 = 180, the same canvas point that the larger
        // window gave above.
        mControls.OnMouseMove(400, 300);
    }
    {
        ScopedWindowSize window(0, 0);
        // With a zero-sized window the move is ignored, so the last position stays.
        mControls.OnMouseMove(10, 10);
    }
    mControls.GetMousePosition(x, y, z);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 180);
}

// ---- Copies and clears -----------------------------------------------------------------------

TEST_F(ControlManagerTest, CopyControlsIsAnIndependentOwningCopyInOrder)
{
    // Dash gets a mouse button and a pad button, so the copy has a secondary binding to compare
    // that differs from the defaults.
    mControls.SetBinding("Dash", true, -1, 1, 7);
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // The test owns the returned list and frees it at the end.
    std::unique_ptr<NamedList> copy(mControls.CopyControls());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->OwnsData());
    ASSERT_EQ(copy->GetCount(), mControls.GetControlCount());
    for (int32_t i = 0; i < copy->GetCount(); i++)
    {
        SCOPED_TRACE(mControls.GetControlName(i));
        EXPECT_STREQ(copy->GetNameAt(i), mControls.GetControlName(i));
        auto *copied = static_cast<ControlState *>(copy->GetDataAt(i));
        const ControlState &original = mControls.GetControlState(mControls.GetControlName(i));
        // Each copied state is its own object, not a pointer back into the manager.
        EXPECT_NE(copied, &original);
        EXPECT_TRUE(SameControl(*copied, original)) << *copied << " vs " << original;
    }
    auto *copiedJump = static_cast<ControlState *>(copy->GetDataByName("Jump"));
    copiedJump->bDown = false;
    copiedJump->iHoldCount = 9;
    EXPECT_TRUE(Jump().bDown);
    // Writing to the copy leaves the manager's Jump held at count 0.
    EXPECT_EQ(Jump().iHoldCount, 0);
    Tick();
    // The update clears pressed on the manager's Jump only. The copy keeps the pressed flag from
    // the first update.
    EXPECT_TRUE(copiedJump->bPressed) << "later updates do not reach the copy";
}

TEST_F(ControlManagerTest, ClearControlStatesKeepsHoldCountsAndBindings)
{
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z, ALLEGRO_KEY_X}));
    Tick();
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // Shoot's key X went up on the second snapshot.
    EXPECT_TRUE(mControls.GetControlState("Shoot").bReleased);
    EXPECT_EQ(Jump().iHoldCount, 1);

    mControls.ClearControlStates();
    // The clear resets the pressed, released, down and latch flags but leaves each hold count as
    // it was: 1 for Jump and -1 for Shoot.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(false, false, false, 1, false));
    EXPECT_EQ(StateOf(mControls.GetControlState("Shoot")), std::make_tuple(false, false, false, -1, false));
    EXPECT_EQ(Jump().primary, (ControlBinding{ALLEGRO_KEY_Z, -1, 0}));

    // Still held after the clear: the next keyboard event presses it afresh.
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z}));
    Tick();
    // Because down was cleared, Z still being down counts as a new press, and the count starts
    // again at 0.
    EXPECT_EQ(StateOf(Jump()), std::make_tuple(true, false, true, 0, false));
}

// ---- Trace ----------------------------------------------------------------------------------

TEST_F(ControlManagerTest, UpdateTraceUnderItsDebugCategory)
{
    ScopedOptions options;
    // Turns on the update's debug category for this scope only.
    options.DefineBool("Debug_ControlManager", true);
    mControls.OnKeyboard(KeysDown({ALLEGRO_KEY_Z, ALLEGRO_KEY_F11}));
    const std::string log = CaptureStderrOf([&] { Tick(); });
    // One line per control in registration order, each indented one space inside the Begin and
    // Complete lines. A 1 marks a control whose keys are down: Z holds only Jump and F11 only
    // ToggleFullscreen.
    std::string expected = "[ControlManager Begin Update]\n Begin iteration of " +
                           std::to_string(std::size(kDefaultControls)) + " controls\n";
    for (const DefaultControlCase &c : kDefaultControls)
    {
        const bool down = std::string(c.name) == "Jump" || std::string(c.name) == "ToggleFullscreen";
        expected += std::string(" State of ") + c.name + " is " + (down ? "1" : "0") + "\n";
    }
    expected += "[ControlManager Complete Update]\n";
    EXPECT_EQ(log, expected);
}

TEST_F(ControlManagerTest, UpdateIsSilentWithTheCategoryOff)
{
    ScopedOptions options;
    const std::string log = CaptureStderrOf(
        [&]
        {
            DebugPushPrint(true, "[Tick] Begin\n");
            Tick();
            DebugPopPrint("[Tick] Done\n");
        });
    // With the category not defined the update writes nothing, even inside a caller's enabled
    // block.
    EXPECT_EQ(log, "[Tick] Begin\n[Tick] Done\n");
}

TEST_F(ControlManagerTest, UpdateBeforeTheOptionsExistLeavesTheLogAlone)
{
    // With no options the category push does nothing, so the update must neither
    // print its inner lines into the enclosing block nor pop the enclosing entry.
    ScopedNoOptions noOptions;
    const std::string log = CaptureStderrOf(
        [&]
        {
            DebugPushPrint(true, "[Tick] Begin\n");
            const int32_t depth = DebugGetStackDepth();
            Tick();
            // The update leaves the debug stack as deep as it found it.
            EXPECT_EQ(DebugGetStackDepth(), depth);
            DebugPrint("after\n");
            DebugPopPrint("[Tick] Done\n");
        });
    // "after" still carries one space of indent, so the caller's level was neither popped nor
    // added to by the update.
    EXPECT_EQ(log, "[Tick] Begin\n after\n[Tick] Done\n");
}
