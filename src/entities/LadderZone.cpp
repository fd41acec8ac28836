/*
 * Answers the pixel test for a ladder: only pixels on its top edge, between left and right
 * inclusive, are solid, and only while the movement switches make ladder tops solid. Render draws
 * the box with the origin moved to its top-left corner, then moved back.
 */
#include "entities/LadderZone.h"

#include "platform/GLEntryPoints.h"
#include "world/MovementSwitches.h"

LadderZone::LadderZone()
{
    SetName("Unnamed Ladder");
}

bool LadderZone::IsTopRowAt(int32_t x, int32_t y) const
{
    // Pixels are integers compared with the float edges as they are.
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    return fy == mRect.top && mRect.left <= fx && fx <= mRect.right;
}

bool LadderZone::IsSolidAt(int x, int y)
{
    return gMovementSwitches.ladderTopsSolid && IsTopRowAt(x, y);
}

void LadderZone::Render()
{
    // The translation is undone afterwards, so later drawing keeps the old origin.
    glTranslatef(mRect.left, mRect.top, 0.0f);
    RenderHitbox(mRect);
    glTranslatef(-mRect.left, -mRect.top, 0.0f);
}
