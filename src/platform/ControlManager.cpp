#include "platform/ControlManager.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "platform/BindingParser.h"
#include "platform/JoystickDump.h"

#include <allegro5/keycodes.h>

namespace
{
struct DefaultControl
{
    const char *name;
    int32_t primary;
    int32_t secondary;
};

constexpr DefaultControl kDefaultControls[] = {
    {"Up", ALLEGRO_KEY_UP, ALLEGRO_KEY_W},
    {"Down", ALLEGRO_KEY_DOWN, ALLEGRO_KEY_S},
    {"Left", ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A},
    {"Right", ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_D},
    {"Jump", ALLEGRO_KEY_Z, ALLEGRO_KEY_SPACE},
    {"Shoot", ALLEGRO_KEY_X, ALLEGRO_KEY_LCTRL},
    {"Dash", ALLEGRO_KEY_C, kUnbound},
    {"Pause", ALLEGRO_KEY_ENTER, kUnbound},
    {"ShoulderL", ALLEGRO_KEY_Q, kUnbound},
    {"ShoulderR", ALLEGRO_KEY_E, kUnbound},
    {"GUI_Lf", ALLEGRO_KEY_LEFT, kUnbound},
    {"GUI_Up", ALLEGRO_KEY_UP, kUnbound},
    {"GUI_Rg", ALLEGRO_KEY_RIGHT, kUnbound},
    {"GUI_Dn", ALLEGRO_KEY_DOWN, kUnbound},
    {"Enter", ALLEGRO_KEY_ENTER, kUnbound},
    {"ToggleFullscreen", ALLEGRO_KEY_F11, kUnbound},
};

constexpr float kStickThreshold = 0.3f;

void DeleteControl(void *control)
{
    delete static_cast<ControlState *>(control);
}
} // namespace

ControlManager::ControlManager()
{
    for (const DefaultControl &control : kDefaultControls)
        Register(control.name, control.primary, control.secondary);
    // After the sixteen, so their order stays: Escape leaves the menus.
    Register("Back", ALLEGRO_KEY_ESCAPE, kUnbound);
    if (Global().bBootJoystick)
        PrintJoystickBootDump();
}

ControlManager::~ControlManager() = default;

void ControlManager::Register(const char *name, int32_t primaryKey, int32_t secondaryKey)
{
    auto *control = new ControlState;
    control->primary.key = primaryKey;
    control->secondary.key = secondaryKey;
    mControls.AddTailWithDeleter(name, control, DeleteControl);
}

ControlState &ControlManager::GetControlState(const char *name)
{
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
    if (input < 0)
        return false;
    if (input < kJoystickStickBase)
        return input < snapshot.buttonCount && input < kMaxJoystickButtons && snapshot.buttons[input] != 0;
    const int32_t offset = input - kJoystickStickBase;
    const int32_t stick = offset / 10;
    const int32_t axis = (offset % 10) / 2;
    const int32_t direction = offset % 2;
    if (stick >= snapshot.stickCount || stick >= kMaxJoystickSticks || axis > 2)
        return false;
    const float value = snapshot.axes[stick][axis];
    return direction == 0 ? value < -kStickThreshold : value > kStickThreshold;
}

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
    ClearSnapshots();
    if (traced)
        DebugPopPrint("[ControlManager Complete Update]\n");
}

void ControlManager::OnMouseMove(int32_t displayX, int32_t displayY)
{
    const GlobalState &g = Global();
    if (g.iWindowW > 0)
        mMouseX = displayX * g.iCanvasW / g.iWindowW;
    if (g.iWindowH > 0)
        mMouseY = displayY * g.iCanvasH / g.iWindowH;
}

void ControlManager::GetMousePosition(int32_t &x, int32_t &y, int32_t &z) const
{
    x = mMouseX;
    y = mMouseY;
    z = 0;
}

void ControlManager::SetMousePosition(int32_t x, int32_t y)
{
    mMouseX = x;
    mMouseY = y;
}

void ControlManager::SetBinding(const char *name, bool secondary, int32_t key, int32_t mouseButton, int32_t joystick)
{
    auto *control = static_cast<ControlState *>(mControls.GetDataByName(name));
    if (!control)
        return;
    (secondary ? control->secondary : control->primary) = ControlBinding{key, mouseButton, joystick};
    control->ResetState();
}

void ControlManager::Rebind(const char *name, const char *primaryText, const char *secondaryText)
{
    auto *control = static_cast<ControlState *>(mControls.GetDataByName(name));
    if (!control)
        return;
    control->primary = ParseBinding(primaryText);
    control->secondary = ParseBinding(secondaryText);
    control->ResetState();
}

void ControlManager::ClearControlStates()
{
    for (int32_t i = 0; i < mControls.GetCount(); i++)
    {
        auto *control = static_cast<ControlState *>(mControls.GetDataAt(i));
        control->bPressed = control->bReleased = control->bDown = control->bReleaseLatch = false;
    }
}

NamedList *ControlManager::CopyControls() const
{
    auto *copy = new NamedList(true);
    for (int32_t i = 0; i < mControls.GetCount(); i++)
        copy->AddTailWithDeleter(mControls.GetNameAt(i), new ControlState(*static_cast<ControlState *>(mControls.GetDataAt(i))),
                                 DeleteControl);
    return copy;
}
