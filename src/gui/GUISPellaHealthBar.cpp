/*
 * Draws the player's health bar and turns a pending heal into health. RenderObject looks the
 * images up once through LoadImages, then draws the frame column that matches the maximum health,
 * one point image per health point, the cap, and a selector for each weapon whose gauge is not -1.
 * HandleEvent drains the player's pending heal by one point every kTicksPerPoint calls and plays a
 * sound for each point. Whatever can no longer fit under the maximum goes to the subtanks.
 * mRefillTicks is the only state kept between calls, and it goes back to 0 whenever nothing is
 * pending.
 */
#include "gui/GUISPellaHealthBar.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "gui/GUIDraw.h"
#include "gui/GUIResources.h"
#include "platform/AudioManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"

#include <algorithm>

namespace
{
// Null when no entity manager is set, so both callers must check the result.
PlayerPony *Player()
{
    EntityManager *entities = Global().rEntityManager;
    return entities ? entities->GetPlayer() : nullptr;
}

constexpr int32_t kSelectorSize = 17;
// One top-left corner per weapon index, in bar coordinates; RenderObject and SelectorPosition read
// the same tables.
constexpr int32_t kSelectorX[PlayerPony::kWeaponCount] = {51, 62, 60, 43, 19, 2, 0, 11};
constexpr int32_t kSelectorY[PlayerPony::kWeaponCount] = {6, 24, 47, 62, 62, 47, 24, 6};
} // namespace

GUISPellaHealthBar::GUISPellaHealthBar() = default;

void GUISPellaHealthBar::LoadImages()
{
    // The flag is set before the lookups, so a lookup that fails is not retried and that image
    // stays null for good.
    if (mImagesLoaded)
        return;
    mImagesLoaded = true;
    rCapImage = FindGUIBitmap("Root/Images/GUI/HealthBar/Cap");
    rFrameImage = FindGUIBitmap("Root/Images/GUI/HealthBar/Frame");
    rPointImage = FindGUIBitmap("Root/Images/GUI/HealthBar/Point");
    rSelectorImage = FindGUIBitmap("Root/Images/GUI/HealthBar/SelectorsA");
    rSelectedImage = FindGUIBitmap("Root/Images/GUI/HealthBar/SelectorsB");
}

// Worked values: 18 or 19 gives column 0, 20 gives 1 and 28 gives 5. A maximum of 10 gives (10 -
// 18) / 2 = -4, which is clamped to 0.
int32_t GUISPellaHealthBar::FrameColumnFor(int32_t maxHealth)
{
    // Below the smallest frame there is no column to the left of the first.
    return std::max(0, (maxHealth - 18) / 2);
}

void GUISPellaHealthBar::SelectorPosition(int32_t weapon, int32_t &x, int32_t &y)
{
    // The index is not checked, so weapon must lie in [0, kWeaponCount).
    x = kSelectorX[weapon];
    y = kSelectorY[weapon];
}

bool GUISPellaHealthBar::HandleEvent(int32_t, float, float)
{
    PlayerPony *player = Player();
    if (!player || player->GetPendingHeal() == 0)
    {
        // Resetting here makes the first point of the next heal wait a full kTicksPerPoint calls.
        mRefillTicks = 0;
        return false;
    }
    const int32_t pending = player->GetPendingHeal();
    const int32_t health = player->GetHealth(), maximum = player->GetMaxHealth();
    // When health is already full, the whole pending amount goes to the subtanks at once, with no
    // sound.
    if (health >= maximum)
    {
        player->SubtankFill(pending);
        player->SetPendingHeal(0);
        return false;
    }
    // The event code is ignored, so every call counts toward the five-call step, whatever its
    // kind.
    if (++mRefillTicks % kTicksPerPoint != 0)
        return false;
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlaySound("HealthRecover");
    player->SetHealth(health + 1);
    // Trace with health 10, max 12 and pending 5: health becomes 11, left = min(2, 5) - 1 = 1,
    // overflow = 5 - 1 - 1 = 3 goes to the subtanks, and 1 point stays pending for the next step.
    const int32_t left = std::min(maximum - health, pending) - 1;
    // Points that no longer fit under the maximum go to the subtanks rather than
    // being lost.
    if (const int32_t overflow = pending - 1 - left; overflow > 0)
        player->SubtankFill(overflow);
    player->SetPendingHeal(left);
    return false;
}

void GUISPellaHealthBar::RenderObject()
{
    // LoadImages runs every frame but returns at once after the first call.
    LoadImages();
    PlayerPony *player = Player();
    if (!player)
        return;
    const int32_t health = player->GetHealth(), maximum = player->GetMaxHealth();
    const float alpha = GetAlpha();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The whole bar sits 16 pixels right and down from the current origin; the final pop undoes
    // this.
    glTranslatef(16.0f, 16.0f, 0.0f);
    if (Bitmap *frame = FrameImage())
    {
        // The source column starts FrameColumnFor(maximum) × 45 pixels into the frame image; a
        // maximum of 20 gives u0 = 45. The destination is always 45 × 144.
        const auto u0 = static_cast<float>(FrameColumnFor(maximum) * kFrameColumnWidth);
        DrawGUIBitmapRegion(frame, u0, 0.0f, u0 + kFrameColumnWidth, static_cast<float>(frame->GetHeight()), 0.0f, 0.0f,
                            kFrameColumnWidth, kFrameHeight, alpha);
    }
    if (Bitmap *point = PointImage())
    {
        glPushMatrix();
        // The first point lands at y = 45 + 3 × (18 - health). Each later point is 3 pixels lower,
        // so the lowest point always sits at y = 96 and the column grows upward.
        glTranslatef(19.0f, 45.0f, 0.0f);
        glTranslatef(0.0f, static_cast<float>(-(maximum - 18) * kPointSpacing), 0.0f);
        glTranslatef(0.0f, static_cast<float>((maximum - health) * kPointSpacing), 0.0f);
        for (int32_t i = 0; i < health; i++)
        {
            DrawGUIBitmap(point, 0.0f, 0.0f, alpha);
            glTranslatef(0.0f, static_cast<float>(kPointSpacing), 0.0f);
        }
        glPopMatrix();
    }
    // The cap sits at y = 99, just below the lowest point.
    DrawGUIBitmap(CapImage(), 0.0f, 99.0f, alpha);
    Bitmap *selectors = SelectorImage();
    // The ring is drawn only when both selector images were found.
    if (selectors && SelectedImage())
    {
        for (int32_t g = 0; g < PlayerPony::kWeaponCount; g++)
        {
            // A weapon whose gauge reads -1 gets no selector.
            if (player->GetWeaponEnergyGauge(g) == -1)
                continue;
            const auto x = static_cast<float>(kSelectorX[g]), y = static_cast<float>(kSelectorY[g]);
            // Copies the 17-pixel square at (x, y) in the selector image to (x - 17, y + 80);
            // weapon 0 takes 51,6 and draws it at 34,86.
            DrawGUIBitmapRegion(selectors, x, y, x + kSelectorSize, y + kSelectorSize, x - kSelectorSize, y + 80.0f,
                                kSelectorSize, kSelectorSize, alpha);
        }
    }
    glPopMatrix();
}
