/*
 * Owns the top-level GUI objects, a stack of modal objects, named animations and a full-window
 * colour fade, and drives them once per Update call. Top-level objects are kept front-most first.
 * Update dispatches to them in that order until one handles the event, while Render draws them
 * from the back. Update also advances the fade, ticks the animations on kTick, deletes objects
 * discarded during the pass and keeps the watermark at the back. ForgetObject, called from
 * GUIBaseObject's destructor, drops the modal entries and animation targets that would otherwise
 * outlive the object.
 */
#include "gui/GUIManager.h"

#include "core/DebugLog.h"
#include "core/Gears.h"
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "gui/GUISBossHealthBar.h"
#include "gui/GUISControlsCard.h"
#include "gui/GUISLevelSelectScreen.h"
#include "gui/GUISOptionsScreen.h"
#include "gui/GUISPauseScreen.h"
#include "gui/GUISPellaHealthBar.h"
#include "gui/GUISTitleScreen.h"
#include "gui/GUITextLine.h"
#include "platform/ControlManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
void DeleteObject(void *object)
{
    delete static_cast<GUIBaseObject *>(object);
}

void DeleteAnimation(void *animation)
{
    delete static_cast<GUIAnimation *>(animation);
}

void FadeTick(GUIAnimation &animation)
{
    // Linear from the start alpha. With start 0, target 1 and 4 ticks, the alpha goes 0.25, 0.5
    // and 0.75, then exactly 1 on the fourth tick, which also ends the animation. A total of 0
    // sets the target on the first tick.
    animation.iCounter++;
    GUIBaseObject *target = animation.rTarget;
    if (animation.iCounter != animation.iTotal && animation.iTotal != 0)
    {
        if (target)
            target->SetAlpha(animation.fStartAlpha + (animation.fTargetAlpha - animation.fStartAlpha) *
                                                         static_cast<float>(animation.iCounter) /
                                                         static_cast<float>(animation.iTotal));
        return;
    }
    if (target)
        target->SetAlpha(animation.fTargetAlpha);
    animation.bDone = true;
}

bool ControlPressed(const char *name)
{
    ControlManager *controls = Global().rControlManager;
    // False when there is no control manager.
    return controls && controls->GetControlState(name).bPressed;
}

bool PlayerLocked()
{
    const EntityManager *entities = Global().rEntityManager;
    return entities && entities->GetPlayer()->HasControlLocks();
}
} // namespace

GUIAnimation *CreateGUIFade(GUIBaseObject *target, float targetAlpha, int32_t ticks, bool hideWhenDone)
{
    // The caller holds the animation until AddAnimation takes it.
    auto *animation = new GUIAnimation;
    animation->rTarget = target;
    animation->bHideWhenDone = hideWhenDone;
    // Starts from the effective alpha, which includes the parents' opacity. A null target starts
    // at 0.
    animation->fStartAlpha = target ? target->GetEffectiveAlpha() : 0.0f;
    animation->fTargetAlpha = targetAlpha;
    animation->iTotal = ticks;
    animation->rTick = FadeTick;
    return animation;
}

GUIManager::GUIManager() = default;

GUIManager::~GUIManager()
{
    // The objects' destructors call back into ForgetObject: empty the lists that
    // point at them first.
    mModalStack.Clear();
    mAnimations.Clear();
    mObjects.Clear();
}

void GUIManager::CreateDefaultObjects()
{
    // In front of everything: they are asked first, so the screens and bars behind
    // them wait while they are up, and they are drawn over the health bars.
    auto *card = new GUISControlsCard();
    card->Hide();
    AddObject(GUISControlsCard::kName, card);
    auto *options = new GUISOptionsScreen();
    options->Hide();
    AddObject(GUISOptionsScreen::kName, options);
    AddObject(kBossHealthBar, new GUISBossHealthBar());
    auto *pella = new GUISPellaHealthBar();
    pella->Hide();
    AddObject(kPellaHealthBar, pella);
    auto *levelSelect = new GUISLevelSelectScreen();
    levelSelect->Build();
    levelSelect->Hide();
    AddObject(kLevelSelectScreen, levelSelect);
    auto *title = new GUISTitleScreen();
    title->LookUpImages();
    title->Hide();
    AddObject(kTitleScreen, title);
    auto *pause = new GUISPauseScreen();
    pause->LookUpImages();
    pause->Hide();
    // The pause screen starts both hidden and fully transparent.
    pause->SetAlpha(0.0f);
    AddObject(kPauseScreen, pause);
    auto *watermark = new GUITextLine();
    watermark->SetPositionAndSize(0.0f, 390.0f, 256.0f, 64.0f);
    watermark->SetTextScale(0.25f);
    watermark->SetFont("Root/Fonts/All/All/SystemFont");
    watermark->SetText(kWatermarkText);
    AddObject(kWatermark, watermark);
    // Added last, it is already at the back; SendToBack keeps it there, as UpdateWatermark also
    // does on every Update.
    SendToBack(watermark);
}

