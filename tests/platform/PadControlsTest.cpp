// The pad beside the keyboard: rebinding one device while both are in use, the
// fresh presses that rebinding listens to, a pad plugged in or out, and the
// d-pad following the pad that reports it on another stick.
#include "platform/ControlManager.h"
#include "platform/ControlTestSupport.h"
#include "support/TestGlobals.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>
#include <vector>

namespace
{
class PadControlsTest : public LogBalancedTest
{
  protected:
    ControlState &Control(const char *name) { return mControls.GetControlState(name); }
    void Tick() { mControls.Update(); }
    // One tick with both devices' snapshots, as when a player holds a key and a button.
    void TickWith(std::initializer_list<int32_t> keys, const JoystickSnapshot &pad)
    {
        mControls.OnKeyboard(KeysDown(keys));
        mControls.OnJoystick(pad);
        Tick();
    }

    ControlManager mControls;
};
} // namespace

TEST_F(PadControlsTest, RebindingAKeyWhileThePadIsInUseKeepsThePad)
{
    TickWith({}, PadHolding(kPadSouth));
    EXPECT_TRUE(Control("Jump").bPressed) << "the pad's jump works out of the box";

    mControls.BindKey("Jump", ALLEGRO_KEY_K);
    EXPECT_EQ(Control("Jump").primary, (ControlBinding{ALLEGRO_KEY_K, -1, kPadSouth}));
    EXPECT_EQ(Control("Jump").secondary, (ControlBinding{-1, -1, -1}));
    EXPECT_FALSE(Control("Jump").bDown) << "a rebind starts the control afresh";

    struct Step
    {
        std::vector<int32_t> keys;
        int32_t padInput;
        bool down;
    };
    // Both devices report every tick, so each tick's answer is the OR of both.
    const Step steps[] = {
        {{ALLEGRO_KEY_Z}, -1, false},
        {{ALLEGRO_KEY_SPACE}, -1, false},
        {{ALLEGRO_KEY_K}, -1, true},
        {{}, -1, false},
        {{}, kPadSouth, true},
        {{ALLEGRO_KEY_K}, kPadSouth, true},
        {{ALLEGRO_KEY_K}, kPadWest, true},
        {{}, kPadWest, false},
    };
    for (const Step &step : steps)
    {
        KeyboardSnapshot keys;
        for (int32_t key : step.keys)
            keys.down[key] = true;
        mControls.OnKeyboard(keys);
        mControls.OnJoystick(step.padInput < 0 ? RestingPad() : PadHolding(step.padInput));
        Tick();
        EXPECT_EQ(Control("Jump").bDown, step.down) << "keys " << step.keys.size() << " pad " << step.padInput;
    }
    EXPECT_TRUE(Control("Shoot").bDown) << "the west button still shoots";
}

TEST_F(PadControlsTest, RebindingAPadInputWhileTheKeyboardIsInUseKeepsTheKeys)
{
    mControls.BindPad("Shoot", kPadNorth);
    EXPECT_EQ(Control("Shoot").primary, (ControlBinding{ALLEGRO_KEY_X, -1, kPadNorth}));
    EXPECT_EQ(Control("Shoot").secondary, (ControlBinding{ALLEGRO_KEY_LCTRL, -1, -1}));

    TickWith({ALLEGRO_KEY_LCTRL}, RestingPad());
    EXPECT_TRUE(Control("Shoot").bPressed);
    TickWith({}, PadHolding(kPadWest));
    EXPECT_TRUE(Control("Shoot").bReleased) << "the old pad button no longer shoots";
    TickWith({}, PadHolding(kPadNorth));
    EXPECT_TRUE(Control("Shoot").bPressed);

    mControls.BindPad("Right", 111); // stick 1, axis 0, positive
    TickWith({ALLEGRO_KEY_D}, RestingPad());
    EXPECT_TRUE(Control("Right").bPressed) << "the second key is kept when the pad is rebound";
    TickWith({}, PadHolding(131));
    EXPECT_FALSE(Control("Right").bDown) << "the d-pad was replaced";
}

TEST_F(PadControlsTest, ResetRestoresBothDevicesDefaults)
{
    mControls.BindKey("Jump", ALLEGRO_KEY_K);
    mControls.BindPad("Jump", 9);
    mControls.Rebind("Dash", "NULL", "NULL");
    mControls.ResetToDefaults();
    EXPECT_EQ(Control("Jump").primary, (ControlBinding{ALLEGRO_KEY_Z, -1, kPadSouth}));
    EXPECT_EQ(Control("Jump").secondary, (ControlBinding{ALLEGRO_KEY_SPACE, -1, -1}));
    EXPECT_EQ(Control("Dash").primary, (ControlBinding{ALLEGRO_KEY_C, -1, kPadRightShoulder}));
}

