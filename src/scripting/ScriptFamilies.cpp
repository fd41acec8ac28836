#include "scripting/ScriptFamilies.h"

#include "core/DebugScript.h"
#include "core/OptionsScript.h"
#include "platform/ControlScript.h"
#include "platform/DisplayScript.h"
#include "resources/AnimationScript.h"
#include "resources/FileSystemScript.h"
#include "resources/ImageLibraryScript.h"
#include "resources/LumpScript.h"
#include "scripting/DataLibraryScript.h"
#include "scripting/DataListScript.h"
#include "world/MapScript.h"

void RegisterAllScriptFamilies(lua_State *L)
{
    // The fixed order: a later family would replace an earlier one's global of the
    // same name (none shares a name). Families are added here as they arrive.
    RegisterAnimationScripts(L);
    RegisterDataListScripts(L);
    RegisterTexturePropertyScripts(L);
    RegisterFileSystemScripts(L);
    RegisterDataLibraryScripts(L);
    RegisterImageLibraryScripts(L);
    RegisterControlScripts(L);
    RegisterDebugScripts(L);
    RegisterDisplayScripts(L);
    RegisterMapScripts(L);
    RegisterLumpScripts(L);
    RegisterOptionsScripts(L);
}
