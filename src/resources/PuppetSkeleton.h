#pragma once
// PuppetSkeleton: the changing pose of a puppet over its read-only data. Bones keep
// their local transform (what animations set) and the world transform computed from
// it down the bone tree; slots keep their colour and attachment name. Coordinates
// are y up, as the skeleton files give them.
#include "resources/PuppetSkeletonData.h"

#include <cstdint>
#include <string>
#include <vector>

struct PuppetBone
{
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;    // local
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f; // world
};

struct PuppetSlot
{
    PuppetColour colour;
    bool hasAttachment = false;
    std::string attachment;
};

class PuppetSkeleton
{
  public:
    explicit PuppetSkeleton(const PuppetSkeletonData &data);

    const PuppetSkeletonData &Data() const { return mData; }
    // False, and nothing changes, for a name the data has no skin of.
    bool SetSkin(const std::string &name);
    const PuppetSkin *Skin() const { return rSkin; }
    void SetToSetupPose();
    void UpdateWorldTransform();

    std::vector<PuppetBone> &Bones() { return mBones; }
    const std::vector<PuppetBone> &Bones() const { return mBones; }
    std::vector<PuppetSlot> &Slots() { return mSlots; }
    const std::vector<PuppetSlot> &Slots() const { return mSlots; }
    // Slot indexes in the order they are drawn, back to front.
    const std::vector<int32_t> &DrawOrder() const { return mDrawOrder; }

    // The region a slot shows: its attachment in the skin, else in the "default"
    // skin; null for no attachment or one that is not a region.
    const PuppetRegion *SlotRegion(int32_t slot) const;
    // World corners of a region on a slot's bone: bottom-left, top-left, top-right,
    // bottom-right. False for a slot outside the skeleton or without a region.
    bool RegionCorners(int32_t slot, float xs[4], float ys[4]) const;

  private:
    const PuppetSkeletonData &mData;
    const PuppetSkin *rSkin = nullptr;
    const PuppetSkin *rDefaultSkin = nullptr;
    std::vector<PuppetBone> mBones;
    std::vector<PuppetSlot> mSlots;
    std::vector<int32_t> mDrawOrder;
};

// Poses the skeleton from an animation at a time; with loop the time wraps by the
// animation's duration. Bones and slots the animation does not key keep their pose.
void ApplyPuppetAnimation(const PuppetAnimation &animation, PuppetSkeleton &skeleton, float time, bool loop);
// The value of one timeline at a time (wrapped already): up to four numbers, or for
// an attachment timeline the key in force (null before the first key).
const PuppetKey *SamplePuppetTimeline(const PuppetTimeline &timeline, float time, float out[4]);
