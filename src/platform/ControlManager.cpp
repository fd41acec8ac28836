/*
 * Keeps a named list of game controls, each with a primary and a secondary binding made of a key,
 * a mouse button and a joystick input. It turns per-tick input snapshots into down, pressed,
 * released and hold-count state. Defaults come from a fixed table whose d-pad entries are moved to
 * the connected pad's d-pad stick. Update evaluates every control from the snapshots in mInputs,
 * records inputs that went down since the last snapshot, then calls ClearSnapshots. Joystick
 * inputs below kJoystickStickBase are buttons; above it each stick has 10 codes, two per axis,
 * with the negative direction first.
 */
#include "platform/ControlManager.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "platform/BindingParser.h"
#include "platform/JoystickDump.h"

#include <algorithm>
#include <allegro5/keycodes.h>
#include <cstring>

namespace
{
// One row of the default layout; kUnbound leaves a part unset.
struct DefaultControl
{
    const char *name;
    int32_t primary;
    int32_t secondary;
    // The pad beside the keys: each binding's joystick part.
    int32_t primaryPad;
    int32_t secondaryPad;
};

// Pad inputs of the default layout, numbered as Allegro numbers a common
// Linux pad: buttons in the order of their input codes, sticks from pairs of
// axes. The d-pad is written on stick kDefaultDpadStick and moved to the real
// pad's d-pad when one is connected.
constexpr int32_t Dpad(int32_t axis, int32_t direction)
{
    // Example: Dpad(1, 0), which is up, gives base + 10 × kDefaultDpadStick + 2, meaning axis 1 in
    // the negative direction.
    return kJoystickStickBase + 10 * kDefaultDpadStick + 2 * axis + direction;
}
constexpr int32_t LeftStick(int32_t axis, int32_t direction)
{
    return kJoystickStickBase + 2 * axis + direction;
}

// The key and pad columns fill the primary binding, then the secondary one. The GUI rows repeat
// the movement inputs, so menus answer to the same keys and pad.
constexpr DefaultControl kDefaultControls[] = {
    {"Up", ALLEGRO_KEY_UP, ALLEGRO_KEY_W, Dpad(1, 0), LeftStick(1, 0)},
    {"Down", ALLEGRO_KEY_DOWN, ALLEGRO_KEY_S, Dpad(1, 1), LeftStick(1, 1)},
    {"Left", ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A, Dpad(0, 0), LeftStick(0, 0)},
    {"Right", ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_D, Dpad(0, 1), LeftStick(0, 1)},
    {"Jump", ALLEGRO_KEY_Z, ALLEGRO_KEY_SPACE, kPadSouth, kUnbound},
    {"Shoot", ALLEGRO_KEY_X, ALLEGRO_KEY_LCTRL, kPadWest, kUnbound},
    {"Dash", ALLEGRO_KEY_C, kUnbound, kPadRightShoulder, kUnbound},
    {"Pause", ALLEGRO_KEY_ENTER, kUnbound, kPadStart, kUnbound},
    {"ShoulderL", ALLEGRO_KEY_Q, kUnbound, kPadLeftShoulder, kUnbound},
    {"ShoulderR", ALLEGRO_KEY_E, kUnbound, kPadRightShoulder, kUnbound},
    {"GUI_Lf", ALLEGRO_KEY_LEFT, kUnbound, Dpad(0, 0), LeftStick(0, 0)},
    {"GUI_Up", ALLEGRO_KEY_UP, kUnbound, Dpad(1, 0), LeftStick(1, 0)},
    {"GUI_Rg", ALLEGRO_KEY_RIGHT, kUnbound, Dpad(0, 1), LeftStick(0, 1)},
    {"GUI_Dn", ALLEGRO_KEY_DOWN, kUnbound, Dpad(1, 1), LeftStick(1, 1)},
    {"Enter", ALLEGRO_KEY_ENTER, kUnbound, kPadStart, kUnbound},
    {"ToggleFullscreen", ALLEGRO_KEY_F11, kUnbound, kUnbound, kUnbound},
    // After the sixteen, so their order stays: Escape leaves the menus.
    {"Back", ALLEGRO_KEY_ESCAPE, kUnbound, kPadEast, kUnbound},
};

const DefaultControl *FindDefault(const char *name)
{
    // A null name, or one missing from the table, has no defaults.
    if (!name)
        return nullptr;
    for (const DefaultControl &control : kDefaultControls)
        if (std::strcmp(control.name, name) == 0)
            return &control;
    return nullptr;
}

// Which d-pad stick a joystick input sits on, or -1 for a button or another stick.
int32_t DpadAxisInput(int32_t input, int32_t dpadStick)
{
    // Returns 0 to 3 for axes 0 and 1 of that stick, as 2 × axis + direction. Example: with d-pad
    // stick 2, input base + 23 gives 3 (right), while base + 24 (axis 2) gives -1.
    const int32_t first = kJoystickStickBase + 10 * dpadStick;
    return input >= first && input < first + 4 ? input - first : -1;
}

// An axis counts as pressed only beyond ±0.3, so a stick resting near the centre is idle.
constexpr float kStickThreshold = 0.3f;

// The list holds untyped data, so each entry carries this deleter.
void DeleteControl(void *control)
{
    delete static_cast<ControlState *>(control);
}
} // namespace