void GUIManager::AddObject(const char *name, GUIBaseObject *object)
{
    if (!object)
        return;
    if (!name)
    {
        delete object;
        return;
    }
    object->SetName(name);
    // A null parent marks a top-level object, which RemoveObject and SendToBack then handle
    // through this list.
    object->SetParent(nullptr);
    mObjects.AddTailWithDeleter(name, object, DeleteObject);
}

GUIBaseObject *GUIManager::FindObject(const char *name) const
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < mObjects.GetCount(); i++)
    {
        GUIBaseObject *object = GetObjectAt(i);
        // Each top-level object's subtree is searched before the next top-level object is checked.
        if (std::strcmp(mObjects.GetNameAt(i), name) == 0)
            return object;
        if (GUIBaseObject *found = object->FindSubObject(name))
            return found;
    }
    return nullptr;
}

GUIBaseObject *GUIManager::GetObjectAt(int32_t index) const
{
    return static_cast<GUIBaseObject *>(mObjects.GetDataAt(index));
}

bool GUIManager::RemoveObject(GUIBaseObject *object)
{
    if (!object)
        return false;
    // A child is removed by its parent. Its destructor reaches ForgetObject when Discard finally
    // deletes it.
    if (GUIBaseObject *parent = object->GetParent())
        return parent->RemoveSubObject(object);
    const int32_t index = mObjects.GetIndexOfData(object);
    if (index < 0)
        return false;
    mObjects.SetOwnsData(false);
    mObjects.RemoveAt(index);
    mObjects.SetOwnsData(true);
    // Called now because Discard may hold the deletion back, and the modal stack must not keep the
    // object meanwhile.
    ForgetObject(object);
    GUIBaseObject::Discard(object);
    return true;
}

void GUIManager::SendToBack(GUIBaseObject *object)
{
    if (!object)
        return;
    if (GUIBaseObject *parent = object->GetParent())
    {
        parent->SendSubObjectToBack(object);
        return;
    }
    const int32_t index = mObjects.GetIndexOfData(object);
    if (index < 0)
        return;
    // Copied before the entry is removed, so the name added again does not come from the removed
    // entry.
    const std::string name = mObjects.GetNameAt(index);
    mObjects.SetOwnsData(false);
    mObjects.RemoveAt(index);
    mObjects.SetOwnsData(true);
    mObjects.AddTailWithDeleter(name.c_str(), object, DeleteObject);
}

void GUIManager::PushModal(GUIBaseObject *object)
{
    if (!object)
        return;
    // The object is told of focus before it goes on top. The stack does not check for duplicates.
    object->OnFocusGained();
    mModalStack.AddHead("X", object);
}

void GUIManager::PopModal()
{
    auto *object = static_cast<GUIBaseObject *>(mModalStack.RemoveHead());
    // When RemoveHead gives no object, nothing is notified.
    if (object)
        object->OnFocusLost();
}

bool GUIManager::IsOnModalStack(const GUIBaseObject *object) const
{
    return object && mModalStack.ContainsData(object);
}

GUIBaseObject *GUIManager::GetModalTop() const
{
    return static_cast<GUIBaseObject *>(mModalStack.GetHeadData());
}

bool GUIManager::IsPauseScreenOpen() const
{
    const GUIBaseObject *pause = FindObject(kPauseScreen);
    // Open only while the pause screen is the top of the stack, not merely somewhere on it.
    return pause && GetModalTop() == pause;
}

void GUIManager::StartFade(int32_t startStep, int32_t direction, int32_t steps, float r, float g, float b, float a)
{
    // The fade advances in Update and is drawn in RenderFade until its step leaves the range.
    mFadeStep = startStep;
    mFadeDirection = direction;
    mFadeSteps = steps;
    mFadeR = r;
    mFadeG = g;
    mFadeB = b;
    mFadeA = a;
}

