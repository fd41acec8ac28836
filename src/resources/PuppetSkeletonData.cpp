/*
 * Provides lookups over a skeleton's read data. A skin finds a region through its map keyed by
 * slot index and attachment name. The other lookups scan their vector by name and return the first
 * match, or -1 / null when there is none.
 */
#include "resources/PuppetSkeletonData.h"

const PuppetRegion *PuppetSkin::Find(int32_t slot, const std::string &name) const
{
    // Both parts of the key must match, so a name that exists only under another slot is not
    // found.
    const auto found = regions.find({slot, name});
    return found == regions.end() ? nullptr : &found->second;
}

int32_t PuppetSkeletonData::FindBone(const std::string &name) const
{
    for (size_t i = 0; i < bones.size(); i++)
        if (bones[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t PuppetSkeletonData::FindSlot(const std::string &name) const
{
    for (size_t i = 0; i < slots.size(); i++)
        if (slots[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

const PuppetSkin *PuppetSkeletonData::FindSkin(const std::string &name) const
{
    for (const PuppetSkin &skin : skins)
        if (skin.name == name)
            return &skin;
    return nullptr;
}

const PuppetAnimation *PuppetSkeletonData::FindAnimation(const std::string &name) const
{
    for (const PuppetAnimation &animation : animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}
