/*
 * Implements the boss bar. Every bar adds itself to a static list when it is constructed and
 * removes itself when it is destroyed, so a HealthBarTarget's destructor can clear itself from
 * every live bar. Rendering looks up the images once, then draws the frame and fills the chip
 * column from the bottom.
 */
#include "gui/GUISBossHealthBar.h"

#include "gui/GUIDraw.h"
#include "gui/GUIResources.h"
#include "platform/GLEntryPoints.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<GUISBossHealthBar *> &LiveBars()
{
    static std::vector<GUISBossHealthBar *> bars;
    return bars;
}
} // namespace

HealthBarTarget::~HealthBarTarget()
{
    GUISBossHealthBar::ForgetTarget(this);
}

GUISBossHealthBar::GUISBossHealthBar()
{
    // At the right edge, clear of the heroine's column in the top left corner.
    SetPositionAndSize(446.0f, 16.0f, 26.0f, 108.0f);
    LiveBars().push_back(this);
}

GUISBossHealthBar::~GUISBossHealthBar()
{
    auto &bars = LiveBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

void GUISBossHealthBar::ForgetTarget(const HealthBarTarget *target)
{
    for (GUISBossHealthBar *bar : LiveBars())
        if (bar->rTarget == target)
            bar->rTarget = nullptr;
}

int32_t GUISBossHealthBar::GetChipsShown() const
{
    if (!rTarget)
        return 0;
    // Health above the column's size shows a full column; negative health shows none.
    return std::clamp(rTarget->GetHealthBarHealth(), 0, kChipCount);
}

void GUISBossHealthBar::OnResetNotification(int32_t code)
{
    if (code != GUIEvent::kMapReset)
        return;
    // Only the map-reset notification drops the target and hides the bar; every other code is
    // ignored.
    rTarget = nullptr;
    Hide();
}

void GUISBossHealthBar::RenderObject()
{
    // Once: a missing image is reported by the lookup, not on every frame.
    if (!mImagesLookedUp)
    {
        rBarImage = FindGUIBitmap("Root/Images/GUI/Overlay/BossHealthBar");
        rChipImage = FindGUIBitmap("Root/Images/GUI/Overlay/HealthChip");
        mImagesLookedUp = true;
    }
    if (!BarImage() || !ChipImage() || !rTarget)
        return;
    const int32_t chips = GetChipsShown();
    const float alpha = GetAlpha();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(GetLeft(), GetTop(), 0.0f);
    DrawGUIBitmap(BarImage(), 0.0f, 0.0f, alpha);
    glTranslatef(6.0f, 6.0f, 0.0f);
    // The chips are shifted down by the empty slots so the column fills from the bottom: 20 chips
    // of 32 start 12 × 3 = 36 pixels lower.
    glTranslatef(0.0f, static_cast<float>((kChipCount - chips) * kChipSpacing), 0.0f);
    for (int32_t i = 0; i < chips; i++)
    {
        DrawGUIBitmap(ChipImage(), 0.0f, 0.0f, alpha);
        glTranslatef(0.0f, static_cast<float>(kChipSpacing), 0.0f);
    }
    glPopMatrix();
}
