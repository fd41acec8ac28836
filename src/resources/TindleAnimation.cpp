#include "resources/TindleAnimation.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "resources/Bitmap.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace
{
// Frames times ticks, held to 32 bits: scripts choose both.
int32_t LoopLength(int32_t frames, float ticksPerFrame)
{
    return ScriptArgs::ToInteger<int32_t>(static_cast<double>(frames) * ticksPerFrame);
}
} // namespace

void TindleAnimation::SetFrameCount(int32_t count)
{
    mFrames.clear();
    if (count <= 0)
    {
        mFrameCount = 0;
        return;
    }
    mFrameCount = count;
    mFrames.assign(static_cast<size_t>(count), nullptr);
    mLoopLength = LoopLength(mFrameCount, mTicksPerFrame);
}

void TindleAnimation::SetManualTiming(bool manual)
{
    mDurations.clear();
    mManualTiming = manual;
    if (manual && mFrameCount > 0)
        mDurations.assign(static_cast<size_t>(mFrameCount), 1);
}

void TindleAnimation::SetTicksPerFrame(float ticks)
{
    mTicksPerFrame = ticks == 0.0f || std::isnan(ticks) ? 1.0f : ticks;
    mLoopLength = LoopLength(mFrameCount, mTicksPerFrame);
}

void TindleAnimation::SetFrame(int32_t index, Bitmap *bitmap)
{
    if (index < 0 || index >= mFrameCount)
        return;
    mFrames[index] = bitmap;
    DebugPrint("  Was %p\n", static_cast<void *>(bitmap));
}

void TindleAnimation::SetTimedFrame(int32_t index, Bitmap *bitmap, int32_t duration)
{
    // The durations keep the size they had when manual timing was switched on.
    if (index < 0 || index >= mFrameCount || !mManualTiming || index >= static_cast<int32_t>(mDurations.size()))
        return;
    mFrames[index] = bitmap;
    mDurations[index] = duration;
    // Summed wide: scripts may give durations whose sum passes 32 bits, and the
    // loop then stays at the longest length it can hold.
    const int64_t sum = std::accumulate(mDurations.begin(), mDurations.end(), int64_t{0});
    mLoopLength = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t TindleAnimation::GetFrameIndexAt(int32_t tick) const
{
    // A loop shorter than one tick (no frames, tiny ticks per frame) stays on frame 0.
    if (tick < 0 || mLoopLength < 1)
        return 0;
    int32_t t = tick % mLoopLength;
    if (!mManualTiming)
        return ScriptArgs::ToInteger<int32_t>(static_cast<double>(t) / mTicksPerFrame);
    int32_t index = 0;
    const int32_t limit = std::min(mFrameCount, static_cast<int32_t>(mDurations.size()));
    while (index < limit && t >= mDurations[index])
        t -= mDurations[index++];
    // Ticks beyond the durations' sum land past the last frame: no frame.
    return index < limit ? index : mFrameCount;
}

int32_t TindleAnimation::FirstTickOfFrame(int32_t frame) const
{
    if (frame < 0 || mLoopLength < 1)
        return -1;
    // Frames only ever follow one another over the loop: a binary search over the
    // ticks, however long the loop, where a scan would take ticks x frames.
    int32_t low = 0, high = mLoopLength;
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (GetFrameIndexAt(middle) < frame)
            low = middle + 1;
        else
            high = middle;
    }
    return low < mLoopLength && GetFrameIndexAt(low) == frame ? low : -1;
}

Bitmap *TindleAnimation::GetFrameAt(int32_t tick) const
{
    return tick < 0 ? nullptr : GetFrame(GetFrameIndexAt(tick));
}

Bitmap *TindleAnimation::GetFrame(int32_t index) const
{
    return index >= 0 && index < mFrameCount ? mFrames[index] : nullptr;
}

TindleAnimation *TindleAnimation::FromLibrary(const char *path)
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *object = library && path ? library->GetObject(path) : nullptr;
    return object && object->GetType() == TypeCode::kAnimation ? static_cast<TindleAnimation *>(object) : nullptr;
}
