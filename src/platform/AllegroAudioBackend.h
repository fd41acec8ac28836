#pragma once
// AllegroAudioBackend: the sound device through Allegro's audio and acodec
// addons. Everything plays into one 44.1 kHz stereo mixer. A sample keeps a
// fixed set of playback instances; a stream keeps its decoder thread.
#include "platform/AudioBackend.h"

#include <allegro5/allegro_audio.h>
#include <map>
#include <vector>

class AllegroAudioBackend : public AudioBackend
{
public:
    AllegroAudioBackend() = default;
    ~AllegroAudioBackend() override;
    AllegroAudioBackend(const AllegroAudioBackend &) = delete;
    AllegroAudioBackend &operator=(const AllegroAudioBackend &) = delete;

    // Needs the Allegro system installed. Fails fast without a sound server.
    bool Boot() override;
    AudioHandle LoadSample(const char *path, int32_t maxPlaybacks) override;
    AudioHandle LoadStream(const char *path) override;
    void Free(AudioHandle handle) override;
    bool Play(AudioHandle handle, float volume) override;
    void SetVolume(AudioHandle handle, float volume) override;
    void Stop(AudioHandle handle) override;
    bool SetLoop(AudioHandle handle, double startSeconds, double endSeconds) override;

private:
    struct Channel
    {
        ALLEGRO_SAMPLE *sample = nullptr;
        std::vector<ALLEGRO_SAMPLE_INSTANCE *> instances;
        ALLEGRO_AUDIO_STREAM *stream = nullptr;
    };

    AudioHandle Add(Channel channel);
    Channel *Find(AudioHandle handle);
    static void Destroy(Channel &channel);
    void Shutdown();

    bool mInstalledAudio = false;
    ALLEGRO_VOICE *mVoice = nullptr;
    ALLEGRO_MIXER *mMixer = nullptr;
    AudioHandle mNextHandle = 1;
    std::map<AudioHandle, Channel> mChannels;
};
