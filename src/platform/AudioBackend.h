#pragma once
// AudioBackend: what the audio manager needs from a sound library. Sounds are
// either samples (decoded whole, several playbacks at once) or streams (decoded
// while playing, one playback). Handles are never 0 and never reused.
#include <cstdint>

using AudioHandle = uint32_t;

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Opens the output device; false when there is none.
    virtual bool Boot() = 0;

    // 0 when the file cannot be read or decoded.
    virtual AudioHandle LoadSample(const char *path, int32_t maxPlaybacks) = 0;
    virtual AudioHandle LoadStream(const char *path) = 0;
    virtual void Free(AudioHandle handle) = 0;

    // A stream restarts from its beginning. A sample starts one more playback;
    // when all are busy, the one furthest along is restarted. False when
    // nothing could play.
    virtual bool Play(AudioHandle handle, float volume) = 0;
    // The gain of the stream, or of every playback of the sample.
    virtual void SetVolume(AudioHandle handle, float volume) = 0;
    // Streams only: stops; the next Play starts from the beginning again.
    virtual void Stop(AudioHandle handle) = 0;
    // Streams only: on reaching the end time, playing goes on from the start time.
    virtual bool SetLoop(AudioHandle handle, double startSeconds, double endSeconds) = 0;
};
