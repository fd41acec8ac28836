/*
 * Loads a skeletal puppet and answers questions about its pose and its slots. Boot reads the
 * atlas, builds a skeleton reader on it, reads the skeleton data, loads the page image and creates
 * the skeleton in its setup pose. mBooted is set only when every one of those steps succeeds.
 * SetAnimation and SetTime keep the animation name and the time even before boot, but they pose
 * the skeleton only once it is booted. Page loading goes through one loader function that all
 * puppets share.
 */
#include "resources/TindlePuppet.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "resources/Bitmap.h"
#include "resources/LoadInterrupt.h"

#include <cstdio>

namespace
{
TindlePuppet::PageLoader gPageLoader = nullptr;

std::unique_ptr<Bitmap> LoadPage(const char *path)
{
    if (gPageLoader)
        return gPageLoader(path);
    // The page is one quick upload; the loading screen is not to be drawn for it.
    LoadInterrupt *loading = Global().rLoadInterrupt;
    // The previous setting is saved and restored, so a caller that had already suppressed the
    // loading screen keeps it suppressed.
    const bool wasSuppressed = loading && loading->IsSuppressed();
    if (loading)
        loading->SetSuppressed(true);
    std::unique_ptr<Bitmap> page = Bitmap::LoadFile(path);
    if (loading)
        loading->SetSuppressed(wasSuppressed);
    return page;
}
} // namespace

TindlePuppet::TindlePuppet() = default;
TindlePuppet::~TindlePuppet() = default;

void TindlePuppet::SetPageLoader(PageLoader loader)
{
    gPageLoader = loader;
}

void TindlePuppet::Boot(const char *imagePath, const char *atlasPath, const char *skeletonPath, const char *skinName)
{
    if (!imagePath || !atlasPath || !skeletonPath)
        return;
    DebugPushPrint(true, "[TindlePuppet] Booting with %s\n", imagePath);
    std::string error;
    std::optional<PuppetAtlas> atlas = PuppetAtlas::ReadFile(atlasPath, error);
    if (!atlas)
    {
        DebugPrint("%s\n", error.c_str());
        DebugPopPrint("[TindlePuppet] Error occurred reading %s\n", atlasPath);
        return;
    }
    // After a later failure the atlas and reader stay set while mBooted stays false, so drawing
    // and posing still treat the puppet as unbooted.
    mAtlas = std::make_unique<PuppetAtlas>(std::move(*atlas));
    mReader = std::make_unique<PuppetSkeletonReader>(*mAtlas);
    mData = mReader->ReadFile(skeletonPath);
    if (!mData)
    {
        std::printf("Error: %s\n", mReader->Error().c_str());
        std::fflush(stdout);
        DebugPopPrint("[TindlePuppet] Error occurred reading %s\n", skeletonPath);
        return;
    }
    mPage = LoadPage(imagePath);
    mSkeleton = std::make_unique<PuppetSkeleton>(*mData);
    if (skinName)
        mSkeleton->SetSkin(skinName);
    mSkeleton->SetToSetupPose();
    mSkeleton->UpdateWorldTransform();
    // There is one cleared flag per slot, sized from the booted skeleton, so the flag setters
    // ignore indices outside it. Before boot the vector is empty and every flag reads false.
    mSlotFlags.assign(mSkeleton->Slots().size(), false);
    mBooted = true;
    DebugPopPrint("[TindlePuppet] Finished boot\n");
}

void TindlePuppet::Pose(const PuppetAnimation &animation, float time)
{
    ApplyPuppetAnimation(animation, *mSkeleton, time, true);
    mSkeleton->UpdateWorldTransform();
}

void TindlePuppet::SetAnimation(const char *name)
{
    if (!name)
        return;
    mAnimationName = name;
    if (!mBooted)
        return;
    // An unknown animation, or one without timelines, leaves the current pose as it is. The name
    // is still kept for SetTime.
    if (const PuppetAnimation *animation = mData->FindAnimation(name); animation && !animation->timelines.empty())
        Pose(*animation, 0.0f);
}

void TindlePuppet::SetTime(float time)
{
    mTime = time;
    if (!mAnimationName || !mBooted)
        return;
    // The animation is looked up by name on every call, so a name that never matches reports the
    // reader's last error each time.
    const PuppetAnimation *animation = mData->FindAnimation(*mAnimationName);
    if (!animation)
    {
        std::fprintf(stderr, "Error in Animation %s: %s\n", mAnimationName->c_str(), mReader->Error().c_str());
        return;
    }
    if (!animation->timelines.empty())
        Pose(*animation, time);
}

int32_t TindlePuppet::SlotCount() const
{
    return mSkeleton ? static_cast<int32_t>(mSkeleton->Slots().size()) : 0;
}

int32_t TindlePuppet::DrawnSlot(int32_t index) const
{
    if (!mSkeleton || index < 0 || index >= SlotCount())
        return -1;
    // The draw order maps a drawing position to a data-order slot index, which the corner queries
    // then use.
    return mSkeleton->DrawOrder()[index];
}

bool TindlePuppet::SlotCorners(int32_t index, float xs[4], float ys[4]) const
{
    const int32_t slot = DrawnSlot(index);
    return slot >= 0 && mSkeleton->RegionCorners(slot, xs, ys);
}

bool TindlePuppet::SlotCornersReversed(int32_t index, float xs[4], float ys[4]) const
{
    if (!SlotCorners(index, xs, ys))
        return false;
    // Only corners 1 and 3 move; corners 0 and 2 lie on the diagonal and keep their places.
    std::swap(xs[1], xs[3]);
    std::swap(ys[1], ys[3]);
    return true;
}

void TindlePuppet::SlotCentre(int32_t index, float &x, float &y) const
{
    float xs[4], ys[4];
    if (!mSkeleton || !mSkeleton->RegionCorners(index, xs, ys))
        return;
    // The centre is the plain average of the four corners: a region with corners (0,0), (0,2),
    // (4,2), (4,0) gives (2,1).
    x = (xs[0] + xs[1] + xs[2] + xs[3]) / 4.0f;
    y = (ys[0] + ys[1] + ys[2] + ys[3]) / 4.0f;
}

float TindlePuppet::SlotBoneRotation(int32_t index) const
{
    if (!mSkeleton || index < 0 || index >= SlotCount())
        return 0.0f;
    const int32_t bone = mData->slots[index].bone;
    float rotation = mSkeleton->Bones()[bone].rotation;
    // Only the direct parent is added. A bone at 30 whose parent is at 15 gives 45, and any
    // grandparent's rotation is left out.
    if (const int32_t parent = mData->bones[bone].parent; parent >= 0)
        rotation += mSkeleton->Bones()[parent].rotation;
    return rotation;
}

bool TindlePuppet::GetSlotFlag(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(mSlotFlags.size()) && mSlotFlags[index];
}

void TindlePuppet::SetSlotFlag(int32_t index, bool flag)
{
    if (index >= 0 && index < static_cast<int32_t>(mSlotFlags.size()))
        mSlotFlags[index] = flag;
}

bool TindlePuppet::CountRender()
{
    if (!mBooted || !mAnimationName)
        return false;
    // The count rises only after both checks pass, so RenderCount tallies only renders that had
    // something to draw.
    mRenderCount++;
    return true;
}
