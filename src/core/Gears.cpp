/*
 * Runs the two gears, level play and the title or level select, through one shared event handler
 * plus a timer and a render handler per gear, all stored in GlobalState slots. HandleEvent calls
 * the installed timer handler on timer events and feeds live input to the ControlManager, but not
 * while a demo plays back. Each timer handler updates network, controls (where the demo session
 * hooks in), hotkeys and GUI, then what its gear needs, and ends in FinishTick, which advances
 * iTicksRun, serves demo screenshots, polls live reload and quits when the demo ends. Render
 * handlers draw only when FrameIsDue and save any requested screenshot before flipping. The Switch
 * functions install handler pairs and, when leaving a level, clear its world.
 */
#include "core/Gears.h"

#include "core/DebugLog.h"
#include "core/Demo.h"
#include "core/GlobalState.h"
#include "core/LiveReload.h"
#include "core/MainLoop.h"
#include "core/SavedProgress.h"
#include "core/ScreenNotices.h"
#include "entities/EntityManager.h"
#include "gui/GUIManager.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "platform/InputCapture.h"
#include "platform/NetworkManager.h"
#include "platform/PadConnection.h"
#include "platform/Screenshot.h"
#include "gui/GUINoticeOverlay.h"
#include "gui/GUISControlsCard.h"
#include "player/PlayerPony.h"
#include "resources/Font.h"
#include "scripting/Utilities.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"
#include "world/TransitionManager.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// True when there is no demo session or it is recording; only the Play and Time modes shut live
// devices out.
bool LiveInputAllowed()
{
    // A demo being replayed owns the controls; live devices must not disturb it.
    const DemoSession *demo = Global().rDemo;
    return !demo || !demo->IsPlayback();
}

// The first request wins: while one is pending, a later F12 or demo shot is dropped until
// SaveRequestedScreenshot clears it on the next drawn frame.
void RequestScreenshot(const std::string &name)
{
    if (!Global().sScreenshotRequest)
        AssignString(&Global().sScreenshotRequest, name.c_str());
}

// Declared ahead because ReplayMouseButtons, defined above it, sends its button codes through it.
void UpdateGUI(int32_t code);

// A replayed demo brings no mouse events, only the recorded mouse snapshots: each
// button that changed becomes the press or release the event handler would have
// passed on, before the tick as a live one arrives.
void ReplayMouseButtons(const ControlManager &controls)
{
    // Buttons of the previous replayed snapshot, kept for the whole process and starting with
    // every button up.
    static uint32_t sButtons = 0;
    const std::optional<MouseSnapshot> &mouse = controls.PendingInputsView().mouse;
    // A tick with no mouse record leaves sButtons as it was, so the next record is compared with
    // the last one seen.
    if (!mouse)
        return;
    // The bit shifts left until it overflows to zero, so all 32 bits are checked. Example: 0b01
    // before and 0b10 now gives code 1 (up) for bit 1, then code 0 (down) for bit 2, each to both
    // the entity note and the GUI.
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
    {
        if ((mouse->buttons & bit) == (sButtons & bit))
            continue;
        const int32_t code = (mouse->buttons & bit) ? 0 : 1;
        if (Global().rEntityManager)
            Global().rEntityManager->SetMouseButtonNote(code);
        UpdateGUI(code);
    }
    sButtons = mouse->buttons;
}

void UpdateNetwork()
{
    if (NetworkManager *network = Global().rNetworkManager)
        network->Update();
}

// The demo hook must run before Update, so the update consumes the recorded snapshots in playback,
// or the recording holds exactly what this update consumes; ReplayMouseButtons reads the snapshots
// only after they were replaced.
void UpdateControls()
{
    GlobalState &g = Global();
    if (!g.rControlManager)
        return;
    if (g.rDemo)
    {
        // iTicksRun is still the index of the tick about to run; FinishTick raises it only at the
        // end.
        g.rDemo->BeforeControlUpdate(g.iTicksRun, *g.rControlManager);
        if (g.rDemo->IsPlayback())
            ReplayMouseButtons(*g.rControlManager);
    }
    g.rControlManager->Update();
}

