/*
 * Runs the audio script functions from Lua against the fixture's silent manager, checking what
 * they print to stderr, what they return and how they change the manager. AudioScriptTest adds a
 * Lua world to AudioTest with both audio families registered as globals, and Run executes a chunk
 * and gives back its stderr text. Package calls act on the package registered last, so each test
 * registers a sound before using them.
 */
#include "AudioTestSupport.h"

#include "platform/AudioManagerScript.h"
#include "platform/AudioPackageScript.h"
#include "scripting/ScriptWorld.h"

namespace
{
// A Lua world with the audio families on a silent audio manager.
class AudioScriptTest : public AudioTest
{
protected:
    AudioScriptTest()
    {
        // As plain globals: the process-wide record of families, which other
        // tests walk, stays as the engine's own registration made it.
        for (std::span<const ScriptFunction> family : {AudioManagerScriptFunctions(), AudioPackageScriptFunctions()})
            for (const ScriptFunction &function : family)
                lua_register(mWorld.State(), function.name, function.function);
    }

    // Returns what the chunk wrote to stderr, which the misuse tests compare.
    std::string Run(const std::string &chunk) { return mWorld.Run(chunk); }
    // Wraps a fixture path in single quotes so it can go into Lua as a string literal.
    std::string Quoted(const char *file) { return "'" + mFiles.Path(file) + "'"; }

