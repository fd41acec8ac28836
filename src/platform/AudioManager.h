#pragma once
// AudioManager: music, sound effects and speech, played by name.
//
// Scripts register every sound as music or as a sound effect, streamed or
// loaded whole. One music track is current; switching tracks fades the old one
// out over two seconds while the new one starts at once. Sound effects overlap
// (five playbacks per sample). One speech stream plays at a time. The channel
// volume of a package is its local volume x its global volume, the global one
// being the music or sound volume. Fades advance in Update, once per game tick.
//
// The block flags (command line, or a device that failed to open) silence
// everything, the music or the sound effects.
#include "core/NamedList.h"
#include "platform/AudioBackend.h"
#include "platform/AudioPackage.h"
#include "platform/AudioVolumeSlide.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioManager
{
public:
    static constexpr int32_t kSamplePlaybacks = 5;
    static constexpr int32_t kMusicSwitchFadeTicks = 120;

    // Opens the default audio device through Allegro, unless all audio is
    // blocked. A device that fails blocks all audio; the game goes on silent.
    AudioManager();
    // The same boot on a given backend (tests, tools).
    explicit AudioManager(std::unique_ptr<AudioBackend> backend);
    ~AudioManager();
    AudioManager(const AudioManager &) = delete;
    AudioManager &operator=(const AudioManager &) = delete;

    // The manager that script calls act on: the newest one alive (a manager
    // destroyed hands back to the one before it). Null when there is none.
    static AudioManager *Current();

    // Creates a package and loads the file into it (nothing is loaded while all
    // audio is blocked or for a null file name; the package is then silent).
    AudioPackage *CreatePackage(const char *file, bool asStream);
    // Takes ownership; the package becomes the last registered one.
    void RegisterMusic(const char *name, AudioPackage *package);
    void RegisterSound(const char *name, AudioPackage *package);
    // The script registration: kind "AsMusic" is music, anything else a sound;
    // loading "AsStream" streams, anything else loads a sample.
    void Register(const char *name, const char *kind, const char *loading, const char *file);

    // Null or "NULL" fades the current track out (it stays current). The
    // current track itself keeps playing; another one replaces it with a fade.
    void PlayMusic(const char *name);
    void FadeOutMusic(int32_t ticks);
    void StopAllMusic();
    void PlaySound(const char *name);
    // Stops a streamed sound; sampled sounds play out.
    void StopSound(const char *name);
    void StopAllSounds();
    // Replaces the speech stream; a null file only stops it.
    void PlaySpeech(const char *file);

    void SetLocalVolume(AudioPackage *package, float volume);
    void SetGlobalVolume(AudioPackage *package, float volume);
    // Streams only, once per package: plays on from start on reaching end.
    void ActivateLoop(AudioPackage *package, double startSeconds, double endSeconds);

    // One game tick: advances the running fades.
    void Update();

    AudioPackage *GetMusic(const char *name) const { return mMusic.Get(name); }
    AudioPackage *GetSound(const char *name) const { return mSounds.Get(name); }
    AudioPackage *GetCurrentMusic() const { return rCurrentMusic; }
    AudioPackage *GetSpeech() const { return mSpeech.get(); }
    AudioPackage *GetLastRegistered() const { return rLastRegistered; }

    float GetMusicVolume() const { return mMusicVolume; }
    float GetSoundVolume() const { return mSoundVolume; }
    // Clamped to 0..1; used from the next registration or play on.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

private:
    struct RunningSlide
    {
        AudioHandle handle;
        AudioVolumeSlide slide;
    };

    void Boot();
    void Play(AudioPackage &package);
    void ApplyVolume(AudioPackage &package);
    void StopStream(AudioPackage &package);
    void StartFadeOut(AudioPackage &package, int32_t ticks);
    void ForgetSlide(AudioHandle handle);
    RunningSlide *FindSlide(AudioHandle handle);

    // Declared first so it outlives every package that frees through it.
    std::unique_ptr<AudioBackend> mBackend;
    AudioManager *rPreviousCurrent;
    TypedNamedList<AudioPackage> mMusic{true};
    TypedNamedList<AudioPackage> mSounds{true};
    AudioPackage *rCurrentMusic = nullptr;
    std::unique_ptr<AudioPackage> mSpeech;
    AudioPackage *rLastRegistered = nullptr;
    std::vector<RunningSlide> mSlides;
    float mMusicVolume = 0.5f;
    float mSoundVolume = 0.65f;
};
