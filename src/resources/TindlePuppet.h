#pragma once
// TindlePuppet: a skeletal-animation character for enemies. It owns the atlas, the
// skeleton data and pose, and the atlas page as one of our bitmaps; it poses the
// skeleton from a named animation at a time, draws it, and answers geometric
// questions about its slots (for hitboxes), with one "blocks buster shots" flag per
// slot. Query results are in puppet space: x right, y up, from the puppet's origin.
#include "resources/PuppetAtlas.h"
#include "resources/PuppetSkeleton.h"
#include "resources/PuppetSkeletonReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bitmap;

class TindlePuppet
{
  public:
    TindlePuppet();
    ~TindlePuppet();
    TindlePuppet(const TindlePuppet &) = delete;
    TindlePuppet &operator=(const TindlePuppet &) = delete;

    // Loads the page image; replaceable so that logic tests run without a display.
    using PageLoader = std::unique_ptr<Bitmap> (*)(const char *path);
    static void SetPageLoader(PageLoader loader);

    // Null paths: nothing happens. A skin of null keeps the skeleton skinless.
    void Boot(const char *imagePath, const char *atlasPath, const char *skeletonPath, const char *skinName);
    bool IsBooted() const { return mBooted; }

    // Plays an animation (stored even when unknown); the pose moves to its start.
    void SetAnimation(const char *name);
    // Poses the skeleton at a time of the current animation, looping.
    void SetTime(float time);
    float GetTime() const { return mTime; }
    // Draws at the current GL origin, y down; needs a GL context.
    void Render();
    int32_t RenderCount() const { return mRenderCount; }
    // The bookkeeping of one render without the drawing: false when there is
    // nothing to draw (unbooted, no animation), else the render is counted.
    bool CountRender();
    // Whether a render now would draw anything (booted, an animation chosen).
    bool WouldDraw() const { return mBooted && mAnimationName; }

    int32_t SlotCount() const;
    // Corners of draw-order slot index: bottom-left, top-left, top-right, bottom-right.
    bool SlotCorners(int32_t index, float xs[4], float ys[4]) const;
    // The same with the turning sense kept for a mirrored puppet: bottom-left,
    // bottom-right, top-right, top-left.
    bool SlotCornersReversed(int32_t index, float xs[4], float ys[4]) const;
    // Data-order slot index: the centre of its region; nothing written without one.
    void SlotCentre(int32_t index, float &x, float &y) const;
    // Data-order slot index: its bone's local rotation plus its parent's.
    float SlotBoneRotation(int32_t index) const;

    bool GetExtraFlag() const { return mExtraFlag; }
    void SetExtraFlag(bool flag) { mExtraFlag = flag; }
    bool GetSlotFlag(int32_t index) const;
    void SetSlotFlag(int32_t index, bool flag);

    const PuppetSkeleton *Skeleton() const { return mSkeleton.get(); }

  private:
    // Draw-order index to slot index; -1 outside.
    int32_t DrawnSlot(int32_t index) const;
    void Pose(const PuppetAnimation &animation, float time);

    bool mBooted = false;
    bool mExtraFlag = false;
    int32_t mRenderCount = 0;
    float mTime = 0.0f;
    // Declared so that destruction runs: data, reader, skeleton, atlas, page, name, flags.
    std::vector<bool> mSlotFlags;
    std::optional<std::string> mAnimationName;
    std::unique_ptr<Bitmap> mPage;
    std::unique_ptr<PuppetAtlas> mAtlas;
    std::unique_ptr<PuppetSkeleton> mSkeleton;
    std::unique_ptr<PuppetSkeletonReader> mReader;
    std::unique_ptr<PuppetSkeletonData> mData;
};
