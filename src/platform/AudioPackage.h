#pragma once
// AudioPackage: one registered sound. It owns its sample or stream on the
// backend and frees it when destroyed. The audio manager decides when it plays
// and at what volume; the channel volume is always local x global.
#include "platform/AudioBackend.h"

#include <optional>

// Volumes are kept within 0..1; a NaN becomes 1 rather than reaching the mixer,
// where it would silence everything.
float ClampAudioVolume(float volume);

class AudioPackage
{
public:
    explicit AudioPackage(AudioBackend *backend);
    ~AudioPackage();
    AudioPackage(const AudioPackage &) = delete;
    AudioPackage &operator=(const AudioPackage &) = delete;

    // Each reports the result; a failure leaves the package silent (handle 0).
    void LoadSample(const char *path, int32_t maxPlaybacks);
    void LoadStream(const char *path);

    AudioHandle GetHandle() const { return mHandle; }
    bool IsSample() const { return mIsSample; }
    bool IsStream() const { return mIsStream; }

    float GetLocalVolume() const { return mLocalVolume; }
    float GetGlobalVolume() const { return mGlobalVolume; }
    // Both clamp and only store; the manager applies the channel volume.
    void StoreLocalVolume(float volume);
    void StoreGlobalVolume(float volume);
    float GetChannelVolume() const { return mLocalVolume * mGlobalVolume; }

    // Set once, by the first loop activation.
    const std::optional<double> &GetLoopStart() const { return mLoopStart; }
    void StoreLoopStart(double seconds) { mLoopStart = seconds; }

private:
    AudioBackend *rBackend;
    float mLocalVolume = 1.0f;
    float mGlobalVolume = 1.0f;
    AudioHandle mHandle = 0;
    bool mIsSample = false;
    bool mIsStream = false;
    std::optional<double> mLoopStart;
};
