#include "gui/GUISTitleScreen.h"

#include "core/Gears.h"
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "gui/GUIDraw.h"
#include "gui/GUIResources.h"
#include "gui/GUISOptionsScreen.h"
#include "platform/ControlManager.h"
#include "player/PlayerPony.h"

#include <cstdio>

GUISTitleScreen::GUISTitleScreen() = default;

void GUISTitleScreen::LookUpImages()
{
    char path[96];
    for (int32_t i = 0; i < kTitleFrameCount; i++)
    {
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
        std::snprintf(path, sizeof path, "Root/Images/GUI/ThanksForPlaying/GamerViraTV%i", kTVImages[i]);
        mTVFrames[static_cast<size_t>(i)] = FindGUIBitmap(path);
    }
}

void GUISTitleScreen::Open()
{
    Show();
    mThanksTick = 0;
    mTitleTick = 0;
}

void GUISTitleScreen::SetThanksMode(bool thanks)
{
    mThanksMode = thanks;
    mThanksTick = 0;
    mTitleTick = 0;
}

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
    if (EntityManager *entities = Global().rEntityManager)
        entities->GetPlayer()->SetRespawnPoint(-1.0f, -1.0f);
    // Mouse clicks are swallowed.
    if (code != GUIEvent::kTick)
        return true;
    if (!mThanksMode)
        mTitleTick++;
    mThanksTick++;
    if (!mThanksMode && OpenOptionsOnRequest())
        return true;
    ControlManager *controls = Global().rControlManager;
    if (controls && controls->GetControlState("Pause").bPressed)
    {
        if (mThanksMode)
        {
            mThanksMode = false;
            mTitleTick = 0;
        }
        else
            SwitchToLevelSelect();
    }
    return true;
}

void GUISTitleScreen::RenderObject()
{
    if (!mThanksMode)
    {
        DrawGUIBitmap(TitleFrame(TitleFrameAt(mTitleTick)), 0.0f, 0.0f);
        DrawOptionsKeyHint(8.0f, 352.0f);
    }
    else
    {
        DrawGUIBitmap(ThanksBackground(), 0.0f, 0.0f);
        DrawGUIBitmap(TVFrame((mThanksTick % 32) / 8), 275.0f, 150.0f);
        DrawGUIBitmap(GamerFrame((mThanksTick % 48) / 8), 150.0f, 100.0f);
        float cover = 1.0f - static_cast<float>(mThanksTick) / 60.0f;
        if (cover > 0.0f)
            DrawGUIQuad(0.0f, 0.0f, 480.0f, 360.0f, 0.0f, 0.0f, 0.0f, cover);
    }
    GUIBaseObject::RenderObject();
}
