/*
 * Wraps one backend sample or stream. Loading records the handle and its kind, volumes are clamped
 * as they are stored, and destruction stops a stream and frees the handle.
 */
#include "platform/AudioPackage.h"

#include "core/DebugLog.h"

#include <cmath>

// Example: 1.5 gives 1, -0.2 gives 0, and NaN gives 1 because fmin returns 1.
float ClampAudioVolume(float volume)
{
    // fmin and fmax drop a NaN argument.
    return std::fmax(0.0f, std::fmin(volume, 1.0f));
}

AudioPackage::AudioPackage(AudioBackend *backend) : rBackend(backend) {}

// Handle 0 means nothing was loaded, so there is nothing to free; a stream is stopped before its
// handle is freed.
AudioPackage::~AudioPackage()
{
    if (!mHandle)
        return;
    if (mIsStream)
        rBackend->Stop(mHandle);
    rBackend->Free(mHandle);
}

void AudioPackage::LoadSample(const char *path, int32_t maxPlaybacks)
{
    mHandle = rBackend->LoadSample(path, maxPlaybacks);
    if (!mHandle)
    {
        DebugForcePrint("AudioManager:  Error loading sample %s.\n", path);
        return;
    }
    mIsSample = true;
    DebugPrint("AudioManager:  Loaded %s to %u.\n", path, mHandle);
}

void AudioPackage::LoadStream(const char *path)
{
    mHandle = rBackend->LoadStream(path);
    if (!mHandle)
    {
        DebugForcePrint("AudioManager:  Error loading stream %s.\n", path);
        return;
    }
    mIsStream = true;
    DebugPrint("AudioManager:  Loaded %s to %u.\n", path, mHandle);
}

void AudioPackage::StoreLocalVolume(float volume)
{
    mLocalVolume = ClampAudioVolume(volume);
}

void AudioPackage::StoreGlobalVolume(float volume)
{
    mGlobalVolume = ClampAudioVolume(volume);
}
