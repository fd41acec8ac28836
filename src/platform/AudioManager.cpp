/*
 * Plays named music, sound effects and a single speech stream through an audio backend, with
 * scaled volumes and per-tick fades. Packages are created on the backend, registered by name into
 * owning lists, and played by name; the volume sent to the backend is each package's local volume
 * times its global volume. Fade-outs are kept as slides keyed by backend handle and advanced by
 * Update. Any play, volume set, stop or new fade on a handle first drops that handle's slide, so
 * only one change drives a handle at a time. The newest living manager is the global current one.
 */
#include "platform/AudioManager.h"

#include "platform/AllegroAudioBackend.h"
#include "platform/AudioBlockFlags.h"
#include "platform/SilentAudioBackend.h"

#include <cstdio>
#include <cstring>

namespace
{
// Newest manager alive; each manager remembers the previous value and restores it when destroyed
// while still current.
AudioManager *gCurrentAudioManager = nullptr;

// String equality that accepts null: a null text never matches.
bool IsText(const char *text, const char *expected)
{
    return text && std::strcmp(text, expected) == 0;
}
} // namespace

AudioManager::AudioManager() : AudioManager(std::make_unique<AllegroAudioBackend>()) {}

// The previous current manager is captured before this one takes its place, and Boot runs before
// the manager becomes current, so a failed boot has already swapped in the silent backend.
AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend)
    : mBackend(std::move(backend)), rPreviousCurrent(gCurrentAudioManager)
{
    Boot();
    gCurrentAudioManager = this;
}

// Streams are stopped before the lists free their packages. rCurrentMusic is cleared here because
// StopAllMusic returns early while music is blocked. The previous manager is restored only if this
// one is still current, so destroying an older manager leaves a newer one in place.
AudioManager::~AudioManager()
{
    StopAllMusic();
    StopAllSounds();
    rCurrentMusic = nullptr;
    rLastRegistered = nullptr;
    mMusic.Raw().Clear();
    mSounds.Raw().Clear();
    mSpeech.reset();
    mSlides.clear();
    if (gCurrentAudioManager == this)
        gCurrentAudioManager = rPreviousCurrent;
}

AudioManager *AudioManager::Current()
{
    return gCurrentAudioManager;
}

void AudioManager::Boot()
{
    // With all audio blocked the device is never opened.
    if (!gbBlockAllAudio && mBackend->Boot())
        return;
    // Reached when audio is blocked or the device failed to boot; only a failure is reported and
    // turns the block on, so later calls skip playback. This runs from the constructor before any
    // package exists, so every package points at the backend that stays.
    if (!gbBlockAllAudio)
    {
        std::fprintf(stderr, "AudioManager:  Error booting sound system!\n");
        gbBlockAllAudio = true;
    }
    // Nothing is ever loaded now; the silent backend only has to exist.
    mBackend = std::make_unique<SilentAudioBackend>();
}

// Returns a new package that the caller must hand to an owner, either the registry lists or
// mSpeech. While audio is blocked, or for a null file, it holds handle 0, which Play, ApplyVolume
// and StopStream ignore.
AudioPackage *AudioManager::CreatePackage(const char *file, bool asStream)
{
    auto *package = new AudioPackage(mBackend.get());
    if (gbBlockAllAudio || !file)
        return package;
    if (asStream)
        package->LoadStream(file);
    else
        package->LoadSample(file, kSamplePlaybacks);
    return package;
}

void AudioManager::RegisterMusic(const char *name, AudioPackage *package)
{
    rLastRegistered = mMusic.AddTail(name, package);
}

void AudioManager::RegisterSound(const char *name, AudioPackage *package)
{
    rLastRegistered = mSounds.AddTail(name, package);
}

void AudioManager::Register(const char *name, const char *kind, const char *loading, const char *file)
{
    // A null kind or loading text counts as a sound or a sample.
    const bool isMusic = IsText(kind, "AsMusic");
    // The global volume is a snapshot of the current music or sound volume; later changes reach
    // the package only when it is played.
    AudioPackage *package = CreatePackage(file, IsText(loading, "AsStream"));
    package->StoreGlobalVolume(isMusic ? mMusicVolume : mSoundVolume);
    if (isMusic)
        RegisterMusic(name, package);
    else
        RegisterSound(name, package);
}

// Example: with music volume 0.5, switching from track A to track B starts a 120-tick fade of A
// from 0.5, and B plays at once at 1 × 0.5.
void AudioManager::PlayMusic(const char *name)
{
    if (gbBlockMusic)
        return;
    if (!name || IsText(name, "NULL"))
    {
        FadeOutMusic(kMusicSwitchFadeTicks);
        return;
    }
    AudioPackage *package = mMusic.Get(name);
    // Asking again for the current track does nothing, so it is not restarted.
    if (package && package == rCurrentMusic)
        return;
    FadeOutMusic(kMusicSwitchFadeTicks);
    // An unknown name leaves no track current, so the faded one can be started again.
    rCurrentMusic = package;
    if (!package)
        return;
    package->StoreLocalVolume(1.0f);
    package->StoreGlobalVolume(mMusicVolume);
    Play(*package);
}

void AudioManager::FadeOutMusic(int32_t ticks)
{
    if (gbBlockMusic || !rCurrentMusic)
        return;
    StartFadeOut(*rCurrentMusic, ticks);
}

