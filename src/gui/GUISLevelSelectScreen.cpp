#include "gui/GUISLevelSelectScreen.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "gui/GUIButton.h"
#include "gui/GUIDraw.h"
#include "gui/GUIResources.h"
#include "gui/GUISOptionsScreen.h"
#include "gui/GUITextLine.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "player/PlayerPony.h"
#include "resources/TextureDraw.h"
#include "resources/TindleFileSystem.h"
#include "world/TransitionExecutors.h"

GUISLevelSelectScreen::GUISLevelSelectScreen() = default;

void GUISLevelSelectScreen::Build()
{
    AllocateNavigation(kEntryCount);
    for (int32_t i = 0; i < kEntryCount; i++)
    {
        const auto row = static_cast<float>(15 * i);
        auto *text = new GUITextLine();
        text->SetPositionAndSize(25.0f, 65.0f + row, 256.0f, 15.0f);
        text->SetFont("Root/Fonts/All/All/SystemFont");
        text->SetText("SampleText");
        text->SetTextScale(0.25f);
        AddSubObject("X", text);

        auto *button = new GUIButton();
        button->SetPositionAndSize(25.0f, 25.0f + row, 256.0f, 14.0f);
        AddSubObject("X", button);

        auto map = std::make_unique<TransExec_AnyToMap>();
        // The button owns its executors; the transition borrows the screen's map executor.
        button->AddExecutor(new TransExec_CauseTransition(map.get(), 1.0f / 30.0f, 0.0f), false);
        button->AddExecutor(new GUIExec_ShowHideObject("LevelSelectScreen", false), false);
        button->AddExecutor(new AudioExec_StopMusic(30), false);
        button->AddExecutor(new AudioExec_PlaySound("StageSelected"), false);

        mEntryTexts[static_cast<size_t>(i)] = text;
        mEntryButtons[static_cast<size_t>(i)] = button;
        mEntryMaps[static_cast<size_t>(i)] = std::move(map);

        GUINavEntry entry;
        entry.up = i > 0 ? i - 1 : GUINavEntry::kNone;
        entry.down = i < kEntryCount - 1 ? i + 1 : GUINavEntry::kNone;
        SetNavEntry(i, entry);
    }
}

std::string GUISLevelSelectScreen::LevelNameOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() >= 4 && name[name.size() - 4] == '.')
        name.resize(name.size() - 4);
    return name;
}

void GUISLevelSelectScreen::FillEntries(const std::vector<std::string> &listing)
{
    mMapCount = 0;
    for (int32_t i = 0; i < kEntryCount; i++)
    {
        const auto element = static_cast<size_t>(i + 1);
        GUITextLine *text = GetEntryText(i);
        TransExec_AnyToMap *map = GetEntryMap(i);
        if (element < listing.size())
        {
            const std::string name = LevelNameOf(listing[element]);
            if (text)
                text->SetText(name.c_str());
            if (map)
                map->SetMapPath(name.c_str());
            mMapCount++;
            continue;
        }
        if (text)
            text->SetText(" ");
        if (map)
            map->SetMapPath(nullptr);
        if (GUINavEntry *previous = GetNavEntryForEdit(i - 1))
            previous->down = GUINavEntry::kNone;
    }
    SelectNavEntry(0);
}

void GUISLevelSelectScreen::Open()
{
    Show();
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlayMusic("StageSelect");
    TindleFileSystem scan;
    scan.Scan(kMapDirectory, true);
    std::vector<std::string> listing;
    while (const char *path = scan.Iterate())
        listing.emplace_back(path);
    FillEntries(listing);
}

bool GUISLevelSelectScreen::HandleEvent(int32_t code, float, float)
{
    GlobalState &g = Global();
    // Keys are read once a tick: a mouse event between two ticks sees the same
    // presses again and would act on them twice.
    if (code != GUIEvent::kTick)
        return false;
    if (OpenOptionsOnRequest())
        return false;
    if (EntityManager *entities = g.rEntityManager)
        entities->GetPlayer()->SetRespawnPoint(-1.0f, -1.0f);
    // The only level starts without a choice.
    if (mMapCount == 1)
    {
        if (GUIButton *first = GetEntryButton(0))
            first->RunExecutors();
    }
    ControlManager *controls = g.rControlManager;
    if (!controls)
        return false;
    auto pressed = [controls](const char *name) { return controls->GetControlState(name).bPressed; };
    const bool up = pressed("Up") || pressed("GUI_Up");
    const bool down = pressed("Down") || pressed("GUI_Dn");
    if (const GUINavEntry *selected = GetNavEntry(GetNavSelected()))
    {
        if (up && selected->up != GUINavEntry::kNone)
            SelectNavEntry(selected->up);
        else if (down && selected->down != GUINavEntry::kNone)
            SelectNavEntry(selected->down);
    }
    if ((up || down) && g.rAudioManager)
        g.rAudioManager->PlaySound("MenuChange");
    if (pressed("Shoot") || pressed("Enter"))
    {
        const int32_t selected = GetNavSelected();
        GUIButton *button = GetEntryButton(selected >= 0 && selected < kEntryCount ? selected : 0);
        if (button)
            button->RunExecutors();
    }
    return false;
}

void GUISLevelSelectScreen::RenderObject()
{
    if (mMapCount == 1)
        return;
    if (!mBackgroundLookedUp)
    {
        rBackground = FindGUIBitmap("Root/Images/GUI/LevelSelect/Background");
        mBackgroundLookedUp = true;
    }
    DrawGUIBitmap(Background(), 0.0f, 0.0f, GetAlpha());
    DrawOptionsKeyHint(352.0f, 352.0f);
    GUIBaseObject::RenderObject();
    if (GUIButton *button = GetNavSelected() >= 0 ? GetEntryButton(GetNavSelected()) : nullptr)
    {
        float left, top, right, bottom;
        button->GetRectangle(left, top, right, bottom);
        DrawOutlinedRect(left, top, right, bottom - 5.0f, 2.0f, Tint{1.0f, 1.0f, 1.0f, 1.0f});
    }
}
