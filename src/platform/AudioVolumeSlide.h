#pragma once
// A linear volume change over a number of game ticks. The audio manager
// advances every running slide once per tick, so fades follow game time.
#include <cstdint>

class AudioVolumeSlide
{
public:
    AudioVolumeSlide(float from, float to, int32_t ticks);

    // One tick further; returns the volume for this tick.
    float Advance();
    float GetVolume() const;
    bool IsDone() const { return mElapsed >= mTicks; }

private:
    float mFrom;
    float mTo;
    int32_t mTicks;
    int32_t mElapsed = 0;
};
