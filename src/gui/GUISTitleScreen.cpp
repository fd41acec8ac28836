/*
 * Runs the animated title and the thanks-for-playing scene. HandleEvent counts ticks and reads
 * Pause and Back to open the level select, leave the thanks scene, or ask and answer a quit
 * question. RenderObject picks frames from those tick counters. Open and SetThanksMode restart the
 * counters. mKeysWait makes the first tick after Open ignore presses. Images come from
 * LookUpImages; one that is not found stays null.
 */
#include "gui/GUISTitleScreen.h"

#include "core/Gears.h"
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "gui/GUIDraw.h"
#include "gui/GUIResources.h"
#include "platform/AudioManager.h"
#include "gui/GUISOptionsScreen.h"
#include "platform/ControlManager.h"
#include "player/PlayerPony.h"
#include "resources/Font.h"

#include <cstdio>

namespace
{
// Silent when no audio manager exists.
void PlayTitleSound(const char *name)
{
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlaySound(name);
}
} // namespace

GUISTitleScreen::GUISTitleScreen() = default;

void GUISTitleScreen::LookUpImages()
{
    // 96 bytes; snprintf cuts off any longer path instead of overflowing.
    char path[96];
    for (int32_t i = 0; i < kTitleFrameCount; i++)
    {
        // Zero-padded to three digits, so frame 7 is "TitleScreen007".
        std::snprintf(path, sizeof path, "Root/Images/GUI/TitleScreen/TitleScreen%03i", i);
        mTitleFrames[static_cast<size_t>(i)] = FindGUIBitmap(path);
    }
    rThanksBackground = FindGUIBitmap("Root/Images/GUI/ThanksForPlaying/ThanksForPlaying");
    for (int32_t i = 0; i < kGamerFrameCount; i++)
    {
        std::snprintf(path, sizeof path, "Root/Images/GUI/ThanksForPlaying/GamerVira%i", i);
        mGamerFrames[static_cast<size_t>(i)] = FindGUIBitmap(path);
    }
    // The fourth TV frame repeats the second, so the screen flickers back and forth.
    static const int32_t kTVImages[kTVFrameCount] = {0, 1, 2, 1};
    for (int32_t i = 0; i < kTVFrameCount; i++)
    {
        // Looked up through the table, so two of the four slots share one image.
        std::snprintf(path, sizeof path, "Root/Images/GUI/ThanksForPlaying/GamerViraTV%i", kTVImages[i]);
        mTVFrames[static_cast<size_t>(i)] = FindGUIBitmap(path);
    }
}

void GUISTitleScreen::Open()
{
    Show();
    mQuitAsked = false;
    // Set so the press that opened the title is not read on the first tick.
    mKeysWait = true;
    mThanksTick = 0;
    mTitleTick = 0;
}

void GUISTitleScreen::SetThanksMode(bool thanks)
{
    mThanksMode = thanks;
    // Both counters restart, so the scene's fade-in and the title animation begin from the start.
    mThanksTick = 0;
    mTitleTick = 0;
}

// Trace: tick 119 gives 1, tick 120 gives 4 / 4 = 1, tick 459 gives 343 / 4 = 85, and from tick
// 460 the last frame, 85, holds. The result never goes past 85, which keeps it a valid index.
int32_t GUISTitleScreen::TitleFrameAt(int32_t tick)
{
    if (tick < 120)
        return 1;
    if (tick - 116 < 344)
        return (tick - 116) / 4;
    return kTitleFrameCount - 1;
}