// Demo screenshots also note where the heroine stands, so a replayed route can be
// checked by position as well as by picture.
void LogHeroinePosition(const std::string &shot)
{
    const EntityManager *entities = Global().rEntityManager;
    // Outside a loaded level, as on the title or level select, a screenshot is taken but no
    // position is logged.
    if (!entities || !Global().rMapManager || !Global().rMapManager->HasLevel())
        return;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    entities->GetPlayer()->GetPosition(x, y, z);
    DebugForcePrint("Demo screenshot %s: Pella at %.3f %.3f health %d\n", shot.c_str(), static_cast<double>(x),
                    static_cast<double>(y), static_cast<int>(entities->GetPlayer()->GetHealth()));
}

// Bookkeeping after every tick of either gear: the tick count and demo events.
void FinishTick()
{
    // The order matters: the demo is asked about the tick just finished while iTicksRun still
    // holds its index, then the count rises and HasEnded is given the number of ticks completed.
    GlobalState &g = Global();
    // Fades run on every screen, paused or not.
    if (g.rAudioManager)
        g.rAudioManager->Update();
    if (g.rDemo)
    {
        // The crowd is sampled after every tick, so the timedemo report holds the peak over the
        // whole run.
        if (const EntityManager *entities = g.rEntityManager)
            g.rDemo->NoteCrowd(entities->GetLiveEnemyCount(), entities->GetLiveProjectileCount());
        // Example: a record "120 S gate" is served here when iTicksRun is 120, after tick 120 has
        // run.
        std::string shot = g.rDemo->ScreenshotAfter(g.iTicksRun);
        if (!shot.empty())
        {
            RequestScreenshot(shot);
            LogHeroinePosition(shot);
        }
    }
    ScreenNotices().Tick();
    // Edits are picked up between ticks, never inside one.
    PollLiveReload();
    g.iTicksRun++;
    if (g.rDemo && g.rDemo->HasEnded(g.iTicksRun))
        g.bQuit = true;
}

// A frame is drawn only after a tick and when no event waits, so the frame rate
// never exceeds the tick rate. A pending screenshot is drawn regardless, so the
// picture belongs to the tick that asked for it.
bool FrameIsDue(const MainLoopState *state)
{
    const GlobalState &g = Global();
    // bRedraw is set by every timer handler and cleared only by the render handler that draws.
    return state->bRedraw && (al_is_event_queue_empty(g.rEventQueue) || g.sScreenshotRequest);
}

void SaveRequestedScreenshot()
{
    GlobalState &g = Global();
    if (!g.sScreenshotRequest)
        return;
    // Both render handlers call this before al_flip_display; clearing the request afterwards lets
    // the next one be accepted.
    SaveCanvasScreenshot(g.sScreenshotRequest);
    AssignString(&g.sScreenshotRequest, nullptr);
}

// The frame rate in the top right corner of every frame. Glyphs are built y-up,
// hence the negative y scale into the y-down canvas.
void DrawFrameRate()
{
    Font *font = Global().rSystemFont;
    if (!font)
        return;
    char text[32];
    // Zero-padded to four characters: 7.5 prints as 07.5 and 59.94 as 59.9.
    std::snprintf(text, sizeof text, "%04.1f", static_cast<double>(Global().fMeasuredFPS));
    DisplayManager::PushModelView();
    // x 450 sits near the right edge of the default 480-pixel canvas; the quarter scale shrinks
    // the glyphs.
    glTranslatef(450.0f, 10.0f, 0.0f);
    glScalef(0.25f, -0.25f, 1.0f);
    font->DrawText(0.0f, 0.0f, 0, text);
    DisplayManager::PopModelView();
}

// While a transition fades out or executes, the world stands still and only the
// transition is drawn.
bool TransitionBlocks()
{
    const TransitionManager *transitions = Global().rTransitionManager;
    return transitions && transitions->IsBlocking();
}

void UpdateTransition()
{
    if (TransitionManager *transitions = Global().rTransitionManager)
        transitions->Update();
}

void RenderTransition()
{
    if (TransitionManager *transitions = Global().rTransitionManager)
        transitions->Render();
}

void CheckGUIHotkeys()
{
    if (GUIManager *gui = Global().rGUIManager)
        gui->CheckHotkeys();
}

void UpdateGUI(int32_t code)
{
    if (GUIManager *gui = Global().rGUIManager)
        gui->Update(code);
}

void RenderGUI()
{
    if (GUIManager *gui = Global().rGUIManager)
        gui->Render();
}

