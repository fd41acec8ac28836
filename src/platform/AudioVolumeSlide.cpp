/*
 * Steps a volume linearly from start to end, one tick per Advance.
 */
#include "platform/AudioVolumeSlide.h"

AudioVolumeSlide::AudioVolumeSlide(float from, float to, int32_t ticks)
    : mFrom(from), mTo(to), mTicks(ticks > 0 ? ticks : 0)
{
}

float AudioVolumeSlide::Advance()
{
    if (mElapsed < mTicks)
        mElapsed++;
    return GetVolume();
}

float AudioVolumeSlide::GetVolume() const
{
    if (IsDone())
        return mTo;
    // Example: 0.5 to 0 over 4 ticks gives 0.375, 0.25, 0.125, then 0; a slide of zero ticks is
    // done at once.
    return mFrom + (mTo - mFrom) * static_cast<float>(mElapsed) / static_cast<float>(mTicks);
}
