#pragma once
// GUISLevelSelectScreen: a column of up to 30 levels found in Data/Maps/. Up and
// down move the selection, "Shoot" or "Enter" start the selected level, and a
// click on a name starts that one; with a single level it starts at once.
#include "gui/GUIBaseObject.h"
#include "resources/Bitmap.h"
#include "resources/ResourceRef.h"
#include "world/TransitionExecutors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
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
    // the parent entry (skipped).
    void FillEntries(const std::vector<std::string> &listing);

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

    int32_t mMapCount = 0;
    std::array<GUITextLine *, kEntryCount> mEntryTexts{};
    std::array<GUIButton *, kEntryCount> mEntryButtons{};
    // Borrowed by each button's transition.
    std::array<std::unique_ptr<TransExec_AnyToMap>, kEntryCount> mEntryMaps;
    ResourceRef<Bitmap> rBackground;
    bool mBackgroundLookedUp = false;
};
