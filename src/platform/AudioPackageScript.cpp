// AudioPackage_*: a script registers a sound, then sets that same sound's loop
// points and volume.
#include "platform/AudioPackageScript.h"

#include "platform/AudioManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

namespace
{
using namespace ScriptArgs;

// Null when there is no manager or nothing has been registered yet; every call in this file acts
// on this package.
AudioPackage *LastRegistered()
{
    AudioManager *audio = AudioManager::Current();
    return audio ? audio->GetLastRegistered() : nullptr;
}

int AudioPackage_ActivateLoop(lua_State *L)
{
    // A wrong argument count, or a missing package, is reported, and the report's result is
    // returned to the script.
    if (Count(L) != 2)
        return ReportInvalidArgs(L, "AudioPackage_ActivateLoop");
    AudioPackage *package = LastRegistered();
    if (!package)
        return ReportWrongType(L, "AudioPackage_ActivateLoop");
    // Current() is not null here, since LastRegistered found the package through it.
    AudioManager::Current()->ActivateLoop(package, Number(L, 1), Number(L, 2));
    return 0;
}

int AudioPackage_SetLocalVolume(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "AudioPackage_SetLocalVolume");
    AudioPackage *package = LastRegistered();
    if (!package)
        return ReportWrongType(L, "AudioPackage_SetLocalVolume");
    // Applied at once; a later PlayMusic resets a music package's local volume to 1.
    AudioManager::Current()->SetLocalVolume(package, Number(L, 1));
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"AudioPackage_ActivateLoop", AudioPackage_ActivateLoop, "start, end (seconds)",
     "Makes the last registered sound, if streamed, play on from start each time it reaches end. Only the first "
     "call for a sound counts; samples do not loop."},
    {"AudioPackage_SetLocalVolume", AudioPackage_SetLocalVolume, "volume (0 to 1)",
     "Sets the own volume of the last registered sound, kept within 0 to 1; it plays at this volume times the "
     "music or sound volume. Playing music resets it to 1."},
};
} // namespace

void RegisterAudioPackageScripts(lua_State *L)
{
    RegisterScriptFamily(L, "AudioPackage", kFunctions);
}

std::span<const ScriptFunction> AudioPackageScriptFunctions()
{
    return kFunctions;
}
