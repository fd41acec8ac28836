/*
 * Emulates an audio backend without sound. A load only checks that the file opens, then records a
 * channel with a fixed number of playback slots under a fresh handle. Play picks a slot with
 * ChoosePlaybackSlot and restarts it at zero. Stop and SetLoop act on streams only. AdvanceSeconds
 * moves every playing slot forward and wraps it inside its stream's loop.
 */
#include "platform/SilentAudioBackend.h"

#include <cstdio>

AudioHandle SilentAudioBackend::LoadSample(const char *path, int32_t maxPlaybacks)
{
    // A limit of zero or below still gets one playback slot, so Play always has a slot to index.
    return Load(path, false, maxPlaybacks > 0 ? maxPlaybacks : 1);
}

AudioHandle SilentAudioBackend::LoadStream(const char *path)
{
    return Load(path, true, 1);
}

AudioHandle SilentAudioBackend::Load(const char *path, bool isStream, int32_t playbacks)
{
    FILE *file = path ? std::fopen(path, "rb") : nullptr;
    // Handle 0 signals failure; handles start at 1 and only increase, so a freed handle is never
    // handed out again.
    if (!file)
        return 0;
    std::fclose(file);
    SilentChannel channel;
    channel.isStream = isStream;
    channel.path = path;
    channel.playbacks.resize(static_cast<size_t>(playbacks));
    const AudioHandle handle = mNextHandle++;
    mChannels.emplace(handle, std::move(channel));
    return handle;
}

void SilentAudioBackend::Free(AudioHandle handle)
{
    mChannels.erase(handle);
}

bool SilentAudioBackend::Play(AudioHandle handle, float volume)
{
    SilentChannel *channel = FindMutable(handle);
    if (!channel)
        return false;
    std::vector<AudioPlaybackSlot> slots;
    for (const SilentPlayback &playback : channel->playbacks)
        slots.push_back(playback.slot);
    // The chooser works on plain slot states, so they are copied out and the index it returns is
    // applied back to the channel's own playbacks.
    SilentPlayback &chosen = channel->playbacks[ChoosePlaybackSlot(slots)];
    chosen.slot = {true, 0.0};
    chosen.volume = volume;
    channel->starts++;
    return true;
}

void SilentAudioBackend::SetVolume(AudioHandle handle, float volume)
{
    if (SilentChannel *channel = FindMutable(handle))
        for (SilentPlayback &playback : channel->playbacks)
            playback.volume = volume;
}

void SilentAudioBackend::Stop(AudioHandle handle)
{
    SilentChannel *channel = FindMutable(handle);
    if (channel && channel->isStream)
        channel->playbacks[0].slot = {false, 0.0};
}

bool SilentAudioBackend::SetLoop(AudioHandle handle, double startSeconds, double endSeconds)
{
    SilentChannel *channel = FindMutable(handle);
    if (!channel || !channel->isStream || startSeconds >= endSeconds)
        return false;
    channel->loopStart = startSeconds;
    channel->loopEnd = endSeconds;
    return true;
}

void SilentAudioBackend::AdvanceSeconds(double seconds)
{
    for (auto &[handle, channel] : mChannels)
    {
        for (SilentPlayback &playback : channel.playbacks)
        {
            if (!playback.slot.playing)
                continue;
            playback.slot.position += seconds;
            if (!channel.loopEnd)
                continue;
            const double length = *channel.loopEnd - *channel.loopStart;
            // Wraps by whole loop lengths; with a loop from 2 to 5 seconds, a position of 11 steps
            // back to 8, then 5, then 2.
            while (playback.slot.position >= *channel.loopEnd)
                playback.slot.position -= length;
        }
    }
}

const SilentChannel *SilentAudioBackend::Find(AudioHandle handle) const
{
    auto found = mChannels.find(handle);
    return found == mChannels.end() ? nullptr : &found->second;
}

SilentChannel *SilentAudioBackend::FindMutable(AudioHandle handle)
{
    auto found = mChannels.find(handle);
    return found == mChannels.end() ? nullptr : &found->second;
}
