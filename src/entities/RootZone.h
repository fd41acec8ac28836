#pragma once
// RootZone: a passive rectangle a level script lays over the map. Zones are never
// updated and never in the entity manager's main list; the heroine's movement and
// damage code and the collision query walk their special lists.
#include "entities/RootEntity.h"

class RootZone : public RootEntity
{
public:
    RootZone();

    // The rectangle's midpoint, at z 0.
    void GetPosition(float &x, float &y, float &z) override;
    // Fills left, top, right and bottom; the other fields keep what they held.
    void GetHitbox(HitboxRect &box) override;
    virtual void SetRect(float left, float top, float right, float bottom);

    const ZoneRect &GetRect() const { return mRect; }

protected:
    ZoneRect mRect;
};