void GUIManager::AddAnimation(const char *name, GUIAnimation *animation)
{
    if (!animation)
        return;
    if (!name)
    {
        delete animation;
        return;
    }
    // Every animation already under that name is removed, so the new one replaces them all.
    while (mAnimations.GetDataByName(name))
        mAnimations.RemoveByName(name);
    mAnimations.AddTailWithDeleter(name, animation, DeleteAnimation);
}

GUIAnimation *GUIManager::FindAnimation(const char *name) const
{
    return name ? static_cast<GUIAnimation *>(mAnimations.GetDataByName(name)) : nullptr;
}

void GUIManager::RunAnimations()
{
    // i advances only when the animation is kept, because a removal shifts the next one into
    // position i.
    for (int32_t i = 0; i < mAnimations.GetCount();)
    {
        auto *animation = static_cast<GUIAnimation *>(mAnimations.GetDataAt(i));
        // A delay holds the tick back by one call at a time, and an animation without a tick
        // function ends at once.
        if (animation->iDelay > 0)
            animation->iDelay--;
        else if (animation->rTick)
            animation->rTick(*animation);
        else
            animation->bDone = true;
        if (!animation->bDone)
        {
            i++;
            continue;
        }
        // Read before RemoveAt, since the animation may no longer exist after it.
        GUIBaseObject *target = animation->bHideWhenDone ? animation->rTarget : nullptr;
        mAnimations.RemoveAt(i);
        if (target)
            target->Hide();
    }
}

bool GUIManager::Update(int32_t code)
{
    DebugPushPrint(false, "[GUI] Begin Update %i\n", code);
    if (mFadeDirection != 0)
    {
        mFadeStep += mFadeDirection;
        // With 30 steps and direction 1 from step 0, the alpha runs from 1/30 up to 29/30. At step
        // 30 the direction drops to 0, which also stops RenderFade. Going down from 30 ends after
        // step 0 with an alpha of 0.
        if (mFadeStep < 0 || mFadeStep >= mFadeSteps)
            mFadeDirection = 0;
        else
            mFadeA = static_cast<float>(mFadeStep) / static_cast<float>(mFadeSteps);
    }
    int32_t mouseX = 0, mouseY = 0, mouseZ = 0;
    if (ControlManager *controls = Global().rControlManager)
        controls->GetMousePosition(mouseX, mouseY, mouseZ);
    if (code == GUIEvent::kTick)
    {
        RunAnimations();
        // Between button events, the stored position follows the pointer only while the button is
        // held.
        if (mMouseHeld)
        {
            mMouseX = static_cast<float>(mouseX);
            mMouseY = static_cast<float>(mouseY);
        }
    }
    else
    {
        // Any non-tick code other than kMouseDown releases the hold.
        mMouseHeld = code == GUIEvent::kMouseDown;
        mMouseX = static_cast<float>(mouseX);
        mMouseY = static_cast<float>(mouseY);
    }

    // Walk a copy: a screen's handler may re-order or remove top-level objects.
    std::vector<GUIBaseObject *> objects;
    for (int32_t i = 0; i < mObjects.GetCount(); i++)
        objects.push_back(GetObjectAt(i));
    bool handled = false;
    for (GUIBaseObject *object : objects)
    {
        if (!mObjects.ContainsData(object))
            continue;
        // Each object gets the live pointer position, whatever was stored above.
        if (object->Dispatch(code, static_cast<float>(mouseX), static_cast<float>(mouseY)))
        {
            handled = true;
            break;
        }
    }
    // The walk is over and no dispatch is running, so the discarded objects are deleted here.
    GUIBaseObject::FlushDiscarded();
    // Runs on every Update call, so the watermark's counter counts calls with any event code, not
    // just kTick.
    UpdateWatermark();
    DebugPopPrint("[GUI] Completed Update\n");
    return handled;
}

void GUIManager::UpdateWatermark()
{
    auto *watermark = dynamic_cast<GUITextLine *>(FindObject(kWatermark));
    if (!watermark)
        return;
    watermark->Show();
    // Pushed back on each call, so objects added later still stay in front of it.
    SendToBack(watermark);
    mWatermarkTicks++;
    const int32_t phase = mWatermarkTicks % kWatermarkPeriod;
    const char *text = watermark->GetText();
    // Only while it still shows one of our two texts: a script may have set its own.
    const bool ours = text && std::strncmp(text, "Zarvoxel", 8) == 0;
    if (!ours)
        return;
    // The alternate text shows for the last kWatermarkAlternateTicks calls of each period and
    // switches back at phase 0. With a period of 600 and 60 alternate calls, it would switch at
    // phase 540.
    if (phase == kWatermarkPeriod - kWatermarkAlternateTicks)
        watermark->SetText(kWatermarkAlternate);
    else if (phase == 0)
        watermark->SetText(kWatermarkText);
}

