/*
 * Turns a mouse press and release on the button into a run of its executors. HandleEvent records
 * whether the press was over the button. On release it calls RunExecutors only if both the press
 * and the release were over it. Executors sit in a non-owning list in the order they were added;
 * those the button owns also live in mOwnedExecutors and are destroyed with it.
 */
#include "gui/GUIButton.h"

#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "world/TransitionExecutors.h"

#include <vector>

GUIButton::GUIButton()
{
    mType = kTypeCode;
}

GUIButton::~GUIButton() = default;

void GUIButton::AddExecutor(RootExecutor *executor, bool notOwned)
{
    if (!executor)
        return;
    mExecutors.AddTail("X", executor);
    if (!notOwned)
        mOwnedExecutors.emplace_back(executor);
}

RootExecutor *GUIButton::GetExecutor(int32_t index) const
{
    return static_cast<RootExecutor *>(mExecutors.GetDataAt(index));
}

void GUIButton::RunExecutors()
{
    // Copied first: an executor may change the GUI around this button.
    std::vector<RootExecutor *> executors;
    for (int32_t i = 0; i < mExecutors.GetCount(); i++)
        executors.push_back(GetExecutor(i));
    for (RootExecutor *executor : executors)
        executor->Execute();
}

bool GUIButton::HandleEvent(int32_t code, float, float)
{
    switch (code)
    {
    // 0 and 1 are GUIEvent::kMouseDown and kMouseUp. A press is consumed only when it is over the
    // button.
    case 0:
        mPressedInside = IsMouseOver();
        return mPressedInside;
    case 1:
    {
        mReleasedInside = IsMouseOver();
        const bool click = mPressedInside && mReleasedInside;
        // Reset on every release, so pressing inside, moving out and releasing gives no click and
        // returns false.
        mPressedInside = mReleasedInside = false;
        if (!click)
            return false;
        RunExecutors();
        return true;
    }
    default:
        return false;
    }
}

void GUIButton::RenderObject()
{
    DisplayManager::PushModelView();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTranslatef(GetLeft(), GetTop(), 0.0f);
    for (int32_t i = GetSubObjectCount() - 1; i >= 0; i--)
        GetSubObject(i)->RenderIfVisible();
    DisplayManager::PopModelView();
}
