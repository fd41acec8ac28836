#pragma once
// TindleAnimation: a looping sequence of bitmaps with its timing, either a fixed
// number of ticks per frame or a duration per frame. It holds no playback state:
// every entity asks for the frame of its own tick counter, so one animation
// serves any number of entities.
#include "entities/RootObject.h"
#include "resources/ResourceRef.h"

#include <cstdint>
#include <vector>

class Bitmap;

class TindleAnimation : public RootObject, public Watchable
{
public:
    // A script may ask for at most this many frames: over a minute of animation
    // even at one tick a frame.
    static constexpr int32_t kMaxFrames = 4096;

    TindleAnimation() { mType = TypeCode::kAnimation; }

    // The animation registered at a DataLibrary path; null (after the library's
    // not-found report) when the path names nothing or something else.
    static TindleAnimation *FromLibrary(const char *path);

    // n <= 0 leaves no frames (the loop length stays).
    void SetFrameCount(int32_t count);
    void SetManualTiming(bool manual);
    // 0 counts as 1.
    void SetTicksPerFrame(float ticks);
    void SetFrame(int32_t index, Bitmap *bitmap);
    // Only while manual timing is on; the loop becomes the sum of all durations.
    void SetTimedFrame(int32_t index, Bitmap *bitmap, int32_t duration);

    int32_t GetFrameIndexAt(int32_t tick) const;
    // The first tick of the loop that shows the frame; -1 when none does.
    int32_t FirstTickOfFrame(int32_t frame) const;
    // Null for a negative tick or an index past the frames.
    Bitmap *GetFrameAt(int32_t tick) const;
    Bitmap *GetFrame(int32_t index) const;
    int32_t GetFrameCount() const { return mFrameCount; }
    int32_t GetLoopLength() const { return mLoopLength; }
    bool IsManualTiming() const { return mManualTiming; }

private:
    int32_t mFrameCount = 0;
    std::vector<ResourceRef<Bitmap>> mFrames; // the DataLibrary owns the bitmaps; a purged one reads null
    int32_t mLoopLength = 1;
    float mTicksPerFrame = 1.0f;
    bool mManualTiming = false;
    std::vector<int32_t> mDurations;
};
