#include "world/TransitionManager.h"

#include "core/GlobalState.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "world/TransitionExecutors.h"

TransitionManager::~TransitionManager()
{
    DropExecutor();
    delete mPending;
    DeleteFrozenFrame();
}

void TransitionManager::SetFadeSpeeds(float fadeOut, float fadeIn)
{
    mFadeOutSpeed = fadeOut > 0.0f ? fadeOut : kDefaultFadeSpeed;
    mFadeInSpeed = fadeIn > 0.0f ? fadeIn : kDefaultFadeSpeed;
}

void TransitionManager::StartTransition(RootExecutor *executor, bool owns)
{
    if (!executor)
        return;
    if (executor == rExecutor)
    {
        // Started again: it must survive, and stays owned if it was.
        owns = owns || mOwnsExecutor;
    }
    else
    {
        DropExecutor();
    }
    if (owns)
        ReleasePending(executor);
    rExecutor = executor;
    mOwnsExecutor = owns;
    mState = kCapture;
    mFadeAlpha = 0.0f;
}

void TransitionManager::DropExecutor()
{
    if (mOwnsExecutor)
        delete rExecutor;
    rExecutor = nullptr;
    mOwnsExecutor = false;
}

void TransitionManager::AdoptPending(RootExecutor *executor)
{
    if (executor == mPending)
        return;
    delete mPending;
    mPending = executor;
}

bool TransitionManager::ReleasePending(RootExecutor *executor)
{
    if (!executor || executor != mPending)
        return false;
    mPending = nullptr;
    return true;
}

void TransitionManager::Update()
{
    switch (mState)
    {
    case kIdle:
    case kCapture:
        break;
    case kFadeOut:
        mFadeAlpha += mFadeOutSpeed;
        if (mFadeAlpha >= 1.0f)
        {
            mFadeAlpha = 1.0f;
            mState = kExecute;
        }
        break;
    case kExecute:
    {
        // The executor is taken out before it runs: it may start another transition
        // (which then stands) or load a map whose script does.
        RootExecutor *executor = rExecutor;
        const bool owned = mOwnsExecutor;
        rExecutor = nullptr;
        mOwnsExecutor = false;
        mState = kFadeIn;
        if (executor)
            executor->Run();
        if (owned && executor == rExecutor)
            mOwnsExecutor = true; // it started itself again
        else if (owned)
            delete executor;
        break;
    }
    case kFadeIn:
        mFadeAlpha -= mFadeInSpeed;
        if (mFadeAlpha <= 0.0f)
        {
            mFadeAlpha = 0.0f;
            mState = kCleanup;
        }
        break;
    case kCleanup:
        mState = kIdle;
        DeleteFrozenFrame();
        break;
    }
}

void TransitionManager::Render()
{
    if (mState == kIdle)
        return;
    // Drawn in the frame it is given, so the screen shake moves it with the world.
    DisplayManager::PushModelView();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    if (mState == kCapture)
    {
        CaptureFrame();
        mState = kFadeOut;
    }
    if (mState == kFadeOut)
        DrawFrozenFrame();
    const GlobalState &g = Global();
    const auto width = static_cast<float>(g.iCanvasW), height = static_cast<float>(g.iCanvasH);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, mFadeAlpha);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(width, 0.0f);
    glVertex2f(width, height);
    glVertex2f(0.0f, height);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DisplayManager::PopModelView();
}

void TransitionManager::CaptureFrame()
{
    // A transition restarted before its cleanup still holds the previous capture.
    DeleteFrozenFrame();
    // The copy comes from the back buffer: the frame being drawn, already holding the
    // scene. The front buffer's contents are undefined once a frame is swapped, and
    // Mesa reads it back black.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport); // the part of the window that shows the canvas
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glReadBuffer(GL_BACK);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, viewport[0], viewport[1], viewport[2], viewport[3], 0);
    mFrozenFrame = texture;
}

void TransitionManager::DrawFrozenFrame() const
{
    if (mFrozenFrame == 0)
        return;
    const GlobalState &g = Global();
    const auto width = static_cast<float>(g.iCanvasW), height = static_cast<float>(g.iCanvasH);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mFrozenFrame);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The copy's first row is the bottom of the screen.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(width, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(width, height);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, height);
    glEnd();
}

void TransitionManager::DeleteFrozenFrame()
{
    if (mFrozenFrame == 0)
        return;
    GLuint texture = mFrozenFrame;
    glDeleteTextures(1, &texture);
    mFrozenFrame = 0;
}
