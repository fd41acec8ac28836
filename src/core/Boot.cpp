/*
 * Starts the program and takes it down again. BootAllegro brings up the library, its addons, input
 * devices, the event queue and the timer. BootManagers then builds the managers in a fixed order:
 * the script engine comes first, so configuration can run, and the display comes before anything
 * that needs GL. RegisterEventSources and LoadStartupResources follow, and RunPostBoot finishes
 * the setup and picks the first screen. Everything is kept in the shared GlobalState, and Teardown
 * destroys it in its own order, nulling each pointer.
 */
#include "core/Boot.h"

#include "core/DebugLog.h"
#include "core/Gears.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "core/PlayerSettings.h"
#include "core/SavedProgress.h"
#include "core/SettingsApply.h"
#include "entities/EntityManager.h"
#include "gui/GUIManager.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "platform/NetworkManager.h"
#include "platform/PadConnection.h"
#include "platform/WindowScale.h"
#include "resources/Font.h"
#include "resources/LoadInterrupt.h"
#include "resources/TindleLumpManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "world/CameraManager.h"
#include "world/DefinedPresets.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"
#include "world/TransitionExecutors.h"
#include "world/TransitionManager.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// How many loading actions (texture uploads, boot steps) fill the loading bar.
constexpr int32_t kExpectedLoadingActions = 587;

// Takes the pointer by reference, so the GlobalState field itself ends up null and a second
// Teardown deletes nothing twice.
template <typename T> void Destroy(T *&manager)
{
    delete manager;
    manager = nullptr;
}

// A missing icon file is only reported; boot goes on with the window's default icon.
void SetWindowIcon()
{
    GlobalState &g = Global();
    ALLEGRO_BITMAP *icon = al_load_bitmap("Data/Graphics/Icon.png");
    if (!icon)
    {
        std::fprintf(stderr, "Error, Data/Graphics/Icon.png not found, cannot set the Tray Icon.\n");
        return;
    }
    al_set_display_icon(g.rDisplay, icon);
    al_destroy_bitmap(icon);
}

// Needs rDataLibrary, so this has to run after BootManagers.
void LoadSystemFont()
{
    GlobalState &g = Global();
    auto *font = new Font();
    font->LoadTrueType("Data/TransRobot.ttf");
    g.rDataLibrary->AddPath("Root/Fonts/All/All/");
    // The DataLibrary owns the font from here on.
    g.rSystemFont = g.rDataLibrary->Register("Root/Fonts/All/All/SystemFont", font, DeleteFont) ? font : nullptr;
}

// A boot step that fails ends the program. It says which step, and which display
// was tried: no display (or none answering) is the usual cause.
bool BootStepFailed(const char *what)
{
    // Always returns false, so each step can end with `return BootStepFailed(...)`.
    const char *display = std::getenv("DISPLAY");
    std::fprintf(stderr, "Error, could not %s (DISPLAY is %s). The program will now exit.\n", what,
                 display ? display : "not set");
    return false;
}

void ChooseFirstScreen()
{
    GlobalState &g = Global();
    // Without a skip request, the title screen is shown.
    if (!g.bSkipToLevel)
    {
        SwitchToTitle();
        DebugPrint("Shifted to title screen\n");
        return;
    }
    const std::string path = LevelArchivePath(g.sSkipLevelName);
    // The archive is opened only to see whether it exists and is closed at once; the level code
    // does its own loading.
    if (FILE *level = std::fopen(path.c_str(), "rb"))
    {
        std::fclose(level);
        EnterLevelOrLevelSelect(g.sSkipLevelName);
        return;
    }
    std::fprintf(stderr, "WARNING:  File %s not found.  Going to level select.\n", g.sSkipLevelName);
    SwitchToLevelSelect();
}
} // namespace

bool BootAllegro()
{
    GlobalState &g = Global();
    g.bQuit = true;
    // A failing step leaves this log entry open and bQuit set: the program ends.
    DebugPushPrint(g.bStartupDebug, "[Initializing Allegro]\n");
    // Passing atexit makes Allegro register its own uninstall for the normal process exit.
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit))
        return BootStepFailed("start Allegro");
    al_init_font_addon();
    al_init_image_addon();
    al_init_ttf_addon();
    al_init_primitives_addon();
    DebugPrint("Booted Addons\n");
    if (!al_install_keyboard())
        return BootStepFailed("install the keyboard");
    DebugPrint("Booted Keyboard\n");
    if (!al_install_mouse())
        return BootStepFailed("install the mouse");
    DebugPrint("Booted Mouse\n");
    if (!al_install_joystick())
        return BootStepFailed("install the joystick subsystem");
    DebugPrint("Booted Joystick\n");
    if (!(g.rEventQueue = al_create_event_queue()))
        return BootStepFailed("create the event queue");
    DebugPrint("Booted Event Queue\n");
    // The tick period is one over the target rate: at 60 FPS, 1/60 is about 0.0167 seconds.
    if (!(g.rTimer = al_create_timer(1.0 / g.fTargetFPS)))
        return BootStepFailed("create the timer");
    DebugPrint("Booted Timer with FPS %f\n", static_cast<double>(g.fTargetFPS));
    // Cleared only here, after every step has succeeded.
    g.bQuit = false;
    DebugPopPrint("[Allegro] Finished init\n");
    return true;
}