// The world also stands still while the pause screen is open or the health bar
// is turning a pending heal into health.
bool GUIHoldsWorld()
{
    const GlobalState &g = Global();
    if (g.rGUIManager && (g.rGUIManager->IsPauseScreenOpen() || IsControlsCardOpen()))
        return true;
    return g.rEntityManager && g.rEntityManager->GetPlayer()->GetPendingHeal() != 0;
}

// Every gear shares HandleEvent. A switch made inside a timer handler only changes the slots, so
// the running handler still finishes its tick.
void InstallGear(GearHandler timer, GearHandler render)
{
    GlobalState &g = Global();
    g.rEventHandler = HandleEvent;
    g.rTimerHandler = timer;
    g.rRenderHandler = render;
}

// Everything a level's script made goes, so the next load starts clean.
void ClearLevelWorld()
{
    // Shared by ResetWorld and ReloadLevelInPlace; it leaves the level clock and the heroine's
    // health alone, which lets a reload keep them.
    if (CameraManager *cameras = Global().rCameraManager)
        cameras->GetActiveCamera()->ResetForLevelExit();
    if (MapManager *map = Global().rMapManager)
        map->UnloadMap();
    if (EntityManager *entities = Global().rEntityManager)
    {
        entities->ClearLevel();
        entities->ResetSpecialLists();
    }
    if (SpawnManager *spawns = GetSpawnManager())
        spawns->Clear();
}

void ResetWorld()
{
    // Leaving the level ends its clock; a live reload of it does not.
    if (SavedProgress *progress = Global().rProgress)
        progress->StopLevelClock();
    ClearLevelWorld();
    // She leaves with her health restored.
    if (EntityManager *entities = Global().rEntityManager)
        entities->GetPlayer()->ResetForNewMap();
}
} // namespace

void HandleEvent(MainLoopState *state)
{
    GlobalState &g = Global();
    const ALLEGRO_EVENT &event = g.mCurrentEvent;
    // Null during playback: live keyboard, mouse and joystick input is dropped, while mouse notes
    // to entities and GUI and F12 below still run.
    ControlManager *controls = LiveInputAllowed() ? g.rControlManager : nullptr;
    DebugPushPrint(false, "[Event Handler] Begin %i\n", static_cast<int>(event.type));
    switch (event.type)
    {
    case ALLEGRO_EVENT_TIMER:
        // A null timer slot falls back to the game gear, so a timer event always has a handler.
        if (!g.rTimerHandler)
            g.rTimerHandler = GameGearTimer;
        g.rTimerHandler(state);
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        g.bQuit = true;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        // Named by tick, e.g. shot-1200; falls through so F12 also reaches the controls as a key.
        if (event.keyboard.keycode == ALLEGRO_KEY_F12)
            RequestScreenshot("shot-" + std::to_string(g.iTicksRun));
        [[fallthrough]];
    case ALLEGRO_EVENT_KEY_UP:
        if (controls)
            controls->OnKeyboard(CaptureKeyboard());
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
        if (controls)
            controls->OnMouseMove(event.mouse.x, event.mouse.y);
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        if (controls)
            controls->OnMouseButtons(CaptureMouse());
        // The note is 0 for a press and 1 for a release; GameGearTimer sets it to -1 right before
        // the entity update.
        if (g.rEntityManager)
            g.rEntityManager->SetMouseButtonNote(0);
        DebugPushPrint(false, "[Mouse Down] Begin\n");
        UpdateGUI(GUIEvent::kMouseDown);
        DebugPopPrint("[Mouse Down] Completed\n");
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (controls)
            controls->OnMouseButtons(CaptureMouse());
        if (g.rEntityManager)
            g.rEntityManager->SetMouseButtonNote(1);
        DebugPushPrint(false, "[Mouse Up] Begin\n");
        UpdateGUI(GUIEvent::kMouseUp);
        DebugPopPrint("[Mouse Up] Completed\n");
        break;
    case ALLEGRO_EVENT_JOYSTICK_AXIS:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
        // Joystick events are captured only from the joystick held in rJoystick.
        if (controls && g.rJoystick)
            controls->OnJoystick(CaptureJoystick(g.rJoystick));
        break;
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        // Receives the controls pointer as is, null during playback.
        OnPadConfigurationChanged(controls);
        break;
    default:
        break;
    }
    DebugPopPrint("[Event Handler] Complete\n");
}

