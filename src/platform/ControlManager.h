#pragma once
// ControlManager: turns keyboard, mouse and joystick snapshots into the sixteen
// named controls of the game and "Back" (Escape), which leaves the menus. Events
// only store snapshots; the once-per-tick Update consumes them, so a control whose
// devices sent nothing keeps its state.
#include "core/NamedList.h"
#include "platform/ControlState.h"
#include "platform/InputSnapshot.h"

#include <cstdint>

class ControlManager
{
public:
    ControlManager();
    ~ControlManager();

    // The registered control, or the cleared idle record for an unknown name.
    ControlState &GetControlState(const char *name);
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
    void Rebind(const char *name, const char *primaryText, const char *secondaryText);
    void ClearControlStates();
    // A new owning list with copies of every control state, in order.
    NamedList *CopyControls() const;
    void ClearSnapshots() { mInputs = ControlInputs{}; }

    // The snapshots the next Update will consume; demos record and replace them.
    ControlInputs &PendingInputs() { return mInputs; }
    const ControlInputs &PendingInputsView() const { return mInputs; }

private:
    void Register(const char *name, int32_t primaryKey, int32_t secondaryKey);
    void UpdateControl(ControlState &control) const;
    bool IsBindingDown(const ControlBinding &binding, bool &fresh) const;

    NamedList mControls{true};
    ControlState mIdle;
    int32_t mMouseX = 0;
    int32_t mMouseY = 0;
    ControlInputs mInputs;
};

// The joystick input test: buttons below 100, stick directions above.
bool IsJoystickInputDown(const JoystickSnapshot &snapshot, int32_t input);
