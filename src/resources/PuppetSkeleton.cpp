/*
 * Holds and updates the pose of one skeleton over its read-only data. SetToSetupPose copies the
 * setup into the local bone and slot state, animations change that local state, and
 * UpdateWorldTransform then composes each bone's world matrix from its parent's. RegionCorners
 * reads those world matrices, so its corners reflect the latest pose only after
 * UpdateWorldTransform has run. Attachments are looked up by slot index and name in the chosen
 * skin, falling back to the "default" skin.
 */
#include "resources/PuppetSkeleton.h"

#include <cmath>

namespace
{
// Multiplies degrees into radians.
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
// Each bone's scale is bounded, but a chain of them multiplies: a hundred bones
// scaled by 100 overflow to infinity, and infinity times 0 is NaN. World values
// stay within this, so corners and hit tests stay finite.
constexpr float kWorldLimit = 1.0e9f;

float Bounded(float value)
{
    // NaN becomes 0, and anything else, infinities included, is clamped to ±1e9.
    return std::isnan(value) ? 0.0f : std::fmax(-kWorldLimit, std::fmin(kWorldLimit, value));
}
} // namespace

PuppetSkeleton::PuppetSkeleton(const PuppetSkeletonData &data)
    : mData(data), rDefaultSkin(data.FindSkin("default")), mBones(data.bones.size()), mSlots(data.slots.size())
{
    // The draw order starts as the slots' setup order.
    mDrawOrder.resize(mSlots.size());
    for (size_t i = 0; i < mDrawOrder.size(); i++)
        mDrawOrder[i] = static_cast<int32_t>(i);
    // World fields are not set here; they keep their identity defaults until UpdateWorldTransform
    // runs.
    SetToSetupPose();
}

bool PuppetSkeleton::SetSkin(const std::string &name)
{
    const PuppetSkin *skin = mData.FindSkin(name);
    if (!skin)
        return false;
    // rSkin starts null, so until a skin is set SlotRegion looks only in the "default" skin.
    rSkin = skin;
    return true;
}

void PuppetSkeleton::SetToSetupPose()
{
    for (size_t i = 0; i < mBones.size(); i++)
    {
        const PuppetBoneData &data = mData.bones[i];
        PuppetBone &bone = mBones[i];
        bone.x = data.x;
        bone.y = data.y;
        bone.rotation = data.rotation;
        bone.scaleX = data.scaleX;
        bone.scaleY = data.scaleY;
    }
    for (size_t i = 0; i < mSlots.size(); i++)
    {
        const PuppetSlotData &data = mData.slots[i];
        mSlots[i] = {data.colour, data.hasAttachment, data.attachment};
    }
    for (size_t i = 0; i < mDrawOrder.size(); i++)
        mDrawOrder[i] = static_cast<int32_t>(i);
}

void PuppetSkeleton::UpdateWorldTransform()
{
    for (size_t i = 0; i < mBones.size(); i++)
    {
        PuppetBone &bone = mBones[i];
        // The local matrix is rotation times scale, with columns (la, lc) and (lb, ld).
        const float cosR = std::cos(bone.rotation * kDegrees), sinR = std::sin(bone.rotation * kDegrees);
        const float la = cosR * bone.scaleX, lb = -sinR * bone.scaleY;
        const float lc = sinR * bone.scaleX, ld = cosR * bone.scaleY;
        const int32_t parentIndex = mData.bones[i].parent;
        if (parentIndex < 0)
        {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        // This reads a parent already updated earlier in the same loop, which holds because parent
        // indexes are smaller than their children's.
        const PuppetBone &p = mBones[parentIndex]; // parents come first
        // A parent at world (10, 0) rotated 90 degrees has a = 0, b = -1, c = 1, d = 0, so a child
        // at local (5, 0) lands at world (10, 5).
        bone.worldX = Bounded(p.a * bone.x + p.b * bone.y + p.worldX);
        bone.worldY = Bounded(p.c * bone.x + p.d * bone.y + p.worldY);
        bone.a = Bounded(p.a * la + p.b * lc);
        bone.b = Bounded(p.a * lb + p.b * ld);
        bone.c = Bounded(p.c * la + p.d * lc);
        bone.d = Bounded(p.c * lb + p.d * ld);
    }
}

const PuppetRegion *PuppetSkeleton::SlotRegion(int32_t slot) const
{
    // The range check comes before any indexing, so RegionCorners can index mData.slots with the
    // same slot once a region comes back.
    if (slot < 0 || slot >= static_cast<int32_t>(mSlots.size()) || !mSlots[slot].hasAttachment)
        return nullptr;
    const std::string &name = mSlots[slot].attachment;
    if (rSkin)
        if (const PuppetRegion *region = rSkin->Find(slot, name))
            return region;
    return rDefaultSkin ? rDefaultSkin->Find(slot, name) : nullptr;
}

bool PuppetSkeleton::RegionCorners(int32_t slot, float xs[4], float ys[4]) const
{
    const PuppetRegion *region = SlotRegion(slot);
    if (!region)
        return false;
    const PuppetBone &bone = mBones[mData.slots[slot].bone];
    // A 20 by 10 region, unscaled and unrotated at (0, 0) on a bone with an identity matrix at
    // world (100, 50), gives xs 90, 90, 110, 110 and ys 45, 55, 55, 45.
    const float halfW = region->width * region->scaleX / 2.0f, halfH = region->height * region->scaleY / 2.0f;
    const float cosR = std::cos(region->rotation * kDegrees), sinR = std::sin(region->rotation * kDegrees);
    // Bottom-left, top-left, top-right, bottom-right in the region's own frame.
    const float cornerX[4] = {-halfW, -halfW, halfW, halfW};
    const float cornerY[4] = {-halfH, halfH, halfH, -halfH};
    for (int i = 0; i < 4; i++)
    {
        // Each corner is turned by the region's own rotation, offset by its position in bone
        // space, and then mapped to world by the bone.
        const float ox = cornerX[i] * cosR - cornerY[i] * sinR + region->x;
        const float oy = cornerX[i] * sinR + cornerY[i] * cosR + region->y;
        xs[i] = bone.a * ox + bone.b * oy + bone.worldX;
        ys[i] = bone.c * ox + bone.d * oy + bone.worldY;
    }
    return true;
}
