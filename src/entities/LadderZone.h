#pragma once
// LadderZone: a ladder to climb. Its top row is a one-pixel floor while a mover
// asks for ladder tops (falling onto it, standing on it), never a wall.
#include "entities/RootZone.h"

#include <cstdint>

class LadderZone : public RootZone
{
public:
    LadderZone();

    // The top row, only while the movement switch LadderTopsSolid is set.
    bool IsSolidAt(int x, int y) override;
    bool ClaimsPixels() const override { return true; }
    bool HasHitbox() override { return true; }
    // The outline, drawn only while "ShowHitboxes" is on.
    void Render() override;

    // Whether (x, y) lies on the top row, whatever the switches say.
    bool IsTopRowAt(int32_t x, int32_t y) const;
};