// Every default name is registered before ResetToDefaults, which fills bindings only for controls
// already in the list.
ControlManager::ControlManager()
{
    for (const DefaultControl &control : kDefaultControls)
        Register(control.name);
    ResetToDefaults();
    if (Global().bBootJoystick)
        PrintJoystickBootDump();
}

ControlManager::~ControlManager() = default;

void ControlManager::Register(const char *name)
{
    // The list takes the new state and frees it through DeleteControl.
    mControls.AddTailWithDeleter(name, new ControlState, DeleteControl);
}

bool ControlManager::GetDefaultBindings(const char *name, int32_t dpadStick, ControlBinding &primary,
                                        ControlBinding &secondary)
{
    // Returns false without touching the outputs, so in ResetToDefaults a control with no default
    // row keeps its bindings.
    const DefaultControl *defaults = FindDefault(name);
    if (!defaults)
        return false;
    // Moves only the d-pad inputs written on kDefaultDpadStick to dpadStick; buttons and
    // left-stick inputs stay. Example: with dpadStick 3, Up's Dpad(1, 0) becomes base + 32.
    auto onPad = [dpadStick](int32_t input)
    {
        const int32_t dpad = DpadAxisInput(input, kDefaultDpadStick);
        return dpad < 0 ? input : kJoystickStickBase + 10 * dpadStick + dpad;
    };
    primary = ControlBinding{defaults->primary, kUnbound, onPad(defaults->primaryPad)};
    secondary = ControlBinding{defaults->secondary, kUnbound, onPad(defaults->secondaryPad)};
    return true;
}

void ControlManager::ResetToDefaults()
{
    for (int32_t i = 0; i < mControls.GetCount(); i++)
    {
        auto *control = static_cast<ControlState *>(mControls.GetDataAt(i));
        GetDefaultBindings(mControls.GetNameAt(i), mDpadStick, control->primary, control->secondary);
        control->ResetState();
    }
}

void ControlManager::SetDpadStick(int32_t stick)
{
    // Out-of-range or unchanged sticks are ignored.
    if (stick < 0 || stick >= kMaxJoystickSticks || stick == mDpadStick)
        return;
    // Whatever is bound to the d-pad follows it to where this pad reports it.
    for (int32_t i = 0; i < mControls.GetCount(); i++)
    {
        auto *control = static_cast<ControlState *>(mControls.GetDataAt(i));
        for (ControlBinding *binding : {&control->primary, &control->secondary})
        {
            // Any binding on the old d-pad's axes 0 and 1 moves, whether it came from the defaults
            // or from the player; other inputs stay.
            const int32_t dpad = DpadAxisInput(binding->joystick, mDpadStick);
            if (dpad >= 0)
                binding->joystick = kJoystickStickBase + 10 * stick + dpad;
        }
    }
    // Updated last, because the loop matches inputs against the old stick.
    mDpadStick = stick;
}

ControlState &ControlManager::GetControlState(const char *name)
{
    // An unknown name gets mIdle, one record shared by every miss and reset at each miss, so
    // writes to it last only until the next miss.
    if (auto *control = static_cast<ControlState *>(mControls.GetDataByName(name)))
        return *control;
    // Handed-out idle records may have been scribbled on: all zeros every time.
    mIdle = ControlState{};
    mIdle.primary = mIdle.secondary = ControlBinding{0, 0, 0};
    mIdle.iHoldCount = 0;
    return mIdle;
}

