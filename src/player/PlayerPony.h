#pragma once
// PlayerPony: the heroine, Pella. There is exactly one; the entity manager creates
// and owns her and registers her first, as "Player". For now she is her box: the
// position is its top-left corner and its near edge, and the box follows it.
// Movement, damage, the buster and rendering arrive with their own pieces.
#include "entities/RootEntity.h"

class PlayerPony : public RootEntity
{
public:
    PlayerPony();

    void GetPosition(float &x, float &y, float &z) override;
    // The box's width and height.
    void GetSize(float &width, float &height) override;
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }
    // Sets x, y, z and moves the box along, keeping its extent.
    void SetPositionAutoCenter(float x, float y, float z) override;

    HitboxRect &Box() { return mBox; }
    const HitboxRect &Box() const { return mBox; }
    // Re-anchors the box on the position: left, top and near move to x, y, z.
    void BoxFollowsPosition();

private:
    HitboxRect mBox;
};
