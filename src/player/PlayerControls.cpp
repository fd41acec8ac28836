/*
 * Keeps the heroine's own snapshot of the control states and her set of named control locks.
 * RefreshControls copies the manager's states into the snapshot. GetControl reads from that
 * snapshot, and ClearControlFlags wipes the pressed, released and down flags in it.
 */
#include "core/GlobalState.h"
#include "platform/ControlManager.h"
#include "player/PlayerPony.h"

#include <cstdlib>

// A lock is only a name; its data is a placeholder byte the owning list frees.
void PlayerPony::AddControlLock(const char *name)
{
    // A name already present is ignored, so each lock appears at most once.
    if (!name || mLocks.GetIndexOfName(name) >= 0)
        return;
    mLocks.AddTail(name, std::malloc(1));
}

void PlayerPony::RemoveControlLock(const char *name)
{
    if (name)
        mLocks.RemoveByName(name);
}

void PlayerPony::RemoveAllControlLocks()
{
    mLocks.Clear();
}

void PlayerPony::ClearControlFlags()
{
    if (!mControlCopy)
        return;
    for (int32_t i = 0; i < mControlCopy->GetCount(); i++)
    {
        auto *control = static_cast<ControlState *>(mControlCopy->GetDataAt(i));
        control->bPressed = control->bReleased = control->bDown = false;
    }
}

void PlayerPony::RefreshControls()
{
    ControlManager *controls = Global().rControlManager;
    if (!controls)
        return;
    const int32_t count = controls->GetControlCount();
    if (mControlCopy && mControlCopy->GetCount() == count)
    {
        // Both lists keep the registration order, so positions match.
        for (int32_t i = 0; i < count; i++)
            *static_cast<ControlState *>(mControlCopy->GetDataAt(i)) =
                controls->GetControlState(controls->GetControlName(i));
        return;
    }
    // When the number of controls differs, or there is no copy yet, the whole snapshot is rebuilt,
    // replacing the old one.
    mControlCopy.reset(controls->CopyControls());
}

ControlState *PlayerPony::GetControl(const char *name) const
{
    if (!mControlCopy || !name)
        return nullptr;
    return static_cast<ControlState *>(mControlCopy->GetDataByName(name));
}
