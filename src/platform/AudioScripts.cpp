#include "platform/AudioScripts.h"

#include "platform/AudioManagerScript.h"
#include "platform/AudioPackageScript.h"

void RegisterAudioScripts(lua_State *L)
{
    RegisterAudioManagerScripts(L);
    RegisterAudioPackageScripts(L);
}