bool BootManagers()
{
    GlobalState &g = Global();
    DebugPushPrint(g.bStartupDebug, "[Begin Manager Boot]\n");

    g.rLumpManager = new TindleLumpManager();
    g.rLuaManager = new LuaManager();
    // The script families are registered before the first script runs, so Bootstrap.lua can
    // already call them.
    RegisterAllScriptFamilies(g.rLuaManager->GetState());
    g.rLuaManager->ExecuteFile("Bootstrap.lua");
    DebugPrint("Lua Manager\n");
    g.rLuaManager->ExecuteFile("Data/Scripts/SetupFuncs.lua");
    DebugPrint("Lua Defaults\n");

    g.rControlManager = new ControlManager();
    DebugPrint("Control Manager\n");

    g.rOptionsManager = new OptionsManager();
    DebugPrint("Options Manager\n");
    // The player's settings are always read from disk, never from the tarball.
    g.rLuaManager->SetNextFromDisk();
    g.rLuaManager->ExecuteFile("Configuration.lua");
    // Run right after Configuration.lua, so the options take on what that script set.
    g.rOptionsManager->ApplyConfiguration();
    DebugPrint("Configuration.lua\n");
    // The player's own settings come after the shipped configuration and win over it.
    PlayerSettingsInUse() = new PlayerSettingsFile(PlayerSettingsFile::DefaultDirectory());
    PlayerSettingsInUse()->Load();
    // Applied after ApplyConfiguration, so a value in the player's file replaces the shipped one.
    ApplySettingsToOptionsAndControls(PlayerSettingsInUse()->Values(), *g.rOptionsManager, *g.rControlManager,
                                      MaxWindowScale());

    g.rDisplayManager = new DisplayManager();
    // The display constructor reports failure through bQuit. Returning here leaves the managers
    // made so far for Teardown to free.
    if (g.bQuit)
        return false;
    DebugPrint("Display Created\n");
    // Loaded only once the display exists, and before the shaders that call through them.
    LoadGLEntryPoints();
    g.rDisplayManager->BootShaders();
    DebugPrint("Wrangle completed\n");

    g.rLoadInterrupt = new LoadInterrupt();
    g.rLoadInterrupt->LoadImages();
    // Each later Tick moves the loading bar one step of the 587 expected.
    g.rLoadInterrupt->Begin(kExpectedLoadingActions);
    DebugPrint("Created LoadInterrupt\n");

    g.rDataLibrary = new DataLibrary();
    g.rLoadInterrupt->Tick();
    DebugPrint("Created DataLibrary\n");

    g.rAudioManager = new AudioManager();
    // Audio gets its share of the player's settings only now that its manager exists.
    ApplySettingsToAudio(PlayerSettingsInUse()->Values(), *g.rAudioManager);
    g.rCameraManager = new CameraManager();
    g.rEntityManager = new EntityManager();
    g.rMapManager = new MapManager();
    g.rNetworkManager = new NetworkManager(g.iLoomtidePort);
    // Enemy reports go out through the network manager's static function, which is registered as a
    // plain callback.
    g.rEntityManager->SetEnemyReportSink(NetworkManager::ReportToLoomtide);
    g.rTransitionManager = new TransitionManager();
    // The spawn manager lives behind its own setter, not in GlobalState; Teardown frees it through
    // GetSpawnManager.
    SetSpawnManager(new SpawnManager());
    g.rLoadInterrupt->Tick();
    DebugPrint("Created misc Managers\n");

    g.rGUIManager = new GUIManager();
    DebugPrint("Created GUI\n");

    DebugPopPrint("[Complete Manager Boot]\n");
    return true;
}

void RegisterEventSources()
{
    GlobalState &g = Global();
    // Needs the display, the timer and the queue, so it belongs after both BootAllegro and
    // BootManagers.
    al_register_event_source(g.rEventQueue, al_get_display_event_source(g.rDisplay));
    al_register_event_source(g.rEventQueue, al_get_timer_event_source(g.rTimer));
    al_register_event_source(g.rEventQueue, al_get_keyboard_event_source());
    al_register_event_source(g.rEventQueue, al_get_mouse_event_source());
    al_register_event_source(g.rEventQueue, al_get_joystick_event_source());
}