void GUIManager::CheckHotkeys()
{
    DebugPushPrint(false, "[GUI] Update hotkeys\n");
    // Any running animation blocks both hotkeys.
    if (mAnimations.GetCount() > 0)
    {
        DebugPopPrint("[GUI] Animation is blocking hotkeys\n");
        return;
    }
    if (ControlPressed("Pause") && !PlayerLocked() && IsGameGearActive() && !IsControlsCardOpen())
    {
        GUIBaseObject *pause = FindObject(kPauseScreen);
        // Pushed only once, even if Pause stays pressed over several checks.
        if (pause && !IsOnModalStack(pause))
            PushModal(pause);
    }
    if (ControlPressed("ToggleFullscreen"))
        if (DisplayManager *display = Global().rDisplayManager)
            display->ToggleFullscreen();
    DebugPopPrint("[GUI] Hotkey check finished\n");
}

void GUIManager::Render()
{
    DisplayManager::PushModelView();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    // Rear-most first, so the object at index 0 is drawn on top.
    for (int32_t i = mObjects.GetCount() - 1; i >= 0; i--)
        GetObjectAt(i)->RenderIfVisible();
    DisplayManager::PopModelView();
    DebugPrint("Rendered %i objects\n", mObjects.GetCount());
}

void GUIManager::RenderFade()
{
    if (mFadeDirection == 0)
        return;
    const GlobalState &g = Global();
    // Texturing and the alpha test are switched off only between the attribute push and pop.
    DisplayManager::PushAttributes();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(mFadeR, mFadeG, mFadeB, mFadeA);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    // The quad covers the whole window, in window pixels.
    glVertex2f(static_cast<float>(g.iWindowW), 0.0f);
    glVertex2f(static_cast<float>(g.iWindowW), static_cast<float>(g.iWindowH));
    glVertex2f(0.0f, static_cast<float>(g.iWindowH));
    glEnd();
    DisplayManager::PopAttributes();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void GUIManager::EnterGameGear()
{
    if (GUIBaseObject *pella = FindObject(kPellaHealthBar))
        pella->Show();
    ShowControlsCardOnFirstLevel();
}

void GUIManager::EnterMenuGear(bool title)
{
    HideControlsCard();
    if (GUIBaseObject *options = FindObject(GUISOptionsScreen::kName))
        options->Hide();
    if (GUIBaseObject *boss = FindObject(kBossHealthBar))
    {
        // The boss bar gets the map-reset notification before it is hidden.
        boss->OnResetNotification(GUIEvent::kMapReset);
        boss->Hide();
    }
    if (GUIBaseObject *pella = FindObject(kPellaHealthBar))
        pella->Hide();
    auto *titleScreen = dynamic_cast<GUISTitleScreen *>(FindObject(kTitleScreen));
    auto *levelSelect = dynamic_cast<GUISLevelSelectScreen *>(FindObject(kLevelSelectScreen));
    // The title flag chooses which of the two menu screens opens, and the other one is hidden.
    if (title)
    {
        if (levelSelect)
            levelSelect->Hide();
        if (titleScreen)
            titleScreen->Open();
        return;
    }
    if (titleScreen)
        titleScreen->Hide();
    if (levelSelect)
        levelSelect->Open();
}

void GUIManager::RequestTitle(bool thanks)
{
    // Only the flag is set here, along with the title screen's thanks mode when that screen
    // exists.
    mForceToTitle = true;
    if (auto *title = dynamic_cast<GUISTitleScreen *>(FindObject(kTitleScreen)))
        title->SetThanksMode(thanks);
}

void GUIManager::ForgetObject(const GUIBaseObject *object)
{
    // Looped because PushModal does not refuse an object that is already on the stack.
    while (mModalStack.ContainsData(object))
        mModalStack.RemoveByData(object);
    for (int32_t i = 0; i < mAnimations.GetCount(); i++)
    {
        auto *animation = static_cast<GUIAnimation *>(mAnimations.GetDataAt(i));
        if (animation->rTarget == object)
        {
            // The animation keeps running without a target. Clearing bHideWhenDone stops
            // RunAnimations from hiding the destroyed object.
            animation->rTarget = nullptr;
            animation->bHideWhenDone = false;
        }
    }
}