TEST_F(PadControlsTest, BindingRefusesNothingItCannotRead)
{
    const ControlState before = Control("Jump");
    mControls.BindKey("Jump", 0);
    mControls.BindKey("Jump", kKeyCodeCount);
    mControls.BindPad("Jump", -1);
    mControls.BindKey("Nope", ALLEGRO_KEY_K);
    EXPECT_TRUE(SameControl(Control("Jump"), before));
}

TEST_F(PadControlsTest, FreshPressesAreWhatWentDownSinceTheLastSnapshot)
{
    TickWith({ALLEGRO_KEY_Z}, PadHolding(kPadStart));
    EXPECT_EQ(mControls.KeysPressed(), std::vector<int32_t>{ALLEGRO_KEY_Z});
    EXPECT_EQ(mControls.PadInputsPressed(), std::vector<int32_t>{kPadStart});

    // Still held, plus one more of each: only the new ones are fresh.
    JoystickSnapshot pad = PadHolding(kPadStart);
    pad.axes[0][1] = -0.8f; // left stick up
    TickWith({ALLEGRO_KEY_Z, ALLEGRO_KEY_K}, pad);
    EXPECT_EQ(mControls.KeysPressed(), std::vector<int32_t>{ALLEGRO_KEY_K});
    EXPECT_EQ(mControls.PadInputsPressed(), std::vector<int32_t>{102});

    Tick();
    EXPECT_TRUE(mControls.KeysPressed().empty()) << "a tick without events has no fresh presses";
    EXPECT_TRUE(mControls.PadInputsPressed().empty());
}

TEST_F(PadControlsTest, APadPluggedInRestsAtItsBaseline)
{
    // A trigger that rests at one end reads as a stick direction held: it must not
    // count as pressed when the pad arrives.
    JoystickSnapshot pad = RestingPad();
    pad.axes[1][0] = -1.0f;
    mControls.OnPadReconfigured(pad);
    Tick();
    EXPECT_TRUE(mControls.PadInputsPressed().empty());
    JoystickSnapshot pressed = pad;
    pressed.buttons[kPadEast] = 1;
    mControls.OnJoystick(pressed);
    Tick();
    EXPECT_EQ(mControls.PadInputsPressed(), std::vector<int32_t>{kPadEast});
}

TEST_F(PadControlsTest, APadUnpluggedLetsGoOfWhatItHeld)
{
    mControls.OnJoystick(PadHolding(131)); // d-pad right
    Tick();
    ASSERT_TRUE(Control("Right").bDown);
    mControls.OnPadReconfigured(JoystickSnapshot{}); // no pad any more
    Tick();
    EXPECT_TRUE(Control("Right").bReleased);
    Tick();
    EXPECT_FALSE(Control("Right").bDown) << "and it stays let go";
}

TEST_F(PadControlsTest, TheDpadFollowsThePadThatReportsItOnAnotherStick)
{
    mControls.BindPad("Dash", 135);  // a user binding on the d-pad's third axis: not a d-pad direction
    mControls.BindPad("Shoot", 133); // a user binding on d-pad down
    mControls.SetDpadStick(1);
    EXPECT_EQ(mControls.GetDpadStick(), 1);
    EXPECT_EQ(Control("Left").primary.joystick, 110);
    EXPECT_EQ(Control("Up").primary.joystick, 112);
    EXPECT_EQ(Control("Up").secondary.joystick, 102) << "the left stick stays";
    EXPECT_EQ(Control("Shoot").primary.joystick, 113);
    EXPECT_EQ(Control("Dash").primary.joystick, 135);
    EXPECT_EQ(Control("Jump").primary.joystick, kPadSouth) << "buttons stay";

    JoystickSnapshot pad;
    pad.buttonCount = 11;
    pad.stickCount = 2;
    pad.axes[1][0] = -1.0f;
    mControls.OnJoystick(pad);
    Tick();
    EXPECT_TRUE(Control("Left").bPressed);

    mControls.ResetToDefaults();
    EXPECT_EQ(Control("Right").primary.joystick, 111) << "defaults are laid on the pad's own d-pad";
    mControls.SetDpadStick(-1);
    mControls.SetDpadStick(kMaxJoystickSticks);
    EXPECT_EQ(mControls.GetDpadStick(), 1) << "a stick no pad can have is refused";
}
