/*
 * Builds a fixed column of 30 entries, each a text line and a button whose executors start a map
 * transition, hide this screen, stop the music and play a sound. Open rescans the map folder and
 * FillEntries writes campaign-ordered titles and map paths into the entries, blanking the rest and
 * cutting the downward navigation above the blanks. HandleEvent acts only on ticks: it walks the
 * navigation links with up and down, runs the selected button on Shoot or Enter, and goes to the
 * title on Back. RenderObject letters the names itself when a menu font is at hand, marking
 * cleared levels from the saved progress. Build must run before Open, since every later method
 * reads the arrays it fills.
 */
#include "gui/GUISLevelSelectScreen.h"

#include "core/Gears.h"
#include "core/GlobalState.h"
#include "core/SavedProgress.h"
#include "entities/EntityManager.h"
#include "gui/GUIButton.h"
#include "gui/GUIDraw.h"
#include "gui/GUIResources.h"
#include "gui/GUISOptionsScreen.h"
#include "gui/GUITextLine.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "player/PlayerPony.h"
#include "resources/Font.h"
#include "resources/TextureDraw.h"
#include "resources/TindleFileSystem.h"
#include "world/TransitionExecutors.h"

#include <cstdio>
#include <optional>

GUISLevelSelectScreen::GUISLevelSelectScreen() = default;

void GUISLevelSelectScreen::Build()
{
    AllocateNavigation(kEntryCount);
    for (int32_t i = 0; i < kEntryCount; i++)
    {
        // Rows are 15 units apart, so entry 3 has its button at y 70 and its text line at y 110.
        const auto row = static_cast<float>(15 * i);
        auto *text = new GUITextLine();
        text->SetPositionAndSize(25.0f, 65.0f + row, 256.0f, 15.0f);
        text->SetFont("Root/Fonts/All/All/SystemFont");
        text->SetText("SampleText");
        text->SetTextScale(0.25f);
        // Every entry is added under the same name, so the entries are reached only through the
        // arrays below, never by name.
        AddSubObject("X", text);

        auto *button = new GUIButton();
        button->SetPositionAndSize(25.0f, 25.0f + row, 256.0f, 14.0f);
        AddSubObject("X", button);

        // The map executor stays in mEntryMaps so FillEntries can point it at a level later; the
        // unique_ptr keeps it alive while the button's transition holds only the raw pointer.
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
        // A plain chain: the first entry has no up link and the last no down link; FillEntries
        // shortens it to the filled entries.
        entry.up = i > 0 ? i - 1 : GUINavEntry::kNone;
        entry.down = i < kEntryCount - 1 ? i + 1 : GUINavEntry::kNone;
        SetNavEntry(i, entry);
    }
}

// Worked: "Data/Maps/Forest.map" gives "Forest"; a path without a slash is used whole; "x.json"
// stays "x.json" because the character four from the end is not a dot.
std::string GUISLevelSelectScreen::LevelNameOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Names shorter than four characters are kept whole; ".map" becomes empty.
    if (name.size() >= 4 && name[name.size() - 4] == '.')
        name.resize(name.size() - 4);
    return name;
}

void GUISLevelSelectScreen::FillEntries(const std::vector<std::string> &listing)
{
    const std::vector<CampaignEntry> levels = OrderLevels(listing, kMapDirectory, mCampaign);
    // The loop fills indices 0 to levels.size() - 1 without gaps, so mMapCount is also the index
    // of the first blank entry.
    mMapCount = 0;
    for (int32_t i = 0; i < kEntryCount; i++)
    {
        const auto index = static_cast<size_t>(i);
        GUITextLine *text = GetEntryText(i);
        TransExec_AnyToMap *map = GetEntryMap(i);
        if (index < levels.size())
        {
            if (text)
                text->SetText(levels[index].title.c_str());
            if (map)
                map->SetMapPath(levels[index].level.c_str());
            mEntryLevels[index] = levels[index].level;
            mMapCount++;
            continue;
        }
        // Entries past the last level are blanked: empty level name, a single space as text and a
        // null map path.
        mEntryLevels[index].clear();
        if (text)
            text->SetText(" ");
        if (map)
            map->SetMapPath(nullptr);
        // Each blank entry clears the down link of the entry above it, so with 4 levels entry 3
        // can no longer move down into the blanks; for entry 0 this asks for entry -1.
        if (GUINavEntry *previous = GetNavEntryForEdit(i - 1))
            previous->down = GUINavEntry::kNone;
    }
    SelectNavEntry(FirstUnclearedEntry());
}

bool GUISLevelSelectScreen::IsEntryCleared(int32_t index) const
{
    const SavedProgress *progress = Global().rProgress;
    // A missing progress record, or any entry outside the filled ones, counts as not cleared.
    if (!progress || index < 0 || index >= mMapCount)
        return false;
    return progress->IsCleared(mEntryLevels[static_cast<size_t>(index)]);
}

int32_t GUISLevelSelectScreen::FirstUnclearedEntry() const
{
    // The player carries on where she left off; with everything cleared, from the top.
    for (int32_t i = 0; i < mMapCount; i++)
        if (!IsEntryCleared(i))
            return i;
    // With no levels, or with every level cleared, the selection starts at entry 0.
    return 0;
}

