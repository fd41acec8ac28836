/*
 * Runs the pause menu's open and close timing from the GUI manager's focus calls and its choices
 * from the controls. OnFocusGained sets mOpenTick to -15 counting up and OnFocusLost sets it to 30
 * counting down; each tick HandleEvent steps it and sets the alpha to mOpenTick / 30, so for the
 * first 15 ticks of opening the alpha is negative and nothing is drawn. Up and Down choose the
 * item, Back pops the modal, and Pause carries out the chosen item. RenderObject draws the chosen
 * item's picture under a black quad of 1 - alpha.
 */
#include "gui/GUISPauseScreen.h"

#include "core/Gears.h"
#include "core/GlobalState.h"
#include "gui/GUIDraw.h"
#include "gui/GUIManager.h"
#include "gui/GUIResources.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"

namespace
{
constexpr const char *kFadeName = "GUISPauseFade";
constexpr int32_t kOpenTicks = 30;

void PlayMenuSound(const char *name)
{
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlaySound(name);
}

void ShowHideObject(const char *name, bool show)
{
    if (GUIManager *gui = Global().rGUIManager)
        if (GUIBaseObject *object = gui->FindObject(name))
            object->SetVisible(show);
}
} // namespace

GUISPauseScreen::GUISPauseScreen()
{
    SetName("GUISPauseScreen");
}

void GUISPauseScreen::LookUpImages()
{
    rContinueImage = FindGUIBitmap("Root/Images/GUI/PauseMenu/PauseContinue");
    rRestartImage = FindGUIBitmap("Root/Images/GUI/PauseMenu/PauseRestart");
    rQuitImage = FindGUIBitmap("Root/Images/GUI/PauseMenu/PauseQuit");
}

void GUISPauseScreen::OnFocusGained()
{
    // Counting up from -15, the alpha reaches 0 on the 15th tick and 1 thirty ticks later.
    mOpenTick = -15;
    mOpenStep = 1;
    Show();
    if (GUIManager *gui = Global().rGUIManager)
    {
        gui->AddAnimation(kFadeName, CreateGUIFade(this, 1.0f, 0, false));
        gui->StartFade(0, 1, 15, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    PlayMenuSound("MenuSelect");
}

void GUISPauseScreen::OnFocusLost()
{
    // Closing counts down from 30, one step per tick.
    mOpenTick = kOpenTicks;
    mOpenStep = -1;
    if (GUIManager *gui = Global().rGUIManager)
    {
        gui->AddAnimation(kFadeName, CreateGUIFade(this, 0.0f, 0, true));
        gui->StartFade(44, -1, 45, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    // The health bar hidden while the menu was up comes back on closing.
    ShowHideObject(GUIManager::kPellaHealthBar, true);
}

bool GUISPauseScreen::HandleEvent(int32_t code, float, float)
{
    if (code != GUIEvent::kTick)
        return false;
    mOpenTick += mOpenStep;
    SetAlpha(static_cast<float>(mOpenTick) / static_cast<float>(kOpenTicks));
    // The health bar is hidden on the tick the count reaches 0, the 15th tick after opening.
    if (mOpenTick == 0)
        ShowHideObject(GUIManager::kPellaHealthBar, false);

    GlobalState &g = Global();
    ControlManager *controls = g.rControlManager;
    if (!controls)
        return false;
    if (controls->GetControlState("Up").bPressed)
    {
        // Up stops at continue and Down stops at quit; the sound plays on each press, even at the
        // ends.
        if (mMenuIndex > kContinue)
            mMenuIndex--;
        PlayMenuSound("MenuChange");
    }
    if (controls->GetControlState("Down").bPressed)
    {
        if (mMenuIndex <= kLevelSelect)
            mMenuIndex++;
        PlayMenuSound("MenuChange");
    }
    // Escape closes the menu as "continue" does, while it is open.
    GUIManager *modal = g.rGUIManager;
    // Back acts only while this screen is on the modal stack.
    if (controls->GetControlState("Back").bPressed && modal && modal->IsOnModalStack(this))
    {
        PlayMenuSound("MenuSelect");
        modal->PopModal();
        return false;
    }
    // Not before the picture is well on its way in: the key that opened the menu
    // cannot also close it.
    if (controls->GetControlState("Pause").bPressed && mOpenTick > 12)
    {
        PlayMenuSound("MenuSelect");
        GUIManager *gui = g.rGUIManager;
        switch (mMenuIndex)
        {
        case kContinue:
            if (gui)
                gui->PopModal();
            break;
        case kLevelSelect:
            if (gui)
                gui->PopModal();
            SwitchToLevelSelect();
            break;
        default:
            // The only remaining item is quit.
            g.bQuit = true;
            break;
        }
    }
    return false;
}

void GUISPauseScreen::RenderObject()
{
    const float alpha = GetAlpha();
    // Negative alpha during the first 15 ticks of opening: nothing is drawn.
    if (alpha < 0.0f)
        return;
    const GlobalState &g = Global();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    DrawGUIBitmap(ItemImage(mMenuIndex), 0.0f, 0.0f, alpha);
    // At alpha 0.5 the picture shows through a half-black veil; at 1 the veil is gone.
    DrawGUIQuad(0.0f, 0.0f, static_cast<float>(g.iWindowW), static_cast<float>(g.iWindowH), 0.0f, 0.0f, 0.0f,
                1.0f - alpha);
    glPopMatrix();
}
