#pragma once
// ControlManager: turns keyboard, mouse and joystick snapshots into the sixteen
// named controls of the game and "Back" (Escape), which leaves the menus. Events
// only store snapshots; the once-per-tick Update consumes them, so a control whose
// devices sent nothing keeps its state.
#include "core/NamedList.h"
#include "platform/ControlState.h"
#include "platform/InputSnapshot.h"

#include <cstdint>
#include <vector>

// The default pad layout, by Allegro's numbering of a common Linux pad: the
// south button jumps, the west one shoots, the right shoulder dashes, Start
// pauses; the d-pad and the left stick move.
constexpr int32_t kPadSouth = 0;
constexpr int32_t kPadEast = 1;
constexpr int32_t kPadWest = 2;
constexpr int32_t kPadNorth = 3;
constexpr int32_t kPadLeftShoulder = 4;
constexpr int32_t kPadRightShoulder = 5;
constexpr int32_t kPadSelect = 6;
constexpr int32_t kPadStart = 7;
// Pads whose triggers are axes report the d-pad as their fourth stick.
constexpr int32_t kDefaultDpadStick = 3;

class ControlManager
{
  public:
    ControlManager();
    ~ControlManager();

    // The registered control, or the cleared idle record for an unknown name.
    ControlState &GetControlState(const char *name);
    // The registered control, or null.
    const ControlState *FindControl(const char *name) const
    {
        return static_cast<const ControlState *>(mControls.GetDataByName(name));
    }
    int32_t GetControlCount() const { return mControls.GetCount(); }
    const char *GetControlName(int32_t index) const { return mControls.GetNameAt(index); }

    void Update();

    void OnKeyboard(const KeyboardSnapshot &snapshot) { mInputs.keyboard = snapshot; }
    void OnMouseButtons(const MouseSnapshot &snapshot) { mInputs.mouse = snapshot; }
    void OnJoystick(const JoystickSnapshot &snapshot) { mInputs.joystick = snapshot; }
    // Display pixels to canvas pixels, truncating.
    void OnMouseMove(int32_t displayX, int32_t displayY);
    void GetMousePosition(int32_t &x, int32_t &y, int32_t &z) const;
    void SetMousePosition(int32_t x, int32_t y);

    void SetBinding(const char *name, bool secondary, int32_t key, int32_t mouseButton, int32_t joystick);
    // The script rebind: both bindings from their texts. A pad text replaces only
    // the pad part of its binding; the key and mouse button beside it stay.
    void Rebind(const char *name, const char *primaryText, const char *secondaryText);
    // The options screen's rebinds: the new key replaces the control's keys, the
    // new pad input its pad inputs; the other device's bindings stay.
    void BindKey(const char *name, int32_t key);
    void BindPad(const char *name, int32_t input);

    // Keyboard and pad defaults of every control, the d-pad on the given stick.
    static bool GetDefaultBindings(const char *name, int32_t dpadStick, ControlBinding &primary,
                                   ControlBinding &secondary);
    void ResetToDefaults();
    // Moves every binding on the d-pad to the stick where the connected pad has it.
    void SetDpadStick(int32_t stick);
    int32_t GetDpadStick() const { return mDpadStick; }
    // A pad was plugged in or out: its resting state (empty when none) becomes
    // the baseline for fresh presses and the next snapshot.
    void OnPadReconfigured(const JoystickSnapshot &pad);

    // What went down in the last update and was up in the snapshot before:
    // keycodes, and joystick inputs (numbered as bindings are). For screens
    // that take any key, such as rebinding.
    const std::vector<int32_t> &KeysPressed() const { return mKeysPressed; }
    const std::vector<int32_t> &PadInputsPressed() const { return mPadInputsPressed; }
    void ClearControlStates();
    // A new owning list with copies of every control state, in order.
    NamedList *CopyControls() const;
    void ClearSnapshots() { mInputs = ControlInputs{}; }

    // The snapshots the next Update will consume; demos record and replace them.
    ControlInputs &PendingInputs() { return mInputs; }
    const ControlInputs &PendingInputsView() const { return mInputs; }

  private:
    void Register(const char *name);
    static ControlBinding RebindOne(const ControlBinding &previous, const char *text);
    void NoteFreshPresses();
    void UpdateControl(ControlState &control) const;
    bool IsBindingDown(const ControlBinding &binding, bool &fresh) const;

    NamedList mControls{true};
    ControlState mIdle;
    int32_t mMouseX = 0;
    int32_t mMouseY = 0;
    ControlInputs mInputs;
    int32_t mDpadStick = kDefaultDpadStick;
    KeyboardSnapshot mLastKeyboard;
    JoystickSnapshot mLastJoystick;
    std::vector<int32_t> mKeysPressed;
    std::vector<int32_t> mPadInputsPressed;
};

// The joystick input test: buttons below 100, stick directions above.
bool IsJoystickInputDown(const JoystickSnapshot &snapshot, int32_t input);
