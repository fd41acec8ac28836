/*
 * Stores a zone's rectangle with its midpoint, which SetRect computes once, and hands them out as
 * the entity's position and hitbox; nothing here moves a zone.
 */
#include "entities/RootZone.h"

RootZone::RootZone()
{
    SetName("Unnamed Zone");
}

void RootZone::GetPosition(float &x, float &y, float &z)
{
    x = mRect.centreX;
    y = mRect.centreY;
    z = 0.0f;
}

void RootZone::GetHitbox(HitboxRect &box)
{
    box.left = mRect.left;
    box.top = mRect.top;
    box.right = mRect.right;
    box.bottom = mRect.bottom;
}

void RootZone::SetRect(float left, float top, float right, float bottom)
{
    mRect.left = left;
    mRect.top = top;
    mRect.right = right;
    mRect.bottom = bottom;
    // The midpoint is cached here: left 10 and right 30 give centreX 20.
    mRect.centreX = (left + right) / 2.0f;
    mRect.centreY = (top + bottom) / 2.0f;
}