void LoadStartupResources()
{
    // Whether this block prints is decided by the boolean option Debug_LoadResources.
    DebugPushPrintS("Debug_LoadResources", "[Loading Resources]\n");
    Global().rLuaManager->ExecuteFile("Data/Scripts/Startup.lua");
    DebugPopPrint("[Done Loading Resources]\n");
}

void RunPostBoot()
{
    GlobalState &g = Global();
    // Forced on: the post-boot trace always prints.
    DebugPushPrint(true, "[Post Process] Begin\n");
    SetWindowIcon();
    g.rLoadInterrupt->Tick();
    DebugPrint("Set icon\n");

    InitFontLibrary();
    DebugPrint("Booted icon\n");

    LoadSystemFont();
    DebugPrint("Set system font\n");

    // The default GUI objects come after the system font has been registered.
    g.rGUIManager->CreateDefaultObjects();
    DebugPrint("Created default objects\n");

    g.rOptionsManager->PrintStatusReport(DisplayManager::GetMaxTextureSize());

    DebugPushPrintS("Debug_ExtensiveJoystick", "[Joystick Post] Begin\n");
    // The pad is adopted only after the control manager has taken on the player's settings.
    AdoptFirstPad(g.rControlManager);
    DebugPrint("Joystick address is %p\n", static_cast<void *>(g.rJoystick));
    DebugPopPrint("[Joystick Post] Complete\n");

    // The thirty presets are a fixed table: booting them is only the trace line.
    DebugPrint("Booted spawn presets\n");
    DefinedPresets::RunPresetScript();

    g.rLoadInterrupt->PrintReport();
    DebugPrint("Printed loading report\n");

    // Quiet unless the file is there and cannot be used.
    g.rProgress = new SavedProgress(SavedProgress::DefaultPath());
    // Progress is loaded before the first screen is chosen, so that screen can use it.
    g.rProgress->Load();

    ChooseFirstScreen();
    if (g.bConnectLoomtide)
    {
        // The flag is cleared before the request, so the connection is asked for only once.
        g.bConnectLoomtide = false;
        g.rNetworkManager->RequestConnect();
    }
    DebugPopPrint("[Post Process] Complete\n");
}

void Teardown()
{
    GlobalState &g = Global();
    // Teardown order matters: the script engine goes before the managers its scripts may refer to.
    Destroy(g.rLoadInterrupt);
    Destroy(g.rEntityManager);
    Destroy(g.rLuaManager);
    Destroy(g.rNetworkManager);
    Destroy(g.rCameraManager);
    Destroy(g.rDisplayManager);
    Destroy(g.rControlManager);
    Destroy(g.rOptionsManager);
    Destroy(g.rAudioManager);
    // PlayerSettingsInUse returns a reference to the pointer, so Destroy nulls the shared slot
    // too.
    Destroy(PlayerSettingsInUse());
    delete GetSpawnManager();
    SetSpawnManager(nullptr);
    Destroy(g.rMapManager);
    Destroy(g.rGUIManager);
    Destroy(g.rProgress);
    // Freed while the display lives: it may hold a captured frame's texture.
    Destroy(g.rTransitionManager);
    Destroy(g.rDataLibrary);
    // The font belonged to the data library destroyed on the line above, so only the pointer is
    // cleared.
    g.rSystemFont = nullptr;
    Destroy(g.rLumpManager);
    // Each Allegro object is null-checked because BootAllegro may have stopped before creating it.
    if (g.rTimer)
        al_destroy_timer(g.rTimer);
    if (g.rEventQueue)
        al_destroy_event_queue(g.rEventQueue);
    if (g.rDisplay)
        al_destroy_display(g.rDisplay);
    g.rTimer = nullptr;
    g.rEventQueue = nullptr;
    g.rDisplay = nullptr;
}

void EndProcess()
{
#if !defined(__SANITIZE_ADDRESS__)
    // All that the normal exit would still do is uninstall Allegro, joining its
    // input threads; they notice a stop request only at their next poll (a
    // quarter of a second apart for the joystick watcher, a tenth for the X
    // events), so quitting took longer than booting. The system reclaims it all.
    std::fflush(nullptr);
    // _Exit runs no atexit handlers, so the Allegro uninstall registered at boot is skipped, and
    // it flushes no streams; the fflush(nullptr) above writes out every buffered output stream
    // first.
    std::_Exit(0);
#endif
}