bool IsJoystickInputDown(const JoystickSnapshot &snapshot, int32_t input)
{
    // Negative inputs are never down.
    if (input < 0)
        return false;
    if (input < kJoystickStickBase)
        return input < snapshot.buttonCount && input < kMaxJoystickButtons && snapshot.buttons[input] != 0;
    // Example: base + 13 is stick 1, axis 1, direction 1 (positive), and is down when that axis
    // exceeds 0.3.
    const int32_t offset = input - kJoystickStickBase;
    const int32_t stick = offset / 10;
    const int32_t axis = (offset % 10) / 2;
    const int32_t direction = offset % 2;
    // Codes past axis 2 within a stick, and sticks the pad lacks, are never down.
    if (stick >= snapshot.stickCount || stick >= kMaxJoystickSticks || axis > 2)
        return false;
    const float value = snapshot.axes[stick][axis];
    return direction == 0 ? value < -kStickThreshold : value > kStickThreshold;
}

// Sets fresh when any bound part has a snapshot for its device. The result is the OR of those
// parts, so a key or the pad can each hold the control.
bool ControlManager::IsBindingDown(const ControlBinding &binding, bool &fresh) const
{
    bool now = false;
    if (mInputs.keyboard && binding.key != kUnbound)
    {
        fresh = true;
        now |= mInputs.keyboard->IsDown(binding.key);
    }
    if (mInputs.mouse && binding.mouseButton != kUnbound)
    {
        fresh = true;
        now |= mInputs.mouse->IsDown(binding.mouseButton);
    }
    if (mInputs.joystick && binding.joystick != kUnbound)
    {
        fresh = true;
        now |= IsJoystickInputDown(*mInputs.joystick, binding.joystick);
    }
    return now;
}

// A control whose bound devices gave no snapshot keeps bDown and its hold count; only pressed and
// released are cleared. Example: held for three updates, it is pressed on the first, and its hold
// count runs 0, 1, 2.
void ControlManager::UpdateControl(ControlState &control) const
{
    bool fresh = false;
    bool now = IsBindingDown(control.primary, fresh);
    now |= IsBindingDown(control.secondary, fresh);

    control.bPressed = false;
    control.bReleased = false;
    if (!fresh)
        return;
    if (now)
    {
        control.bReleaseLatch = false;
        if (control.bDown)
            control.iHoldCount++;
        else
        {
            control.bPressed = true;
            control.iHoldCount = 0;
        }
    }
    else if (control.bDown)
    {
        control.bReleased = true;
        // -1 marks the tick of release; the latch stays set until the control is down again.
        control.iHoldCount = -1;
        control.bReleaseLatch = true;
    }
    control.bDown = now;
}

void ControlManager::Update()
{
    // Before the options exist the category push does nothing; the trace must then
    // stay out of the caller's block and must not pop the caller's entry.
    const int32_t stackDepth = DebugGetStackDepth();
    DebugPushPrintS("Debug_ControlManager", "[ControlManager Begin Update]\n");
    const bool traced = DebugGetStackDepth() > stackDepth;
    if (traced)
        DebugPrint("Begin iteration of %i controls\n", mControls.GetCount());
    for (void *data = mControls.PushIterator(); data; data = mControls.AutoIterate())
    {
        auto &control = *static_cast<ControlState *>(data);
        UpdateControl(control);
        if (traced)
            DebugPrint("State of %s is %i\n", mControls.GetIteratorName(), control.bDown ? 1 : 0);
    }
    // Runs after every control has been evaluated and before ClearSnapshots, because it compares
    // the same snapshots in mInputs with the last ones.
    NoteFreshPresses();
    ClearSnapshots();
    if (traced)
        DebugPopPrint("[ControlManager Complete Update]\n");
}

void ControlManager::OnMouseMove(int32_t displayX, int32_t displayY)
{
    const GlobalState &g = Global();
    // Scales display coordinates to the canvas with integer division; a zero window size leaves
    // that coordinate unchanged. Example: a 640-wide canvas in a 1280-wide window maps x 301 to
    // 150.
    if (g.iWindowW > 0)
        mMouseX = displayX * g.iCanvasW / g.iWindowW;
    if (g.iWindowH > 0)
        mMouseY = displayY * g.iCanvasH / g.iWindowH;
}

void ControlManager::GetMousePosition(int32_t &x, int32_t &y, int32_t &z) const
{
    x = mMouseX;
    y = mMouseY;
    // No wheel position is tracked; z is always 0.
    z = 0;
}

void ControlManager::SetMousePosition(int32_t x, int32_t y)
{
    // Taken as canvas coordinates, without the scaling that OnMouseMove applies.
    mMouseX = x;
    mMouseY = y;
}