    ScriptWorld mWorld;
};

struct MisuseCase
{
    const char *call;
    const char *stderrText;
};

// Wrong argument counts give the invalid-argument-list line, and package calls made before any
// registration give the rActiveObject line; StopMusic with extra arguments and an unknown sound
// name pass silently.
const MisuseCase kMisuse[] = {
    {"AudioManager_Register('a', 'AsMusic', 'AsStream')", "AudioManager_Register: Failed, invalid argument list\n"},
    {"AudioManager_Register('a', 'AsMusic', 'AsStream', 'f', 'g')",
     "AudioManager_Register: Failed, invalid argument list\n"},
    {"AudioManager_PlayMusic()", "AudioManager_PlayMusic: Failed, invalid argument list\n"},
    {"AudioManager_PlayMusic('a', 'b')", "AudioManager_PlayMusic: Failed, invalid argument list\n"},
    {"AudioManager_PlaySound()", "AudioManager_PlaySound: Failed, invalid argument list\n"},
    {"AudioManager_PlaySpeech()", "AudioManager_PlaySpeech: Failed, invalid argument list\n"},
    {"AudioManager_StopSound('a', 'b')", "AudioManager_StopSound: Failed, invalid argument list\n"},
    {"AudioManager_StopMusic(1, 2, 3)", ""},
    {"AudioManager_PlaySound('NoSuchSound')", ""},
    {"AudioPackage_ActivateLoop(1)", "AudioPackage_ActivateLoop: Failed, invalid argument list\n"},
    {"AudioPackage_ActivateLoop(1, 2)", "AudioPackage_ActivateLoop: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"AudioPackage_SetLocalVolume()", "AudioPackage_SetLocalVolume: Failed, invalid argument list\n"},
    {"AudioPackage_SetLocalVolume(0.5)",
     "AudioPackage_SetLocalVolume: Failed, rActiveObject was wrong type, or NULL.\n"},
};

TEST_F(AudioScriptTest, MisuseIsReportedInTheSharedWordsAndNoCallReturnsAResult)
{
    for (const MisuseCase &c : kMisuse)
    {
        // select('#', ...) counts the values the call returns; every case must return none, failed
        // or not.
        EXPECT_EQ(Run(std::string("n = select('#', ") + c.call + ")"), c.stderrText) << c.call;
        EXPECT_EQ(mWorld.Eval("n"), "0") << c.call;
    }
}

TEST_F(AudioScriptTest, TheSilenceFlagMutesEveryMisuseReport)
{
    // With the silence flag on, the same calls print nothing.
    Run("LM_SetSilenceFlag(true)");
    for (const MisuseCase &c : kMisuse)
        EXPECT_EQ(Run(c.call), "") << c.call;
}

TEST_F(AudioScriptTest, ACallAfterTheManagerIsGoneDoesNothing)
{
    // Destroying the manager clears AudioManager::Current, so manager calls become silent no-ops,
    // while a package call still reports that there is no active object.
    mAudio.reset();
    EXPECT_EQ(Run("AudioManager_Register('Theme', 'AsMusic', 'AsStream', " + Quoted("a.ogg") +
                  ") AudioManager_PlayMusic('Theme') AudioManager_StopMusic()"),
              "");
    EXPECT_EQ(Run("AudioPackage_SetLocalVolume(0.5)"),
              "AudioPackage_SetLocalVolume: Failed, rActiveObject was wrong type, or NULL.\n");
}

TEST_F(AudioScriptTest, APackageCallActsOnTheSoundRegisteredLast)
{
    // Theme becomes the active package, takes the 2.5 to 10 loop and ignores the second;
    // registering Shot makes Shot active, so the next loop and the 1.5 volume go to Shot.
    const std::string err = Run("AudioManager_Register('Theme', 'AsMusic', 'AsStream', " + Quoted("a.ogg") + ")\n"
                                "AudioPackage_ActivateLoop(2.5, 10)\n"
                                "AudioPackage_ActivateLoop(0, 1)\n"
                                "AudioManager_Register('Shot', 'AsSound', 'AsSample', " + Quoted("shot.wav") + ")\n"
                                "AudioPackage_ActivateLoop(0, 1)\n"
                                "AudioPackage_SetLocalVolume(1.5)\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(MusicChannel("Theme").loopStart, 2.5);
    EXPECT_EQ(MusicChannel("Theme").loopEnd, 10.0);
    EXPECT_EQ(Audio().GetMusic("Theme")->GetLocalVolume(), 1.0f);
    EXPECT_FALSE(SoundChannel("Shot").loopEnd) << "samples do not loop";
    EXPECT_EQ(Audio().GetSound("Shot")->GetLocalVolume(), 1.0f) << "1.5 is kept at 1";

    // Shot is still active: local 0.25 times the default sound volume 0.65.
    Run("AudioPackage_SetLocalVolume(0.25) AudioManager_PlaySound('Shot')");
    EXPECT_FLOAT_EQ(SoundChannel("Shot").playbacks[0].volume, 0.25f * 0.65f);
}

TEST_F(AudioScriptTest, ScriptsPlayAndStopByName)
{
    Run("AudioManager_Register('Theme', 'AsMusic', 'AsStream', " + Quoted("a.ogg") + ")\n"
        "AudioManager_Register('Hum', 'AsSound', 'AsStream', " + Quoted("hum.ogg") + ")\n"
        "AudioManager_PlayMusic('Theme') AudioManager_PlaySound('Hum')");
    EXPECT_TRUE(Stream(MusicChannel("Theme")).slot.playing);
    EXPECT_TRUE(Stream(SoundChannel("Hum")).slot.playing);

    Run("AudioManager_StopSound('Hum') AudioManager_StopMusic()");
    EXPECT_FALSE(Stream(SoundChannel("Hum")).slot.playing);
    EXPECT_FALSE(Stream(MusicChannel("Theme")).slot.playing);
    EXPECT_EQ(Audio().GetCurrentMusic(), nullptr);

    Run("AudioManager_PlaySpeech(" + Quoted("line1.ogg") + ")");
    ASSERT_NE(Audio().GetSpeech(), nullptr);
    EXPECT_TRUE(Stream(Channel(Audio().GetSpeech())).slot.playing);
    // nil stops the line and leaves no speech package.
    Run("AudioManager_PlaySpeech(nil)");
    EXPECT_EQ(Audio().GetSpeech(), nullptr);
}

TEST_F(AudioScriptTest, NilTextsRegisterASampledSoundUnderAnEmptyName)
{
    // nil name, kind and loading give an empty name, a sound and a sample; StopSound(nil) leaves
    // it playing since samples are not stopped.
    EXPECT_EQ(Run("AudioManager_Register(nil, nil, nil, " + Quoted("shot.wav") +
                  ") AudioManager_PlaySound('') AudioManager_StopSound(nil)"),
              "");
    AudioPackage *package = Audio().GetSound("");
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(package->IsSample());
    EXPECT_EQ(package->GetGlobalVolume(), 0.65f);
    EXPECT_TRUE(Channel(package).playbacks[0].slot.playing);
}

TEST_F(AudioScriptTest, NilPlaysNoMusicButFadesTheCurrentTrack)
{
    // nil acts like NULL from C++: the track fades but stays current.
    Run("AudioManager_Register('Theme', 'AsMusic', 'AsStream', " + Quoted("a.ogg") + ")\n"
        "AudioManager_PlayMusic('Theme') AudioManager_PlayMusic(nil)");
    Ticks(120);
    EXPECT_EQ(Stream(MusicChannel("Theme")).volume, 0.0f);
    EXPECT_EQ(Audio().GetCurrentMusic(), Audio().GetMusic("Theme"));
}
} // namespace
