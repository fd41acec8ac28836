/*
 * Gathers the registration entry points of the script families and runs them against one Lua state
 * in a single fixed sequence. The included headers supply each Register*Scripts call, and
 * RegisterAllScriptFamilies is the one place that invokes them. Order matters for two reasons: a
 * later family's global replaces an earlier one of the same name, and a family whose calls rely on
 * another family's globals must follow it. A family left out of this list gets no globals from
 * here.
 */
#include "scripting/ScriptFamilies.h"

#include "core/DebugScript.h"
#include "core/OptionsScript.h"
#include "core/ProgressScript.h"
#include "enemies/AIScript.h"
#include "enemies/EnemyScript.h"
#include "entities/EntityManagerScript.h"
#include "entities/CheckpointScript.h"
#include "entities/DoorScript.h"
#include "entities/MovingContainerScript.h"
#include "entities/ProjectileScript.h"
#include "entities/RootEntityScript.h"
#include "entities/SpriteScript.h"
#include "entities/TriggerScript.h"
#include "entities/ZoneScript.h"
#include "gui/GUIScript.h"
#include "platform/AudioScripts.h"
#include "platform/ControlScript.h"
#include "platform/DisplayScript.h"
#include "player/PlayerScript.h"
#include "resources/AnimationScript.h"
#include "resources/FileSystemScript.h"
#include "resources/ImageLibraryScript.h"
#include "resources/LumpScript.h"
#include "scripting/DataLibraryScript.h"
#include "scripting/DataListScript.h"
#include "world/CameraManagerScript.h"
#include "world/CameraScript.h"
#include "world/MapScript.h"
#include "world/SpawnManagerScript.h"
#include "world/TransitionScript.h"

// Run once per Lua state, before scripts call the globals it installs. A new family needs its own
// line here, placed after any family whose calls it depends on.
void RegisterAllScriptFamilies(lua_State *L)
{
    // The fixed order: a later family would replace an earlier one's global of the
    // same name (none shares a name). Families are added here as they arrive.
    RegisterAnimationScripts(L);
    RegisterCameraScripts(L);
    RegisterProjectileScripts(L);
    RegisterMovingContainerScripts(L);
    RegisterDoorScripts(L);
    RegisterSpriteScripts(L);
    RegisterProxyTriggerScripts(L);
    RegisterZoneTriggerScripts(L);
    RegisterDataListScripts(L);
    RegisterRootEntityScripts(L); // after DataList: its data calls use DataList_*
    RegisterLadderScripts(L);
    RegisterCheckpointScripts(L);
    RegisterDamageZoneScripts(L);
    RegisterSlipPushSlideScripts(L);
    RegisterTexturePropertyScripts(L);
    RegisterFileSystemScripts(L);
    RegisterAIAttackScripts(L);
    RegisterAIMovementScripts(L);
    RegisterAIScriptControlScripts(L);
    RegisterEnemyScripts(L);
    RegisterEnemyAppearanceScripts(L);
    RegisterEnemyHealthScripts(L);
    RegisterEnemyHitboxScripts(L);
    RegisterGUIScripts(L);
    RegisterDataLibraryScripts(L);
    RegisterImageLibraryScripts(L);
    RegisterAudioScripts(L);
    RegisterCameraManagerScripts(L);
    RegisterControlScripts(L);
    RegisterDebugScripts(L);
    RegisterDisplayScripts(L);
    RegisterEntityManagerScripts(L);
    RegisterMapScripts(L);
    RegisterLumpScripts(L);
    RegisterTransitionScripts(L);
    RegisterOptionsScripts(L);
    RegisterSpawnManagerScripts(L);
    RegisterPlayerScripts(L);
    RegisterProgressScripts(L);
}
