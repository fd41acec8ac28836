#pragma once
// GlobalState: the one process-wide record. Every manager is owned here and
// reached through Global(); the three handler slots are the current gear.
#include "resources/ResourceRef.h"

#include <allegro5/allegro.h>
#include <cstdint>

class NamedList;
class LuaManager;
class OptionsManager;
class DisplayManager;
class ControlManager;
class DataLibrary;
class TindleLumpManager;
class LoadInterrupt;
class Font;
class EntityManager;
class MapManager;
class CameraManager;
class AudioManager;
class TransitionManager;
class DemoSession;
class GUIManager;
class NetworkManager;
class SavedProgress;

struct MainLoopState
{
    bool bRedraw = false;
    int32_t iFrameCount = 0;
    double dFPSClock = 0.0;
    double dNow = 0.0;
};

using GearHandler = void (*)(MainLoopState *);

struct GlobalState
{
    ALLEGRO_DISPLAY *rDisplay = nullptr;
    ALLEGRO_EVENT_QUEUE *rEventQueue = nullptr;
    ALLEGRO_EVENT mCurrentEvent{};
    ALLEGRO_TIMER *rTimer = nullptr;
    ALLEGRO_JOYSTICK *rJoystick = nullptr;
    LoadInterrupt *rLoadInterrupt = nullptr;
    NamedList *rDirectoryStack = nullptr;

    TindleLumpManager *rLumpManager = nullptr;
    LuaManager *rLuaManager = nullptr;
    OptionsManager *rOptionsManager = nullptr;
    DisplayManager *rDisplayManager = nullptr;
    ControlManager *rControlManager = nullptr;
    ResourceRef<Font> rSystemFont; // owned by the DataLibrary; null once purged
    EntityManager *rEntityManager = nullptr;
    MapManager *rMapManager = nullptr;
    CameraManager *rCameraManager = nullptr;
    AudioManager *rAudioManager = nullptr;
    NetworkManager *rNetworkManager = nullptr;
    TransitionManager *rTransitionManager = nullptr;
    GUIManager *rGUIManager = nullptr;
    DataLibrary *rDataLibrary = nullptr;

    int32_t iWindowW = 800, iWindowH = 600;
    int32_t iCanvasW = 480, iCanvasH = 360;
    int32_t iViewportW = 800, iViewportH = 600;

    char *sProgramPath = nullptr;
    bool bQuit = false;
    float fTargetFPS = 60.0f;
    float fMeasuredFPS = 0.0f;
    bool bLogFPS = false;
    bool bBootJoystick = false;
    bool bSkipToLevel = false;
    char *sSkipLevelName = nullptr;
    bool bConnectLoomtide = false;
    uint16_t iLoomtidePort = 6012; // -loomtideport; tests pick a free one
    bool bStartupDebug = false;

    GearHandler rEventHandler = nullptr;
    GearHandler rTimerHandler = nullptr;
    GearHandler rRenderHandler = nullptr;

    // Demo recording and playback, screenshots (null/empty when unused).
    DemoSession *rDemo = nullptr;
    uint32_t iTicksRun = 0;
    bool bTimeDemo = false;
    char *sScreenshotRequest = nullptr;

    // The levels cleared so far, read at boot (null before and in tests without it).
    SavedProgress *rProgress = nullptr;
};

GlobalState &Global();

// Boot step 1: every field back to its default; creates the directory-scan list.
void ResetGlobalState();
