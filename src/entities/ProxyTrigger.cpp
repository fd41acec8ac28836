/*
 * Implements a trigger made of a box and three optional routines. SetTriggerBox stores the edges;
 * each Update runs the action only while the trigger is enabled and the condition, if one is set,
 * returns true. Drawing goes through a replaceable routine that starts as RenderOutline: setting a
 * new one draws once straight away, and Render calls it again on each frame.
 */
#include "entities/ProxyTrigger.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"

ProxyTrigger::ProxyTrigger()
{
    // 401 lies in the trigger range 400 to 499.
    mType = kTypeCode;
}

void ProxyTrigger::SetTriggerBox(float left, float top, float right, float bottom)
{
    mLeft = left;
    mTop = top;
    mRight = right;
    mBottom = bottom;
}

void ProxyTrigger::SetRenderRoutine(RenderRoutine routine)
{
    mRenderRoutine = std::move(routine);
    if (mRenderRoutine)
        mRenderRoutine(*this);
}

void ProxyTrigger::Update()
{
    // Without an action there is nothing to run, so the condition is not even evaluated.
    if (!mTriggerEnabled || !mAction)
        return;
    if (mCondition && !mCondition(*this))
        return;
    mAction(*this);
}

void ProxyTrigger::Render()
{
    if (mRenderRoutine)
        mRenderRoutine(*this);
}

void ProxyTrigger::RenderOutline(ProxyTrigger &trigger)
{
    OptionsManager *options = Global().rOptionsManager;
    if (!options || !options->GetOptionBool("ShowHitboxes"))
        return;
    // The translation is confined to this push and pop, so it does not carry over to later
    // drawing.
    DisplayManager::PushModelView();
    glTranslatef(trigger.mLeft, trigger.mTop, 0.0f);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.792f, 0.666f, 0.819f);
    // The loop is drawn from the translated origin, so only the width and height are needed.
    const float width = trigger.mRight - trigger.mLeft, height = trigger.mBottom - trigger.mTop;
    glBegin(GL_LINE_LOOP);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(width, 0.0f);
    glVertex2f(width, height);
    glVertex2f(0.0f, height);
    glEnd();
    DisplayManager::PopModelView();
}
