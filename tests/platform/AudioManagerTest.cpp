/*
 * Exercises the audio manager over the silent backend through the AudioTest fixture: registration,
 * music switching and fading, sample playback slots, stream stops, volume arithmetic and clamping,
 * stream loops, speech, and the block switches with device boot. Each fixture test registers files
 * from the fixture's temporary directory and drives the manager with calls such as PlayMusic and
 * PlaySound. It advances time with Ticks, then reads the backend's channel records (starts,
 * playback positions and volumes) to see what the manager asked the device to do. Tests that need
 * a fresh manager or their own block switches build an AudioManager locally on a separate backend.
 */
#include "AudioTestSupport.h"

#include "platform/AudioPlaybackSlots.h"
#include "support/TestGlobals.h"

#include <cmath>
#include <gmock/gmock.h>

namespace
{
// Starting music and sound volumes that a fresh manager gives packages; a channel's volume is a
// package's local volume times this global one.
constexpr float kMusicVolume = 0.5f;
constexpr float kSoundVolume = 0.65f;

// --- Registration -----------------------------------------------------------

TEST_F(AudioTest, RegisteredSoundsKeepTheirKindLoadingAndStartingVolume)
{
    // The third argument picks loading: "AsStream" gives a stream, and any other text gives a
    // sample, as "AnythingElse" shows.
    RegisterMusic("Theme", "a.ogg", "AsStream");
    RegisterMusic("Jingle", "b.ogg", "AsSample");
    RegisterSound("Hum", "hum.ogg", "AsStream");
    RegisterSound("Shot", "shot.wav", "AnythingElse");

    struct Expected
    {
        AudioPackage *package;
        bool stream;
        float globalVolume;
    };
    for (const Expected &e : {Expected{Audio().GetMusic("Theme"), true, kMusicVolume},
                              Expected{Audio().GetMusic("Jingle"), false, kMusicVolume},
                              Expected{Audio().GetSound("Hum"), true, kSoundVolume},
                              Expected{Audio().GetSound("Shot"), false, kSoundVolume}})
    {
        ASSERT_NE(e.package, nullptr);
        EXPECT_EQ(e.package->IsStream(), e.stream);
        EXPECT_EQ(e.package->IsSample(), !e.stream);
        // Every package starts at local volume 1, so the device volume at registration equals the
        // global volume of its kind.
        EXPECT_EQ(e.package->GetLocalVolume(), 1.0f);
        EXPECT_EQ(e.package->GetGlobalVolume(), e.globalVolume);
        EXPECT_EQ(Channel(e.package).isStream, e.stream);
        EXPECT_FALSE(Channel(e.package).playbacks[0].slot.playing);
    }
    EXPECT_EQ(Audio().GetSound("Theme"), nullptr) << "music and sounds are separate lists";
    EXPECT_EQ(Audio().GetLastRegistered(), Audio().GetSound("Shot"));
    // A sample channel gets kSamplePlaybacks playback slots, so the same sample can sound several
    // times at once.
    EXPECT_EQ(SoundChannel("Shot").playbacks.size(), static_cast<size_t>(AudioManager::kSamplePlaybacks));
}

TEST_F(AudioTest, AFileThatCannotLoadIsReportedAndLeavesASilentRegisteredSound)
{
    struct Case
    {
        const char *loading;
        const char *message;
    };
    for (const Case &c : {Case{"AsSample", "AudioManager:  Error loading sample "},
                          Case{"AsStream", "AudioManager:  Error loading stream "}})
    {
        // The loading text doubles as the sound's name, so the two cases register two distinct
        // sounds.
        const std::string err = CaptureStderrOf(
            [&] { Audio().Register(c.loading, "AsSound", c.loading, mFiles.Missing().c_str()); });
        EXPECT_EQ(err, c.message + mFiles.Missing() + ".\n");
        AudioPackage *package = Audio().GetSound(c.loading);
        ASSERT_NE(package, nullptr);
        // A failed load still registers the package, with handle 0, and makes it the last
        // registered, so later package calls still find it.
        EXPECT_EQ(package->GetHandle(), 0u);
        EXPECT_EQ(Audio().GetLastRegistered(), package);
        Audio().PlaySound(c.loading); // plays nothing, and does not fail
    }
    // Neither failed file left a loaded channel on the device.
    EXPECT_EQ(mDevice->GetLoadedCount(), 0);
}

TEST_F(AudioTest, ANullFileRegistersASilentSoundWithoutComplaint)
{
    const std::string err = CaptureStderrOf([&] { Audio().Register("Quiet", "AsSound", "AsSample", nullptr); });
    // A null file registers silence without an error line, unlike a missing file.
    EXPECT_EQ(err, "");
    ASSERT_NE(Audio().GetSound("Quiet"), nullptr);
    EXPECT_EQ(Audio().GetSound("Quiet")->GetHandle(), 0u);
}

// --- Music ------------------------------------------------------------------

TEST_F(AudioTest, PlayingTheCurrentTrackAgainDoesNotRestartIt)
{
    RegisterMusic("Theme", "a.ogg");
    Audio().PlayMusic("Theme");
    Ticks(90);
    Audio().PlayMusic("Theme");
    Ticks(30);

    const SilentChannel &theme = MusicChannel("Theme");
    EXPECT_EQ(theme.starts, 1);
    // 90 + 30 ticks at 1/60 s each is 2.0 s; had the second PlayMusic restarted the track, the
    // position would be 0.5.
    EXPECT_NEAR(Stream(theme).slot.position, 2.0, 1e-9);
    EXPECT_EQ(Stream(theme).volume, kMusicVolume);
    EXPECT_EQ(Audio().GetCurrentMusic(), Audio().GetMusic("Theme"));
}

TEST_F(AudioTest, SwitchingTracksFadesTheOldOneOverTwoSecondsWhileTheNewOneStartsAtOnce)
{
    RegisterMusic("Old", "a.ogg");
    RegisterMusic("New", "b.ogg");
    Audio().PlayMusic("Old");
    Ticks(10);
    Audio().PlayMusic("New");

    const SilentChannel &oldTrack = MusicChannel("Old");
    const SilentChannel &newTrack = MusicChannel("New");
    EXPECT_EQ(Audio().GetCurrentMusic(), Audio().GetMusic("New"));
    EXPECT_TRUE(Stream(newTrack).slot.playing);
    EXPECT_EQ(Stream(newTrack).volume, kMusicVolume);
    EXPECT_EQ(Audio().GetMusic("New")->GetLocalVolume(), 1.0f);

    // Linear from the old track's volume down to 0 over 120 ticks.
    struct Step
    {
        int ticks;
        float volume;
    };
    // The steps add up: after 30 ticks 0.5 × 90/120 = 0.375, after 60 ticks 0.25, after 119 ticks
    // 0.5/120, and at 120 ticks exactly 0.
    for (const Step &step : {Step{30, 0.375f}, Step{30, 0.25f}, Step{59, 0.5f / 120.0f}, Step{1, 0.0f}})
    {
        Ticks(step.ticks);
        EXPECT_NEAR(Stream(oldTrack).volume, step.volume, 1e-6);
    }
    // Further ticks leave the old track at 0 rather than pushing it below.
    Ticks(60);
    EXPECT_EQ(Stream(oldTrack).volume, 0.0f);
    EXPECT_TRUE(Stream(oldTrack).slot.playing) << "a faded track keeps running, silent";
    EXPECT_EQ(Stream(newTrack).volume, kMusicVolume) << "the new track is never faded";
}

TEST_F(AudioTest, NullFadesTheTrackButKeepsItCurrentSoPlayingItAgainStaysSilent)
{
    // The text "NULL" and a null pointer take the same path; each case builds its own manager and
    // backend so the second case sees no state from the first.
    for (const char *stop : {"NULL", static_cast<const char *>(nullptr)})
    {
        auto device = std::make_unique<SilentAudioBackend>();
        SilentAudioBackend *view = device.get();
        AudioManager audio(std::move(device));
        audio.Register("Theme", "AsMusic", "AsStream", mFiles.Path("a.ogg").c_str());
        AudioPackage *theme = audio.GetMusic("Theme");
        // The reference stays valid across plays because the package keeps one handle on the
        // device.
        const SilentChannel &channel = *view->Find(theme->GetHandle());

        audio.PlayMusic("Theme");
        audio.PlayMusic(stop);
        // Unlike an unknown name, NULL leaves the fading track current.
        EXPECT_EQ(audio.GetCurrentMusic(), theme);
        for (int i = 0; i < 120; i++)
            audio.Update();
        EXPECT_EQ(channel.playbacks[0].volume, 0.0f);

        // Because the track is still current, this call counts as playing it again, so it neither
        // restarts it nor lifts its volume.
        audio.PlayMusic("Theme");
        audio.Update();
        EXPECT_EQ(channel.starts, 1);
        EXPECT_EQ(channel.playbacks[0].volume, 0.0f);
        EXPECT_TRUE(channel.playbacks[0].slot.playing);
    }
}

TEST_F(AudioTest, ReturningToATrackWhileItFadesStartsItAfreshAndEndsItsFade)
{
    RegisterMusic("A", "a.ogg");
    RegisterMusic("B", "b.ogg");
    Audio().PlayMusic("A");
    Audio().PlayMusic("B");
    Ticks(40);
    // Going back to A, which B's start was fading, restarts A from 0 and cancels its fade, while B
    // now fades instead.
    Audio().PlayMusic("A");
    Ticks(120);

    EXPECT_EQ(MusicChannel("A").starts, 2);
    EXPECT_EQ(Stream(MusicChannel("A")).volume, kMusicVolume);
    // A restarted 120 ticks ago, so 2.0 s; B has finished its 120-tick fade to 0.
    EXPECT_NEAR(Stream(MusicChannel("A")).slot.position, 2.0, 1e-9);
    EXPECT_EQ(Stream(MusicChannel("B")).volume, 0.0f);
}

TEST_F(AudioTest, AFadeStartedDuringAFadeGoesOnFromWhereItIs)
{
    RegisterMusic("Theme", "a.ogg");
    Audio().PlayMusic("Theme");
    Audio().FadeOutMusic(100);
    Ticks(50); // halfway: 0.25
    // The new fade starts from the current 0.25 rather than from full volume, so 5 of its 10 ticks
    // give 0.125.
    Audio().FadeOutMusic(10);
    Ticks(5);
    EXPECT_NEAR(Stream(MusicChannel("Theme")).volume, 0.125f, 1e-6);
    // A zero-tick fade sets the volume to 0 at once, with no Update needed.
    Audio().FadeOutMusic(0);
    EXPECT_EQ(Stream(MusicChannel("Theme")).volume, 0.0f);
}

TEST_F(AudioTest, AnUnknownTrackFadesTheCurrentOneAndLeavesNoneCurrent)
{
    RegisterMusic("Theme", "a.ogg");
    Audio().PlayMusic("Theme");
    // An unknown name still fades Theme but clears the current track, which is why Theme can be
    // started again below.
    Audio().PlayMusic("NoSuchTrack");
    EXPECT_EQ(Audio().GetCurrentMusic(), nullptr);
    Ticks(120);
    EXPECT_EQ(Stream(MusicChannel("Theme")).volume, 0.0f);

    Audio().PlayMusic("Theme");
    EXPECT_EQ(MusicChannel("Theme").starts, 2) << "the faded track can be started again";
    EXPECT_EQ(Stream(MusicChannel("Theme")).volume, kMusicVolume);
}

TEST_F(AudioTest, StoppingMusicStopsEveryStreamedTrackAndForgetsTheCurrentOne)
{
    RegisterMusic("A", "a.ogg");
    RegisterMusic("B", "b.ogg");
    RegisterMusic("Jingle", "c.ogg", "AsSample");
    Audio().PlayMusic("A");
    Audio().PlayMusic("B");
    Audio().PlayMusic("Jingle");
    // A, fading since B started, and B are both streams and stop; Jingle is a sample.
    Audio().StopAllMusic();

    EXPECT_EQ(Audio().GetCurrentMusic(), nullptr);
    EXPECT_FALSE(Stream(MusicChannel("A")).slot.playing);
    EXPECT_FALSE(Stream(MusicChannel("B")).slot.playing);
    EXPECT_TRUE(MusicChannel("Jingle").playbacks[0].slot.playing) << "samples are never stopped";
    Ticks(120);
    EXPECT_EQ(Stream(MusicChannel("A")).volume, kMusicVolume) << "a stopped track's fade is dropped";

    Audio().PlayMusic("B");
    EXPECT_EQ(MusicChannel("B").starts, 2);
    // B is no longer current after the stop, so playing it again restarts it from position 0.
    EXPECT_EQ(Stream(MusicChannel("B")).slot.position, 0.0);
}

// --- Sound effects ----------------------------------------------------------

TEST_F(AudioTest, ASixthPlaybackOfASampleReplacesTheOneFurthestAlong)
{
    RegisterSound("Shot", "shot.wav");
    // Five plays 6 ticks (0.1 s) apart leave the first playback furthest along at 0.5 s and the
    // fifth at 0.1 s.
    for (int i = 0; i < 5; i++)
    {
        Audio().PlaySound("Shot");
        Ticks(6);
    }
    const SilentChannel &shot = SoundChannel("Shot");
    std::vector<double> before;
    for (const SilentPlayback &playback : shot.playbacks)
    {
        EXPECT_TRUE(playback.slot.playing);
        before.push_back(playback.slot.position);
    }
    // With every slot playing, the sixth play restarts the slot with the greatest position and
    // leaves the others where they were.
    Audio().PlaySound("Shot");

    EXPECT_EQ(shot.starts, 6);
    EXPECT_EQ(shot.playbacks[0].slot.position, 0.0) << "the first playback was furthest along";
    for (size_t i = 1; i < shot.playbacks.size(); i++)
        EXPECT_EQ(shot.playbacks[i].slot.position, before[i]);

    // One tick puts slot 0 at 1/60 s while slot 1 is near 0.4 s, so slot 1 becomes the one to
    // replace.
    Ticks(1);
    Audio().PlaySound("Shot"); // now the second one is furthest along
    EXPECT_EQ(shot.playbacks[1].slot.position, 0.0);
    EXPECT_GT(shot.playbacks[0].slot.position, 0.0);
}

TEST(AudioPlaybackSlots, AFreePlaybackIsTakenBeforeTheOneFurthestAlong)
{
    struct Case
    {
        std::vector<AudioPlaybackSlot> slots;
        size_t chosen;
    };
    // Each slot is {playing, position}: a free slot wins over playing ones; with all playing, the
    // greatest position, 0.9 at index 1, wins; a tie at 0.9 picks the lower index 0; all free
    // picks index 0.
    const Case cases[] = {
        {{{true, 0.4}, {false, 0.9}, {true, 0.8}}, 1},
        {{{true, 0.4}, {true, 0.9}, {true, 0.8}}, 1},
        {{{true, 0.9}, {true, 0.9}, {true, 0.1}}, 0},
        {{{false, 0.0}, {false, 0.0}}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChoosePlaybackSlot(c.slots), c.chosen);
}

TEST_F(AudioTest, SoundsPlayOverlappingAndAnUnknownNameDoesNothing)
{
    RegisterSound("Shot", "shot.wav");
    Audio().PlaySound("Shot");
    Ticks(3);
    Audio().PlaySound("Shot");
    // Unknown and null names are ignored without touching the Shot channel.
    Audio().PlaySound("NoSuchSound");
    Audio().PlaySound(nullptr);
    const SilentChannel &shot = SoundChannel("Shot");
    EXPECT_TRUE(shot.playbacks[0].slot.playing);
    EXPECT_TRUE(shot.playbacks[1].slot.playing);
    // The two plays 3 ticks apart use slots 0 and 1, so the earlier playback keeps sounding.
    EXPECT_FALSE(shot.playbacks[2].slot.playing);
}

TEST_F(AudioTest, StoppingASoundStopsOnlyAStream)
{
    RegisterSound("Hum", "hum.ogg", "AsStream");
    RegisterSound("Shot", "shot.wav", "AsSample");
    Audio().PlaySound("Hum");
    Audio().PlaySound("Shot");
    // StopSound on a sample has no effect; only the streamed Hum stops.
    Audio().StopSound("Hum");
    Audio().StopSound("Shot");
    EXPECT_FALSE(Stream(SoundChannel("Hum")).slot.playing);
    EXPECT_TRUE(SoundChannel("Shot").playbacks[0].slot.playing);

    Audio().PlaySound("Hum");
    // StopAllSounds also stops a stream that was started again.
    Audio().StopAllSounds();
    EXPECT_FALSE(Stream(SoundChannel("Hum")).slot.playing);
}

// --- Volumes ----------------------------------------------------------------

TEST_F(AudioTest, TheChannelVolumeIsLocalTimesGlobal)
{
    RegisterSound("Shot", "shot.wav");
    AudioPackage *shot = Audio().GetSound("Shot");
    Audio().PlaySound("Shot");
    EXPECT_FLOAT_EQ(SoundChannel("Shot").playbacks[0].volume, kSoundVolume);

    // Setting the local volume changes the already playing channel right away.
    Audio().SetLocalVolume(shot, 0.5f);
    EXPECT_FLOAT_EQ(SoundChannel("Shot").playbacks[0].volume, 0.5f * kSoundVolume);
    // The global volume is applied to the playing channel too: 0.5 × 0.2 = 0.1.
    Audio().SetGlobalVolume(shot, 0.2f);
    EXPECT_FLOAT_EQ(SoundChannel("Shot").playbacks[0].volume, 0.5f * 0.2f);

    // Playing takes the sound volume current at that moment.
    Audio().SetSoundVolume(0.8f);
    // PlaySound overwrites the package's global volume with the current sound volume, replacing
    // the 0.2 set above, so the new playback gets 0.5 × 0.8 = 0.4.
    Audio().PlaySound("Shot");
    EXPECT_FLOAT_EQ(shot->GetGlobalVolume(), 0.8f);
    EXPECT_FLOAT_EQ(SoundChannel("Shot").playbacks[1].volume, 0.5f * 0.8f);
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroAndOne)
{
    RegisterSound("Shot", "shot.wav");
    AudioPackage *shot = Audio().GetSound("Shot");
    struct Case
    {
        float given;
        float stored;
    };
    // Values outside 0..1 are clamped to the nearest bound, values inside are kept, and NaN is
    // stored as 1.
    for (const Case &c : {Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}, Case{0.3f, 0.3f}, Case{NAN, 1.0f}})
    {
        Audio().SetLocalVolume(shot, c.given);
        EXPECT_EQ(shot->GetLocalVolume(), c.stored) << c.given;
        Audio().SetGlobalVolume(shot, c.given);
        EXPECT_EQ(shot->GetGlobalVolume(), c.stored) << c.given;
        Audio().SetMusicVolume(c.given);
        EXPECT_EQ(Audio().GetMusicVolume(), c.stored) << c.given;
        Audio().SetSoundVolume(c.given);
        EXPECT_EQ(Audio().GetSoundVolume(), c.stored) << c.given;
    }
}

TEST_F(AudioTest, PlayingMusicResetsItsLocalVolumeAndTakesTheMusicVolume)
{
    RegisterMusic("Theme", "a.ogg");
    AudioPackage *theme = Audio().GetMusic("Theme");
    // The local 0.25 set before playing does not survive PlayMusic, which resets it to 1 and takes
    // the music volume, giving 0.9.
    Audio().SetLocalVolume(theme, 0.25f);
    Audio().SetMusicVolume(0.9f);
    Audio().PlayMusic("Theme");
    EXPECT_EQ(theme->GetLocalVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Stream(MusicChannel("Theme")).volume, 0.9f);
}

// --- Loops ------------------------------------------------------------------

TEST_F(AudioTest, OnlyAStreamLoopsAndOnlyItsFirstLoopCounts)
{
    RegisterMusic("Theme", "a.ogg");
    RegisterSound("Shot", "shot.wav");
    // A missing file gives a stream package with handle 0, used below to show a loop on an
    // unloaded package is ignored.
    Audio().Register("Silent", "AsMusic", "AsStream", mFiles.Missing().c_str());

    Audio().ActivateLoop(Audio().GetMusic("Theme"), 1.5, 4.0);
    // A second loop on the same stream is ignored, so the 1.5 to 4.0 loop stays.
    Audio().ActivateLoop(Audio().GetMusic("Theme"), 0.0, 9.0);
    // Loops on a sample or on an unloaded package leave them with no loop.
    Audio().ActivateLoop(Audio().GetSound("Shot"), 0.5, 1.0);
    Audio().ActivateLoop(Audio().GetMusic("Silent"), 0.5, 1.0);

    EXPECT_EQ(Audio().GetMusic("Theme")->GetLoopStart(), 1.5);
    EXPECT_EQ(MusicChannel("Theme").loopStart, 1.5);
    EXPECT_EQ(MusicChannel("Theme").loopEnd, 4.0);
    EXPECT_FALSE(Audio().GetSound("Shot")->GetLoopStart());
    EXPECT_FALSE(SoundChannel("Shot").loopEnd);
    EXPECT_FALSE(Audio().GetMusic("Silent")->GetLoopStart());

    Audio().PlayMusic("Theme");
    Ticks(300); // 5 s: 1.5 .. 4.0 repeats after the first 4 s
    // Play reaches 4.0 at 4 s and jumps back to 1.5; one more second gives 2.5.
    EXPECT_NEAR(Stream(MusicChannel("Theme")).slot.position, 2.5, 1e-6);
}

// --- Speech -----------------------------------------------------------------

TEST_F(AudioTest, SpeechReplacesTheLineBeforeAndNilOnlyStopsIt)
{
    // Speech is played by file path rather than by a registered name, and gets a stream at the
    // sound volume.
    Audio().PlaySpeech(mFiles.Path("line1.ogg").c_str());
    AudioPackage *first = Audio().GetSpeech();
    ASSERT_NE(first, nullptr);
    // Kept to check below that the device no longer knows this handle.
    const AudioHandle firstHandle = first->GetHandle();
    EXPECT_TRUE(Channel(first).isStream);
    EXPECT_TRUE(Stream(Channel(first)).slot.playing);
    EXPECT_FLOAT_EQ(Stream(Channel(first)).volume, kSoundVolume);

    Audio().PlaySpeech(mFiles.Path("line2.ogg").c_str());
    EXPECT_EQ(mDevice->Find(firstHandle), nullptr) << "the first line is stopped and freed";
    ASSERT_NE(Audio().GetSpeech(), nullptr);
    EXPECT_TRUE(Stream(Channel(Audio().GetSpeech())).slot.playing);

    // A null path stops and frees the current line and leaves no speech package, so nothing stays
    // loaded.
    Audio().PlaySpeech(nullptr);
    EXPECT_EQ(Audio().GetSpeech(), nullptr);
    EXPECT_EQ(mDevice->GetLoadedCount(), 0);
}

// --- Blocks and boot ---------------------------------------------------------

TEST_F(AudioTest, BlockedMusicOrSoundsSilenceOnlyTheirOwnKind)
{
    struct Case
    {
        bool music, sounds;
    };
    for (const Case &c : {Case{true, false}, Case{false, true}, Case{true, true}})
    {
        // Blocks are set before this pass's manager is built and restored at the end of each pass.
        ScopedAudioBlocks blocks(false, c.music, c.sounds);
        auto device = std::make_unique<SilentAudioBackend>();
        SilentAudioBackend *view = device.get();
        AudioManager audio(std::move(device));
        audio.Register("Theme", "AsMusic", "AsStream", mFiles.Path("a.ogg").c_str());
        audio.Register("Hum", "AsSound", "AsStream", mFiles.Path("hum.ogg").c_str());
        ASSERT_NE(audio.GetMusic("Theme")->GetHandle(), 0u) << "blocked sounds are still loaded";

        audio.PlayMusic("Theme");
        audio.PlaySound("Hum");
        const SilentChannel &theme = *view->Find(audio.GetMusic("Theme")->GetHandle());
        const SilentChannel &hum = *view->Find(audio.GetSound("Hum")->GetHandle());
        // A blocked kind is neither started nor made current; the other kind plays as usual.
        EXPECT_EQ(theme.starts, c.music ? 0 : 1);
        EXPECT_EQ(audio.GetCurrentMusic() != nullptr, !c.music);
        EXPECT_EQ(hum.starts, c.sounds ? 0 : 1);
    }
}

TEST_F(AudioTest, BlockedMusicOrSoundsAreNotStoppedEither)
{
    RegisterMusic("Theme", "a.ogg");
    RegisterSound("Hum", "hum.ogg", "AsStream");
    struct Case
    {
        bool music, sounds;
    };
    for (const Case &c : {Case{true, false}, Case{false, true}})
    {
        Audio().PlayMusic("Theme");
        Audio().PlaySound("Hum");
        // The blocks are set after both are playing, so this checks stopping rather than starting.
        ScopedAudioBlocks blocks(false, c.music, c.sounds);
        Audio().StopAllMusic();
        Audio().StopSound("Hum");
        // A blocked kind keeps playing through StopAllMusic, StopSound and StopAllSounds, while
        // the unblocked kind stops.
        EXPECT_EQ(Stream(MusicChannel("Theme")).slot.playing, c.music);
        EXPECT_EQ(Stream(SoundChannel("Hum")).slot.playing, c.sounds);
        Audio().StopAllSounds();
        EXPECT_EQ(Stream(SoundChannel("Hum")).slot.playing, c.sounds);
    }
}

// Counts boots; fails them on request.
class CountingBackend : public SilentAudioBackend
{
public:
    // opens is handed to the silent backend; false makes its boot fail, as the device failure test
    // relies on.
    CountingBackend(int *boots, bool opens) : SilentAudioBackend(opens), rBoots(boots) {}
    bool Boot() override
    {
        // Counted before delegating, so failed boots are counted too.
        ++*rBoots;
        return SilentAudioBackend::Boot();
    }

private:
    int *rBoots;
};

TEST_F(AudioTest, AllAudioBlockedNeverOpensTheDeviceNorLoadsAnything)
{
    // Only the all-audio switch is on.
    ScopedAudioBlocks blocks(true, false, false);
    int boots = 0;
    std::string err = CaptureStderrOf([&] {
        AudioManager audio(std::make_unique<CountingBackend>(&boots, true));
        audio.Register("Theme", "AsMusic", "AsStream", mFiles.Path("a.ogg").c_str());
        audio.Register("Shot", "AsSound", "AsSample", mFiles.Path("shot.wav").c_str());
        audio.PlayMusic("Theme");
        audio.PlaySound("Shot");
        audio.PlaySpeech(mFiles.Path("line1.ogg").c_str());
        audio.ActivateLoop(audio.GetMusic("Theme"), 0.0, 1.0);
        audio.Update();
        // Each call ran without loading anything: the packages exist, the speech one included, but
        // all have handle 0.
        EXPECT_EQ(audio.GetMusic("Theme")->GetHandle(), 0u);
        EXPECT_EQ(audio.GetSound("Shot")->GetHandle(), 0u);
        EXPECT_EQ(audio.GetSpeech()->GetHandle(), 0u);
    });
    // Boot was never called and nothing was reported.
    EXPECT_EQ(boots, 0);
    EXPECT_EQ(err, "");
}

TEST_F(AudioTest, ADeviceThatFailsBlocksAllAudioAndTheGameGoesOn)
{
    ScopedAudioBlocks blocks(false, false, false);
    int boots = 0;
    std::string err = CaptureStderrOf([&] {
        AudioManager audio(std::make_unique<CountingBackend>(&boots, false));
        // A failed boot turns on the all-audio block inside the constructor; the scoped blocks set
        // it back afterwards.
        EXPECT_TRUE(gbBlockAllAudio);
        audio.Register("Theme", "AsMusic", "AsStream", mFiles.Path("a.ogg").c_str());
        audio.PlayMusic("Theme");
        EXPECT_EQ(audio.GetMusic("Theme")->GetHandle(), 0u);
    });
    // One boot attempt and one error line; registering and playing afterwards stay silent.
    EXPECT_EQ(boots, 1);
    EXPECT_EQ(err, "AudioManager:  Error booting sound system!\n");
}

TEST(AudioManagerLifetime, ScriptsReachTheManagerOnlyWhileItExists)
{
    // A plain TEST has no fixture, so it sets its own switches.
    ScopedAudioBlocks blocks(false, false, false);
    {
        AudioManager audio(std::make_unique<SilentAudioBackend>());
        // Current points at the manager while it exists and is cleared when it is destroyed.
        EXPECT_EQ(AudioManager::Current(), &audio);
    }
    EXPECT_EQ(AudioManager::Current(), nullptr);
}
} // namespace