void AudioManager::StopAllMusic()
{
    if (gbBlockMusic)
        return;
    // Every registered music package is stopped, not only the current one; StopStream skips any
    // samples among them.
    for (int32_t i = 0; i < mMusic.GetCount(); i++)
        StopStream(*mMusic.At(i));
    rCurrentMusic = nullptr;
}

void AudioManager::PlaySound(const char *name)
{
    if (gbBlockSounds)
        return;
    // Only the global volume is refreshed, so a local volume set by a script is kept, unlike with
    // music.
    AudioPackage *package = mSounds.Get(name);
    if (!package)
        return;
    package->StoreGlobalVolume(mSoundVolume);
    Play(*package);
}

void AudioManager::StopSound(const char *name)
{
    if (gbBlockSounds)
        return;
    if (AudioPackage *package = mSounds.Get(name))
        StopStream(*package);
}

void AudioManager::StopAllSounds()
{
    if (gbBlockSounds)
        return;
    for (int32_t i = 0; i < mSounds.GetCount(); i++)
        StopStream(*mSounds.At(i));
}

void AudioManager::PlaySpeech(const char *file)
{
    // The old speech's slide is dropped before the package is destroyed. A slide is keyed by
    // handle and would otherwise keep setting the volume of a freed handle in Update.
    if (mSpeech)
        ForgetSlide(mSpeech->GetHandle());
    mSpeech.reset();
    if (!file)
        return;
    // Speech is always streamed; while all audio is blocked the package stays empty and Play skips
    // it.
    mSpeech.reset(CreatePackage(file, true));
    // Speech is neither music nor an effect; it follows the effects' volume.
    mSpeech->StoreGlobalVolume(mSoundVolume);
    Play(*mSpeech);
}

// Stores the volume, then pushes the new channel volume at once, which ends any fade on that
// handle.
void AudioManager::SetLocalVolume(AudioPackage *package, float volume)
{
    if (!package)
        return;
    package->StoreLocalVolume(volume);
    ApplyVolume(*package);
}

void AudioManager::SetGlobalVolume(AudioPackage *package, float volume)
{
    if (!package)
        return;
    package->StoreGlobalVolume(volume);
    ApplyVolume(*package);
}

void AudioManager::ActivateLoop(AudioPackage *package, double startSeconds, double endSeconds)
{
    // Null, sampled, empty or already looped packages are ignored. The first call wins because the
    // loop start is recorded only here.
    if (!package || !package->IsStream() || !package->GetHandle() || package->GetLoopStart())
        return;
    package->StoreLoopStart(startSeconds);
    mBackend->SetLoop(package->GetHandle(), startSeconds, endSeconds);
}

// Example: a fade from 0.5 to 0 over 120 ticks sends 0.25 after 60 calls and 0 on the 120th, and
// is then removed. Finished slides are erased only after all of them have sent their volume.
void AudioManager::Update()
{
    for (RunningSlide &running : mSlides)
        mBackend->SetVolume(running.handle, running.slide.Advance());
    std::erase_if(mSlides, [](const RunningSlide &running) { return running.slide.IsDone(); });
}

// Only stored: registered packages pick up the new value at their next play.
void AudioManager::SetMusicVolume(float volume)
{
    mMusicVolume = ClampAudioVolume(volume);
}

void AudioManager::SetSoundVolume(float volume)
{
    mSoundVolume = ClampAudioVolume(volume);
}

void AudioManager::Play(AudioPackage &package)
{
    if (gbBlockAllAudio || !package.GetHandle())
        return;
    // Setting the volume ends a fade, as a fresh start must be heard.
    ForgetSlide(package.GetHandle());
    mBackend->Play(package.GetHandle(), package.GetChannelVolume());
}

void AudioManager::ApplyVolume(AudioPackage &package)
{
    if (gbBlockAllAudio || !package.GetHandle())
        return;
    ForgetSlide(package.GetHandle());
    mBackend->SetVolume(package.GetHandle(), package.GetChannelVolume());
}

// Only streams can be stopped; sampled playbacks run to their end.
void AudioManager::StopStream(AudioPackage &package)
{
    if (!package.IsStream() || !package.GetHandle())
        return;
    ForgetSlide(package.GetHandle());
    mBackend->Stop(package.GetHandle());
}

void AudioManager::StartFadeOut(AudioPackage &package, int32_t ticks)
{
    const AudioHandle handle = package.GetHandle();
    if (gbBlockAllAudio || !handle)
        return;
    // A fade that starts during another one goes on from where that one is.
    const RunningSlide *running = FindSlide(handle);
    // Read before ForgetSlide, which erases the slide the pointer refers to. Example: a 120-tick
    // fade from 0.5 that is halfway through stands at 0.25, so the new fade starts at 0.25.
    const float from = running ? running->slide.GetVolume() : package.GetChannelVolume();
    ForgetSlide(handle);
    // A non-positive length silences the handle at once instead of adding a slide.
    if (ticks <= 0)
    {
        mBackend->SetVolume(handle, 0.0f);
        return;
    }
    mSlides.push_back({handle, AudioVolumeSlide(from, 0.0f, ticks)});
}

void AudioManager::ForgetSlide(AudioHandle handle)
{
    // Removes every slide on the handle; there is at most one, because each new slide is added
    // only after this runs.
    std::erase_if(mSlides, [handle](const RunningSlide &running) { return running.handle == handle; });
}

AudioManager::RunningSlide *AudioManager::FindSlide(AudioHandle handle)
{
    for (RunningSlide &running : mSlides)
        if (running.handle == handle)
            return &running;
    return nullptr;
}
