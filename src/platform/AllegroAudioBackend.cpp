/*
 * Implements AudioBackend on Allegro. Boot installs audio and attaches a 44.1 kHz stereo float
 * mixer to a 16-bit voice. Each loaded sample or stream becomes a Channel in mChannels, keyed by a
 * handle counted up from 1. Samples get up to maxPlaybacks instances attached to the mixer;
 * streams are attached paused. Loads return 0 until Boot succeeds, because there is no mixer yet.
 * Shutdown destroys the channels, then the mixer and the voice, and runs both from the destructor
 * and from a failed Boot.
 */
#include "platform/AllegroAudioBackend.h"

#include "platform/AudioPlaybackSlots.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>

namespace
{
constexpr unsigned int kFrequency = 44100;
// Four buffers of 2048 frames: about 0.19 s decoded ahead of the mixer.
constexpr size_t kStreamBuffers = 4;
constexpr unsigned int kStreamFrames = 2048;
} // namespace

AllegroAudioBackend::~AllegroAudioBackend()
{
    Shutdown();
}

bool AllegroAudioBackend::Boot()
{
    // Nothing has been created yet on this path, so there is nothing to undo.
    if (!al_is_system_installed() || !al_install_audio())
        return false;
    mInstalledAudio = true;
    al_init_acodec_addon();
    mVoice = al_create_voice(kFrequency, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
    mMixer = al_create_mixer(kFrequency, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    // On any failure, Shutdown releases whatever part of the setup was made.
    if (mVoice && mMixer && al_attach_mixer_to_voice(mMixer, mVoice))
        return true;
    Shutdown();
    return false;
}

void AllegroAudioBackend::Shutdown()
{
    // Channels are destroyed before the mixer they are attached to.
    for (auto &[handle, channel] : mChannels)
        Destroy(channel);
    mChannels.clear();
    if (mMixer)
        al_destroy_mixer(mMixer);
    if (mVoice)
        al_destroy_voice(mVoice);
    // Nulling the pointers lets Shutdown run again harmlessly, as the destructor does after a
    // failed Boot.
    mMixer = nullptr;
    mVoice = nullptr;
    // Closing the device also lets file-writing drivers finish their output.
    if (mInstalledAudio)
        al_uninstall_audio();
    mInstalledAudio = false;
}

AudioHandle AllegroAudioBackend::LoadSample(const char *path, int32_t maxPlaybacks)
{
    if (!mMixer || !path)
        return 0;
    Channel channel;
    channel.sample = al_load_sample(path);
    if (!channel.sample)
        return 0;
    // A maxPlaybacks of zero or less creates no instances. If an instance cannot be made, the loop
    // stops and keeps the ones already made.
    for (int32_t i = 0; i < maxPlaybacks; i++)
    {
        ALLEGRO_SAMPLE_INSTANCE *instance = al_create_sample_instance(channel.sample);
        if (!instance)
            break;
        channel.instances.push_back(instance);
        // Allegro centres unpanned sounds 3 dB down; a channel at volume 1 must
        // sound as loud as its file.
        al_set_sample_instance_pan(instance, ALLEGRO_AUDIO_PAN_NONE);
        al_attach_sample_instance_to_mixer(instance, mMixer);
    }
    // A sample with no instance could never play, so it is freed and 0 is returned.
    if (channel.instances.empty())
    {
        Destroy(channel);
        return 0;
    }
    // The Channel is copied into the map, and the copy holds the raw pointers; the local copy is
    // dropped without Destroy.
    return Add(channel);
}

AudioHandle AllegroAudioBackend::LoadStream(const char *path)
{
    if (!mMixer || !path)
        return 0;
    Channel channel;
    channel.stream = al_load_audio_stream(path, kStreamBuffers, kStreamFrames);
    if (!channel.stream)
        return 0;
    // A loaded stream starts out playing; ours wait for Play.
    al_set_audio_stream_playing(channel.stream, false);
    al_set_audio_stream_pan(channel.stream, ALLEGRO_AUDIO_PAN_NONE);
    al_attach_audio_stream_to_mixer(channel.stream, mMixer);
    return Add(channel);
}

AudioHandle AllegroAudioBackend::Add(Channel channel)
{
    // Handles only go up, so a freed handle is never issued again.
    const AudioHandle handle = mNextHandle++;
    mChannels.emplace(handle, channel);
    return handle;
}

void AllegroAudioBackend::Free(AudioHandle handle)
{
    auto found = mChannels.find(handle);
    // An unknown handle is ignored.
    if (found == mChannels.end())
        return;
    Destroy(found->second);
    mChannels.erase(found);
}

void AllegroAudioBackend::Destroy(Channel &channel)
{
    for (ALLEGRO_SAMPLE_INSTANCE *instance : channel.instances)
        al_destroy_sample_instance(instance);
    channel.instances.clear();
    if (channel.sample)
        al_destroy_sample(channel.sample);
    if (channel.stream)
        al_destroy_audio_stream(channel.stream);
    // Nulled so a second Destroy of the same channel does nothing.
    channel.sample = nullptr;
    channel.stream = nullptr;
}

bool AllegroAudioBackend::Play(AudioHandle handle, float volume)
{
    Channel *channel = Find(handle);
    // An unknown handle plays nothing and reports false.
    if (!channel)
        return false;
    if (channel->stream)
    {
        // Stopping first drops what was decoded ahead; seeking rather than
        // rewinding, because a rewind goes to the loop start.
        al_set_audio_stream_playing(channel->stream, false);
        al_seek_audio_stream_secs(channel->stream, 0.0);
        al_set_audio_stream_gain(channel->stream, volume);
        return al_set_audio_stream_playing(channel->stream, true);
    }
    // One slot per instance, holding whether it is playing and how far along it is in seconds. The
    // index ChoosePlaybackSlot returns picks the instance to restart.
    std::vector<AudioPlaybackSlot> slots;
    for (ALLEGRO_SAMPLE_INSTANCE *instance : channel->instances)
    {
        // Frames divided by rate: 22050 frames at 44100 Hz is 0.5 s.
        const double position = static_cast<double>(al_get_sample_instance_position(instance)) /
                                al_get_sample_instance_frequency(instance);
        slots.push_back({al_get_sample_instance_playing(instance), position});
    }
    ALLEGRO_SAMPLE_INSTANCE *instance = channel->instances[ChoosePlaybackSlot(slots)];
    // Stopped and set back to frame 0 before the gain is set. The result reports whether the
    // restart succeeded.
    al_set_sample_instance_playing(instance, false);
    al_set_sample_instance_position(instance, 0);
    al_set_sample_instance_gain(instance, volume);
    return al_set_sample_instance_playing(instance, true);
}

void AllegroAudioBackend::SetVolume(AudioHandle handle, float volume)
{
    Channel *channel = Find(handle);
    if (!channel)
        return;
    // A channel holds either a stream or instances, so only one of these two branches does
    // anything.
    if (channel->stream)
        al_set_audio_stream_gain(channel->stream, volume);
    for (ALLEGRO_SAMPLE_INSTANCE *instance : channel->instances)
        al_set_sample_instance_gain(instance, volume);
}

void AllegroAudioBackend::Stop(AudioHandle handle)
{
    Channel *channel = Find(handle);
    // Samples ignore Stop; their playbacks run to the end.
    if (channel && channel->stream)
        al_set_audio_stream_playing(channel->stream, false);
}

bool AllegroAudioBackend::SetLoop(AudioHandle handle, double startSeconds, double endSeconds)
{
    Channel *channel = Find(handle);
    if (!channel || !channel->stream)
        return false;
    // If Allegro rejects the loop points, false is returned and the play mode stays as it was.
    if (!al_set_audio_stream_loop_secs(channel->stream, startSeconds, endSeconds))
        return false;
    // Allegro 5.2.8 reports failure here although the loop mode takes effect.
    al_set_audio_stream_playmode(channel->stream, ALLEGRO_PLAYMODE_LOOP);
    return true;
}

AllegroAudioBackend::Channel *AllegroAudioBackend::Find(AudioHandle handle)
{
    auto found = mChannels.find(handle);
    return found == mChannels.end() ? nullptr : &found->second;
}