void GameGearTimer(MainLoopState *state)
{
    GlobalState &g = Global();
    DebugPushPrintS("Debug_GameGear", "[Timer] Begin\n");
    UpdateNetwork();
    DebugPrint("Controls\n");
    UpdateControls();
    DebugPrint("Hotkeys\n");
    CheckGUIHotkeys();
    DebugPrint("GUI\n");
    UpdateGUI(GUIEvent::kTick);
    DebugPrint("Map Manager\n");
    // The map stands still while a transition blocks, but the transition and the spawns below
    // update every tick.
    if (g.rMapManager && !TransitionBlocks())
        g.rMapManager->Update();
    DebugPrint("Transition Manager\n");
    UpdateTransition();
    DebugPrint("Spawn Manager\n");
    if (SpawnManager *spawns = GetSpawnManager())
        spawns->Update();
    // Entities, camera and level clock run only when neither a transition nor the GUI holds the
    // world.
    if (!TransitionBlocks() && !GUIHoldsWorld())
    {
        DebugPrint("Entity Manager\n");
        if (g.rEntityManager)
        {
            g.rEntityManager->SetMouseButtonNote(-1);
            g.rEntityManager->Update();
        }
        DebugPrint("Camera Manager\n");
        if (g.rCameraManager)
            g.rCameraManager->Update();
        // A level's time runs while its world does: not paused, not fading.
        if (g.rProgress && g.rMapManager)
            g.rProgress->CountLevelTick(g.rMapManager->GetMapName());
    }
    state->bRedraw = true;
    DebugPopPrint("[Timer] Complete\n");
    // A title request is acted on after the world update; the new gear's handlers take over from
    // the next timer event.
    if (g.rGUIManager && g.rGUIManager->IsTitleRequested())
    {
        SwitchToTitle();
        g.rGUIManager->ClearTitleRequest();
    }
    // Runs even right after a switch to the title.
    if (g.rEntityManager)
        g.rEntityManager->EndTick();
    FinishTick();
}

void GameGearRender(MainLoopState *state)
{
    GlobalState &g = Global();
    DebugPushPrintS("Debug_GameGearRender", "[GameGear Render Begin]\n");
    // When skipped, bRedraw stays set, so a later check draws the frame once the queue is empty.
    if (!FrameIsDue(state) || !g.rDisplayManager)
    {
        DebugPopPrint("[GameGear Render Unnecessary]\n");
        return;
    }
    DebugPrint("Clearing\n");
    state->bRedraw = false;
    DisplayManager &display = *g.rDisplayManager;
    display.BeginCanvas();
    display.ComputeViewport();
    DisplayManager::ClearFrame();
    // Drawn back to front: background packs, entities, map, spawns, GUI, then the transition, all
    // moved by the shake.
    if (!TransitionBlocks())
    {
        // The shake moves the whole scene: the world, the GUI and the transition
        // over them. Only the frame-rate text below keeps its place.
        float shakeX = 0.0f, shakeY = 0.0f;
        if (g.rMapManager)
            g.rMapManager->GetShakeOffset(shakeX, shakeY);
        DisplayManager::PushModelView();
        glTranslatef(shakeX, shakeY, 0.0f);
        if (g.rMapManager)
            g.rMapManager->RenderBackgroundPacks();
        if (g.rEntityManager)
            g.rEntityManager->Render();
        DebugPrint("Rendered Entities\n");
        if (g.rMapManager)
            g.rMapManager->Render();
        DebugPrint("Rendered Map\n");
        if (SpawnManager *spawns = GetSpawnManager())
            spawns->Render();
        DebugPrint("Spawn Manager\n");
        RenderGUI();
        DebugPrint("Rendered GUI\n");
        RenderTransition();
        DebugPrint("Rendered TransitionManager\n");
        DisplayManager::PopModelView();
    }
    else
    {
        // While a transition blocks, only it is drawn, unshaken.
        RenderTransition();
    }
    // Fade, notices and frame rate sit outside the shake translation, over everything else.
    if (g.rGUIManager)
        g.rGUIManager->RenderFade();
    RenderNoticeOverlay(ScreenNotices(), g.rSystemFont);
    DrawFrameRate();
    SaveRequestedScreenshot();
    al_flip_display();
    display.EndCanvas();
    RunFPSCounter(state);
    DebugPopPrint("[GameGear Render Complete]\n");
}