// Replaces the whole chosen binding, then ResetState runs; an unknown name is ignored.
void ControlManager::SetBinding(const char *name, bool secondary, int32_t key, int32_t mouseButton, int32_t joystick)
{
    auto *control = static_cast<ControlState *>(mControls.GetDataByName(name));
    if (!control)
        return;
    (secondary ? control->secondary : control->primary) = ControlBinding{key, mouseButton, joystick};
    control->ResetState();
}

// Unknown control names are ignored; each side is rebuilt from its own text, then ResetState runs.
void ControlManager::Rebind(const char *name, const char *primaryText, const char *secondaryText)
{
    auto *control = static_cast<ControlState *>(mControls.GetDataByName(name));
    if (!control)
        return;
    control->primary = RebindOne(control->primary, primaryText);
    control->secondary = RebindOne(control->secondary, secondaryText);
    control->ResetState();
}

// A non-joystick text replaces the whole binding with ParseBinding's result. Example: "JOYBTN3" on
// a binding with key Z keeps Z and sets joystick 3.
ControlBinding ControlManager::RebindOne(const ControlBinding &previous, const char *text)
{
    ControlBinding binding = ParseBinding(text);
    // A pad text only says which pad input: the key and mouse button bound
    // beside it stay, so a player can add a pad without losing the keyboard.
    if (text && std::strncmp(text, "JOY", 3) == 0)
    {
        binding.key = previous.key;
        binding.mouseButton = previous.mouseButton;
    }
    return binding;
}

void ControlManager::BindKey(const char *name, int32_t key)
{
    auto *control = static_cast<ControlState *>(mControls.GetDataByName(name));
    // Keys must lie in 1 to kKeyCodeCount - 1. The secondary key is cleared, and the mouse and
    // joystick parts are kept.
    if (!control || key <= 0 || key >= kKeyCodeCount)
        return;
    control->primary.key = key;
    control->secondary.key = kUnbound;
    control->ResetState();
}

void ControlManager::BindPad(const char *name, int32_t input)
{
    auto *control = static_cast<ControlState *>(mControls.GetDataByName(name));
    // The secondary joystick input is cleared; the key and mouse parts stay.
    if (!control || input < 0)
        return;
    control->primary.joystick = input;
    control->secondary.joystick = kUnbound;
    control->ResetState();
}

void ControlManager::OnPadReconfigured(const JoystickSnapshot &pad)
{
    // The new pad's resting state is the baseline, so a trigger resting at one
    // end is not taken for a press; and what a pad that left held is let go.
    mLastJoystick = pad;
    mInputs.joystick = pad;
}

void ControlManager::NoteFreshPresses()
{
    // Rebuilt on each Update, holding only the inputs that went down since the previously recorded
    // snapshot.
    mKeysPressed.clear();
    mPadInputsPressed.clear();
    if (mInputs.keyboard)
    {
        // Key code 0 is skipped.
        for (int32_t key = 1; key < kKeyCodeCount; key++)
            if (mInputs.keyboard->down[key] && !mLastKeyboard.down[key])
                mKeysPressed.push_back(key);
        // A baseline moves only when a snapshot is present, so a tick without one keeps the old
        // baseline.
        mLastKeyboard = *mInputs.keyboard;
    }
    if (mInputs.joystick)
    {
        const JoystickSnapshot &pad = *mInputs.joystick;
        const int32_t sticks = std::min(pad.stickCount, kMaxJoystickSticks);
        // Scans the buttons (codes below the stick base) and every code of each stick the pad
        // reports; unused codes are never down.
        for (int32_t input = 0; input < kJoystickStickBase + 10 * sticks; input++)
            if (IsJoystickInputDown(pad, input) && !IsJoystickInputDown(mLastJoystick, input))
                mPadInputsPressed.push_back(input);
        mLastJoystick = pad;
    }
}

void ControlManager::ClearControlStates()
{
    // Clears the flags only; bindings and hold counts are kept.
    for (int32_t i = 0; i < mControls.GetCount(); i++)
    {
        auto *control = static_cast<ControlState *>(mControls.GetDataAt(i));
        control->bPressed = control->bReleased = control->bDown = control->bReleaseLatch = false;
    }
}

// Deep-copies each state into a new list with the same deleter; the caller takes the list.
NamedList *ControlManager::CopyControls() const
{
    auto *copy = new NamedList(true);
    for (int32_t i = 0; i < mControls.GetCount(); i++)
        copy->AddTailWithDeleter(mControls.GetNameAt(i),
                                 new ControlState(*static_cast<ControlState *>(mControls.GetDataAt(i))), DeleteControl);
    return copy;
}
