// AudioManager_*: scripts register every sound under a name and play it by name.
#include "platform/AudioManagerScript.h"

#include "platform/AudioManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

namespace
{
using namespace ScriptArgs;

// The manager, or null after a wrong argument count has been reported (or when
// there is no manager, which only tools without audio see).
AudioManager *Checked(lua_State *L, const char *name, int expected)
{
    // A count mismatch is reported and no call is made.
    if (Count(L) != expected)
    {
        ReportInvalidArgs(L, name);
        return nullptr;
    }
    // Null when no manager exists; the call is then skipped without a report.
    return AudioManager::Current();
}

// Arguments 1 to 4 are name, kind, loading and file, passed as strings to AudioManager::Register.
// Like every entry here, it returns 0 results to the script.
int AudioManager_Register(lua_State *L)
{
    if (AudioManager *audio = Checked(L, "AudioManager_Register", 4))
        audio->Register(String(L, 1), String(L, 2), String(L, 3), String(L, 4));
    return 0;
}

int AudioManager_PlayMusic(lua_State *L)
{
    if (AudioManager *audio = Checked(L, "AudioManager_PlayMusic", 1))
        audio->PlayMusic(String(L, 1));
    return 0;
}

int AudioManager_PlaySound(lua_State *L)
{
    if (AudioManager *audio = Checked(L, "AudioManager_PlaySound", 1))
        audio->PlaySound(String(L, 1));
    return 0;
}

int AudioManager_PlaySpeech(lua_State *L)
{
    if (AudioManager *audio = Checked(L, "AudioManager_PlaySpeech", 1))
        audio->PlaySpeech(String(L, 1));
    return 0;
}

// The only entry without a count check: its arguments are ignored.
int AudioManager_StopMusic(lua_State *)
{
    if (AudioManager *audio = AudioManager::Current())
        audio->StopAllMusic();
    return 0;
}

int AudioManager_StopSound(lua_State *L)
{
    if (AudioManager *audio = Checked(L, "AudioManager_StopSound", 1))
        audio->StopSound(String(L, 1));
    return 0;
}

// Each row gives the script name, the C function, the argument help and the description. The same
// array feeds both the registration and the span below.
const ScriptFunction kFunctions[] = {
    {"AudioManager_Register", AudioManager_Register,
     "name, kind (\"AsMusic\" or anything else for a sound), loading (\"AsStream\" or anything else for a "
     "sample), file",
     "Registers a sound file under a name. Streams are read while playing and can loop and be stopped; samples "
     "are loaded whole and play up to five times at once. The AudioPackage_* calls then act on it."},
    {"AudioManager_PlayMusic", AudioManager_PlayMusic, "name (or \"NULL\")",
     "Makes the named music current: the previous track fades out over 2 seconds while this one starts from its "
     "beginning. The current track keeps playing; \"NULL\" fades it out."},
    {"AudioManager_PlaySound", AudioManager_PlaySound, "name",
     "Plays the named sound at the sound volume; an unknown name does nothing."},
    {"AudioManager_PlaySpeech", AudioManager_PlaySpeech, "file (or nil)",
     "Stops the speech playing, then streams the file as the new speech; nil only stops it."},
    {"AudioManager_StopMusic", AudioManager_StopMusic, "(any arguments are ignored)",
     "Stops every streamed music track at once; no track is current afterwards."},
    {"AudioManager_StopSound", AudioManager_StopSound, "name",
     "Stops the named sound if it is streamed; samples play to their end."},
};
} // namespace

// Registers the whole table under the family name "AudioManager".
void RegisterAudioManagerScripts(lua_State *L)
{
    RegisterScriptFamily(L, "AudioManager", kFunctions);
}

// The span views the static table, so it stays valid for the whole run.
std::span<const ScriptFunction> AudioManagerScriptFunctions()
{
    return kFunctions;
}
