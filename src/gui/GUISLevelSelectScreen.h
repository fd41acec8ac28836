#pragma once
// GUISLevelSelectScreen: a column of up to 30 levels found in Data/Maps/, in the
// campaign's order under their titles, cleared ones marked with their best time.
// Up and down move the selection, "Shoot" or "Enter" start the selected level,
// a click on a name starts that one, "Back" returns to the title; with a single
// level it starts at once. It opens on the first level not yet cleared.
#include "gui/CampaignList.h"
#include "gui/GUIBaseObject.h"
#include "gui/GUIMenuFont.h"
#include "resources/Bitmap.h"
#include "resources/ResourceRef.h"
#include "world/TransitionExecutors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class Font;
class GUIButton;
class GUITextLine;

class GUISLevelSelectScreen : public GUIBaseObject
{
  public:
    static constexpr int32_t kEntryCount = 30;
    static constexpr const char *kMapDirectory = "Data/Maps/";

    GUISLevelSelectScreen();

    // Once, after construction: the 30 entries with their buttons and executors.
    void Build();
    // When the level-select gear starts: rescans the levels.
    void Open();
    // Fills the entries from a sorted directory listing whose first element is
    // the parent entry (skipped), ordered and named by the campaign table.
    void FillEntries(const std::vector<std::string> &listing);
    // The table Open reads from Data/Maps; tests set their own.
    void SetCampaign(std::vector<CampaignEntry> table) { mCampaign = std::move(table); }
    // The map name of an entry, empty past the last level.
    const std::string &GetEntryLevel(int32_t index) const { return mEntryLevels[static_cast<size_t>(index)]; }
    bool IsEntryCleared(int32_t index) const;

    int32_t GetMapCount() const { return mMapCount; }
    GUITextLine *GetEntryText(int32_t index) const { return mEntryTexts[static_cast<size_t>(index)]; }
    GUIButton *GetEntryButton(int32_t index) const { return mEntryButtons[static_cast<size_t>(index)]; }
    TransExec_AnyToMap *GetEntryMap(int32_t index) const { return mEntryMaps[static_cast<size_t>(index)].get(); }

    // The level name a listed path stands for: no directory, and no extension of
    // three letters.
    static std::string LevelNameOf(const std::string &path);

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    Bitmap *Background() const { return rBackground; }
    int32_t FirstUnclearedEntry() const;
    void DrawEntriesInMenuFont(Font &font);

    int32_t mMapCount = 0;
    std::array<GUITextLine *, kEntryCount> mEntryTexts{};
    std::array<GUIButton *, kEntryCount> mEntryButtons{};
    // Borrowed by each button's transition.
    std::array<std::unique_ptr<TransExec_AnyToMap>, kEntryCount> mEntryMaps;
    std::array<std::string, kEntryCount> mEntryLevels;
    std::vector<CampaignEntry> mCampaign;
    GUIMenuFont mMenuFont;
    ResourceRef<Bitmap> rBackground;
    bool mBackgroundLookedUp = false;
};

// A best time as the list shows it: minutes, seconds and hundredths ("1:05.50").
void FormatLevelTime(int64_t ticks, char *out, size_t size);