// No map, spawn, entity or camera update here, but FinishTick still counts ticks, so demos and
// screenshots work on menus too.
void LevelSelectTimer(MainLoopState *state)
{
    DebugPushPrintS("Debug_LevelSelectGear", "[Timer] Begin\n");
    DebugPrint("Network\n");
    UpdateNetwork();
    DebugPrint("Controls\n");
    UpdateControls();
    DebugPrint("Hotkeys\n");
    CheckGUIHotkeys();
    DebugPrint("GUI\n");
    UpdateGUI(GUIEvent::kTick);
    DebugPrint("Transition Manager\n");
    UpdateTransition();
    state->bRedraw = true;
    DebugPopPrint("[Timer] Complete\n");
    FinishTick();
}

void LevelSelectRender(MainLoopState *state)
{
    GlobalState &g = Global();
    DebugPushPrintS("Debug_LevelSelectGearRender", "[LevelSelectGear Render Begin]\n");
    if (!FrameIsDue(state) || !g.rDisplayManager)
    {
        DebugPopPrint("[LevelSelectGear Render Unnecessary]\n");
        return;
    }
    DebugPrint("Clearing\n");
    state->bRedraw = false;
    DisplayManager &display = *g.rDisplayManager;
    display.ComputeViewport();
    display.BeginCanvas();
    // Cleared to transparent black before the GUI.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!TransitionBlocks())
    {
        RenderGUI();
        DebugPrint("Rendered GUI\n");
    }
    // The transition is drawn every frame here, not only while it blocks.
    RenderTransition();
    RenderNoticeOverlay(ScreenNotices(), g.rSystemFont);
    // Blending is set explicitly before the frame-rate text in this gear.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawFrameRate();
    SaveRequestedScreenshot();
    al_flip_display();
    display.EndCanvas();
    RunFPSCounter(state);
    DebugPopPrint("[LevelSelectGear Render Complete]\n");
}

void SwitchToGameGear()
{
    // The world is not reset: whatever level is loaded stays for the game gear.
    InstallGear(GameGearTimer, GameGearRender);
    if (GUIManager *gui = Global().rGUIManager)
        gui->EnterGameGear();
}

void SwitchToLevelSelect()
{
    // Differs from SwitchToTitle only in the flag passed to EnterMenuGear.
    InstallGear(LevelSelectTimer, LevelSelectRender);
    ResetWorld();
    if (GUIManager *gui = Global().rGUIManager)
        gui->EnterMenuGear(false);
}

void SwitchToTitle()
{
    InstallGear(LevelSelectTimer, LevelSelectRender);
    ResetWorld();
    if (GUIManager *gui = Global().rGUIManager)
        gui->EnterMenuGear(true);
}

bool IsGameGearActive()
{
    // Judged by the timer slot alone.
    return Global().rTimerHandler == GameGearTimer;
}

// Keeps the level clock running: ClearLevelWorld is used instead of ResetWorld, so neither the
// clock stops nor her health is restored by the reset.
bool ReloadLevelInPlace(std::string &outcome)
{
    GlobalState &g = Global();
    MapManager *map = g.rMapManager;
    if (!IsGameGearActive() || !map || !map->GetMapName() || !g.rEntityManager)
    {
        outcome = "no level is being played";
        return false;
    }
    // Copied before ClearLevelWorld unloads the map; the copy serves the load and both messages.
    const std::string name = map->GetMapName();
    PlayerPony *player = g.rEntityManager->GetPlayer();
    float x = 0.0f, y = 0.0f, z = 0.0f;
    player->GetPosition(x, y, z);
    const int32_t health = player->GetHealth();
    ClearLevelWorld();
    if (!map->LoadMapFile(name.c_str()))
    {
        outcome = "level " + name + " did not load";
        std::fprintf(stderr, "WARNING:  Level %s failed to load.  Going to level select.\n", name.c_str());
        // The level select runs ResetWorld, so after a failed reload her health is restored and
        // the clock stopped.
        SwitchToLevelSelect();
        return false;
    }
    // Set after the load, so the kept position and health override what the fresh level set.
    player->StandAt(x, y, z);
    player->SetHealth(health);
    char where[96];
    // %.0f rounds, e.g. x 123.6 shows as 124; snprintf cuts the text at 95 characters for a long
    // name.
    std::snprintf(where, sizeof where, "level %s loaded again, Pella kept at %.0f %.0f", name.c_str(),
                  static_cast<double>(x), static_cast<double>(y));
    outcome = where;
    return true;
}
