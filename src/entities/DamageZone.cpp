/*
 * Tests a damage zone's rectangle against a hitbox; catching a fall also needs the box's top at or
 * below the zone's top.
 */
#include "entities/DamageZone.h"

#include "scripting/Utilities.h"

DamageZone::DamageZone()
{
    SetName("Unnamed Damage Zone");
}

bool DamageZone::Touches(const HitboxRect &box) const
{
    return BoxesOverlap(FloatBox{mRect.left, mRect.top, mRect.right, mRect.bottom},
                        FloatBox{box.left, box.top, box.right, box.bottom});
}

bool DamageZone::CatchesFalling(const HitboxRect &box) const
{
    return Touches(box) && box.top >= mRect.top;
}
