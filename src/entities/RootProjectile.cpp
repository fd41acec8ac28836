#include "entities/RootProjectile.h"

#include "scripting/Utilities.h"

#include <vector>

RootProjectile::RootProjectile()
{
    mType = TypeCode::kProjectileFirst;
}

bool RootProjectile::IsHittingBox(const HitboxRect &box)
{
    return BoxesOverlap(FloatBox{mBox.left, mBox.top, mBox.right, mBox.bottom},
                        FloatBox{box.left, box.top, box.right, box.bottom});
}

bool RootProjectile::IsInPolygon(int32_t count, const float *xs, const float *ys)
{
    if (count < 1 || !xs || !ys)
        return false;
    // PointInPolygon takes the vertex count followed by the x, y pairs.
    std::vector<float> polygon;
    polygon.reserve(1 + 2 * static_cast<size_t>(count));
    polygon.push_back(static_cast<float>(count));
    for (int32_t i = 0; i < count; i++)
    {
        polygon.push_back(xs[i]);
        polygon.push_back(ys[i]);
    }
    const float corners[4][2] = {
        {mBox.left, mBox.top}, {mBox.right, mBox.top}, {mBox.right, mBox.bottom}, {mBox.left, mBox.bottom}};
    for (const auto &corner : corners)
        if (PointInPolygon(corner[0], corner[1], polygon.data()))
            return true;
    return false;
}
