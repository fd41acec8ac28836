/*
 * Gives audio tests a manager on the silent backend with scoped helpers. ScopedAudioBlocks sets
 * and restores the block switches, and AudioFiles writes small files into a temporary directory of
 * its own. AudioTest ties them together, adding lookups from packages to backend channels and a
 * Ticks loop that moves the manager and the device clock together.
 */
#pragma once
// An audio manager on the silent backend, with sound files on disk to register
// and the block switches restored after every test.
#include "platform/AudioBlockFlags.h"
#include "platform/AudioManager.h"
#include "platform/SilentAudioBackend.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

// Sets the three block switches for the scope.
class ScopedAudioBlocks
{
public:
    // Old values are read before being overwritten and put back by the destructor, so nested
    // scopes unwind in order.
    ScopedAudioBlocks(bool all, bool music, bool sounds)
        : mSaved{gbBlockAllAudio, gbBlockMusic, gbBlockSounds}
    {
        gbBlockAllAudio = all;
        gbBlockMusic = music;
        gbBlockSounds = sounds;
    }
    ~ScopedAudioBlocks()
    {
        gbBlockAllAudio = mSaved[0];
        gbBlockMusic = mSaved[1];
        gbBlockSounds = mSaved[2];
    }
    ScopedAudioBlocks(const ScopedAudioBlocks &) = delete;
    ScopedAudioBlocks &operator=(const ScopedAudioBlocks &) = delete;

private:
    // Held in the order all, music, sounds.
    bool mSaved[3];
};

// Files the silent backend accepts: it only checks that they open.
class AudioFiles
{
public:
    AudioFiles()
    {
        // The process id and object address keep the directories of separate fixtures apart.
        mDirectory = std::filesystem::temp_directory_path() /
                     ("zx-audio-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(mDirectory);
        for (const char *name : {"a.ogg", "b.ogg", "c.ogg", "shot.wav", "hum.ogg", "line1.ogg", "line2.ogg"})
            std::ofstream(mDirectory / name) << "RIFF";
    }
    ~AudioFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mDirectory, ignored);
    }
    AudioFiles(const AudioFiles &) = delete;
    AudioFiles &operator=(const AudioFiles &) = delete;

    std::string Path(const char *name) const { return (mDirectory / name).string(); }
    // Never written, so registering it fails to load.
    std::string Missing() const { return (mDirectory / "missing.ogg").string(); }

private:
    std::filesystem::path mDirectory;
};

class AudioTest : public testing::Test
{
protected:
    // mBlocks is declared first, so the switches are cleared before the manager is built and
    // restored only after it is destroyed.
    AudioTest() : mBlocks(false, false, false)
    {
        auto device = std::make_unique<SilentAudioBackend>();
        // The manager owns the backend; this view stays valid only while mAudio lives.
        mDevice = device.get();
        mAudio = std::make_unique<AudioManager>(std::move(device));
    }

    AudioManager &Audio() { return *mAudio; }

    void RegisterMusic(const char *name, const char *file, const char *loading = "AsStream")
    {
        mAudio->Register(name, "AsMusic", loading, mFiles.Path(file).c_str());
    }
    void RegisterSound(const char *name, const char *file, const char *loading = "AsSample")
    {
        mAudio->Register(name, "AsSound", loading, mFiles.Path(file).c_str());
    }

    const SilentChannel &Channel(const AudioPackage *package)
    {
        const SilentChannel *channel = package ? mDevice->Find(package->GetHandle()) : nullptr;
        // Throws rather than returning a dangling reference, so a null package or an unknown
        // handle fails the test.
        if (!channel)
            throw std::runtime_error("no channel behind that package");
        return *channel;
    }
    const SilentChannel &MusicChannel(const char *name) { return Channel(mAudio->GetMusic(name)); }
    const SilentChannel &SoundChannel(const char *name) { return Channel(mAudio->GetSound(name)); }

    // The first playback: a stream's only one.
    const SilentPlayback &Stream(const SilentChannel &channel) { return channel.playbacks.at(0); }

    // Runs game ticks, with the device's clock following.
    void Ticks(int count)
    {
        for (int i = 0; i < count; i++)
        {
            // Update runs before the clock moves, so each tick counts one fade step and 1/60 s of
            // playback.
            mAudio->Update();
            mDevice->AdvanceSeconds(1.0 / 60.0);
        }
    }

    ScopedAudioBlocks mBlocks;
    AudioFiles mFiles;
    SilentAudioBackend *mDevice = nullptr;
    std::unique_ptr<AudioManager> mAudio;
};