bool GUISTitleScreen::HandleEvent(int32_t code, float, float)
{
    GlobalState &g = Global();
    // Every event, ticks and clicks alike, sets the player's respawn point to -1, -1 whenever an
    // entity manager exists.
    if (EntityManager *entities = g.rEntityManager)
        entities->GetPlayer()->SetRespawnPoint(-1.0f, -1.0f);
    // Mouse clicks are swallowed.
    if (code != GUIEvent::kTick)
        return true;
    // The title animation stays frozen during the thanks scene; mThanksTick always counts, because
    // it drives the fade and loops.
    if (!mThanksMode)
        mTitleTick++;
    mThanksTick++;
    ControlManager *controls = g.rControlManager;
    if (!controls)
        return true;
    // Options can be opened only on the title itself with no question showing. When they open, the
    // tick ends before Pause and Back are read.
    if (!mThanksMode && !mQuitAsked && OpenOptionsOnRequest())
        return true;
    // The press that brought us here (Escape on the level select) is not also
    // a question to quit.
    const bool fresh = !mKeysWait;
    // Cleared on the first tick that gets this far, so only that tick's presses are dropped.
    mKeysWait = false;
    const bool pause = fresh && controls->GetControlState("Pause").bPressed;
    const bool back = fresh && controls->GetControlState("Back").bPressed;
    if (mQuitAsked)
    {
        // Enter leaves the game, Escape stays.
        if (pause)
            g.bQuit = true;
        else if (back)
            mQuitAsked = false;
        if (pause || back)
            PlayTitleSound(pause ? "MenuSelect" : "MenuChange");
        return true;
    }
    // Pause on the title opens the level select. Pause or Back in the thanks scene returns to the
    // title and restarts its animation.
    if (pause || (back && mThanksMode))
    {
        if (mThanksMode)
        {
            mThanksMode = false;
            mTitleTick = 0;
        }
        else
            SwitchToLevelSelect();
    }
    else if (back)
    {
        // Back on the title only raises the question; the next fresh press answers it.
        mQuitAsked = true;
        PlayTitleSound("MenuSelect");
    }
    return true;
}

void GUISTitleScreen::RenderObject()
{
    if (!mThanksMode)
    {
        DrawGUIBitmap(TitleFrame(TitleFrameAt(mTitleTick)), 0.0f, 0.0f);
        DrawKeysAndQuestion();
    }
    else
    {
        DrawGUIBitmap(ThanksBackground(), 0.0f, 0.0f);
        // The TV loops over 32 ticks in four frames of 8 ticks each. The gamer loops over 48 ticks
        // in six frames.
        DrawGUIBitmap(TVFrame((mThanksTick % 32) / 8), 275.0f, 150.0f);
        DrawGUIBitmap(GamerFrame((mThanksTick % 48) / 8), 150.0f, 100.0f);
        // A black cover fades from opaque to clear over the first 60 ticks; at tick 30 its alpha
        // is 0.5.
        float cover = 1.0f - static_cast<float>(mThanksTick) / 60.0f;
        if (cover > 0.0f)
            DrawGUIQuad(0.0f, 0.0f, 480.0f, 360.0f, 0.0f, 0.0f, 0.0f, cover);
    }
    // The base class draws after the scene, so its output lands on top.
    GUIBaseObject::RenderObject();
}

void GUISTitleScreen::DrawKeysAndQuestion()
{
    Font *font = mMenuFont.Get();
    // Without the menu font, neither the keys line nor the question is drawn.
    if (!font)
        return;
    // Centres each line on the 480-pixel canvas width using the font's measured width.
    auto centred = [font](const char *text, float y, float r, float g, float b)
    { GUIMenuFont::Draw(*font, text, (480.0f - GUIMenuFont::Width(*font, text)) / 2.0f, y, r, g, b, 1.0f); };
    if (!mQuitAsked)
    {
        centred(kKeysLine, 338.0f, 0.78f, 0.78f, 0.9f);
        return;
    }
    // Dims the whole screen, then draws the question panel over it.
    DrawGUIQuad(0.0f, 0.0f, 480.0f, 360.0f, 0.0f, 0.0f, 0.0f, 0.55f);
    DrawGUIQuad(80.0f, 140.0f, 400.0f, 220.0f, 0.09f, 0.12f, 0.22f, 0.95f);
    centred("QUIT THE GAME?", 156.0f, 1.0f, 1.0f, 1.0f);
    centred("ENTER QUIT   ESC STAY", 190.0f, 0.6f, 0.9f, 1.0f);
}
