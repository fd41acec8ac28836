#pragma once
// SilentAudioBackend: plays into nothing. The audio manager falls back to it
// when the device is missing or all audio is blocked. It keeps the state a real
// device would have (which playbacks run, where they are, at what volume,
// where streams loop), so tests can watch the manager's decisions; time only
// passes when a test advances it.
#include "platform/AudioBackend.h"
#include "platform/AudioPlaybackSlots.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct SilentPlayback
{
    AudioPlaybackSlot slot;
    float volume = 1.0f;
};

struct SilentChannel
{
    bool isStream = false;
    std::string path;
    std::vector<SilentPlayback> playbacks; // one for a stream
    int32_t starts = 0;                    // plays that started or restarted a playback
    std::optional<double> loopStart, loopEnd;
};

class SilentAudioBackend : public AudioBackend
{
public:
    explicit SilentAudioBackend(bool deviceOpens = true) : mDeviceOpens(deviceOpens) {}

    bool Boot() override { return mDeviceOpens; }
    // Any file that can be opened "loads".
    AudioHandle LoadSample(const char *path, int32_t maxPlaybacks) override;
    AudioHandle LoadStream(const char *path) override;
    void Free(AudioHandle handle) override;
    bool Play(AudioHandle handle, float volume) override;
    void SetVolume(AudioHandle handle, float volume) override;
    void Stop(AudioHandle handle) override;
    bool SetLoop(AudioHandle handle, double startSeconds, double endSeconds) override;

    // Moves every running playback on; looping streams jump back at their end.
    void AdvanceSeconds(double seconds);
    // Null for an unknown or freed handle.
    const SilentChannel *Find(AudioHandle handle) const;
    int32_t GetLoadedCount() const { return static_cast<int32_t>(mChannels.size()); }

private:
    AudioHandle Load(const char *path, bool isStream, int32_t playbacks);
    SilentChannel *FindMutable(AudioHandle handle);

    bool mDeviceOpens;
    AudioHandle mNextHandle = 1;
    std::map<AudioHandle, SilentChannel> mChannels;
};