void GUISLevelSelectScreen::Open()
{
    Show();
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlayMusic("StageSelect");
    // The table is read again on every opening and replaces any table given through SetCampaign.
    mCampaign = ReadCampaignTable();
    // Only the folder itself: the test arenas live in a folder below it.
    TindleFileSystem scan;
    scan.Scan(kMapDirectory, false);
    std::vector<std::string> listing;
    // Iterate hands out one path per call until it returns null.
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
    // When this tick's key opened the options screen, nothing else is handled, so the same press
    // cannot also move or start a level.
    if (OpenOptionsOnRequest())
        return false;
    // Each tick the player's respawn point is set to (-1, -1) before any level can be started from
    // here.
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
    // At most one step per tick; with both up and down pressed, up wins.
    if (const GUINavEntry *selected = GetNavEntry(GetNavSelected()))
    {
        if (up && selected->up != GUINavEntry::kNone)
            SelectNavEntry(selected->up);
        else if (down && selected->down != GUINavEntry::kNone)
            SelectNavEntry(selected->down);
    }
    // The sound plays on any up or down press, even at the ends of the list where the selection
    // does not move.
    if ((up || down) && g.rAudioManager)
        g.rAudioManager->PlaySound("MenuChange");
    if (pressed("Back"))
    {
        if (g.rAudioManager)
            g.rAudioManager->PlaySound("MenuSelect");
        SwitchToTitle();
        // Returning here means a Shoot or Enter in the same tick starts nothing.
        return false;
    }
    if (pressed("Shoot") || pressed("Enter"))
    {
        const int32_t selected = GetNavSelected();
        // A selection outside the entries, such as -1 for none, falls back to entry 0.
        GUIButton *button = GetEntryButton(selected >= 0 && selected < kEntryCount ? selected : 0);
        if (button)
            button->RunExecutors();
    }
    return false;
}

void GUISLevelSelectScreen::RenderObject()
{
    // With a single level nothing is drawn, since it starts at once.
    if (mMapCount == 1)
        return;
    // The background is looked up only once; a failed lookup is not repeated.
    if (!mBackgroundLookedUp)
    {
        rBackground = FindGUIBitmap("Root/Images/GUI/LevelSelect/Background");
        mBackgroundLookedUp = true;
    }
    DrawGUIBitmap(Background(), 0.0f, 0.0f, GetAlpha());
    // The buttons draw nothing of their own: with the menu alphabet at hand the
    // names are lettered here, otherwise the text lines show them.
    if (Font *font = mMenuFont.Get())
        DrawEntriesInMenuFont(*font);
    else
        GUIBaseObject::RenderObject();
    if (GUIButton *button = GetNavSelected() >= 0 ? GetEntryButton(GetNavSelected()) : nullptr)
    {
        float left, top, right, bottom;
        button->GetRectangle(left, top, right, bottom);
        // The button is 14 high and the outline stops 5 short of its bottom, leaving it 9 high.
        DrawOutlinedRect(left, top, right, bottom - 5.0f, 2.0f, Tint{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void GUISLevelSelectScreen::DrawEntriesInMenuFont(Font &font)
{
    const float alpha = GetAlpha();
    // Only filled entries are lettered; the blanks draw nothing.
    for (int32_t i = 0; i < mMapCount; i++)
    {
        const GUITextLine *text = GetEntryText(i);
        const GUIButton *button = GetEntryButton(i);
        if (!text || !button || !text->GetText())
            continue;
        float left, top, right, bottom;
        button->GetRectangle(left, top, right, bottom);
        const bool cleared = IsEntryCleared(i);
        // Cleared levels in green with a star and their best time on the right.
        if (cleared)
            GUIMenuFont::Draw(font, "*", left - 11.0f, top - 2.0f, 1.0f, 0.85f, 0.3f, alpha);
        // A cleared name is tinted (0.6, 1.0, 0.65), an uncleared one white.
        GUIMenuFont::Draw(font, text->GetText(), left + 4.0f, top - 2.0f, cleared ? 0.6f : 1.0f, 1.0f,
                          cleared ? 0.65f : 1.0f, alpha);
        if (!cleared)
            continue;
        // rProgress needs no check here: IsEntryCleared gave true, which it only does with
        // progress present.
        const std::optional<int64_t> best = Global().rProgress->BestTicks(GetEntryLevel(i));
        if (!best)
            continue;
        char time[24];
        FormatLevelTime(*best, time, sizeof time);
        // The time is right-aligned 4 units inside the button's right edge, in the star's colour.
        GUIMenuFont::Draw(font, time, right - 4.0f - GUIMenuFont::Width(font, time), top - 2.0f, 1.0f, 0.85f, 0.3f,
                          alpha);
    }
}

void FormatLevelTime(int64_t ticks, char *out, size_t size)
{
    // Minutes, seconds and hundredths; a tick is a sixtieth of a second.
    const int64_t hundredths = ticks * 100 / 60;
    // Worked: 3930 ticks give 6550 hundredths, so 1 minute, 65 % 60 = 5 seconds and 50 hundredths,
    // "1:05.50"; integer division truncates, so one tick shows as 0:00.01, and minutes are not
    // capped.
    std::snprintf(out, size, "%lld:%02lld.%02lld", static_cast<long long>(hundredths / 6000),
                  static_cast<long long>(hundredths / 100 % 60), static_cast<long long>(hundredths % 100));
}
