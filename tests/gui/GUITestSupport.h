#pragma once
// A GUI with the managers it talks to: controls a test presses keys on, an entity
// manager with the heroine, and an audio manager that notes every sound played.
// The GUIManager is installed in GlobalState; everything comes back afterwards.
#include "core/Gears.h"
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "gui/GUIManager.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "player/PlayerWorld.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

class GUIWorld
{
  public:
    static constexpr const char *kSounds[] = {"MenuChange", "MenuSelect", "StageSelected", "HealthRecover",
                                              "SubtankFill"};

    GUIWorld() : mSaved(Global())
    {
        mDirectory = std::filesystem::temp_directory_path() /
                     ("zx-gui-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(mDirectory);
        mAudio = std::make_unique<AudioManager>(std::make_unique<RecordingAudioBackend>(mSounds, mTick));
        for (const char *name : kSounds)
        {
            const std::filesystem::path file = mDirectory / (std::string(name) + ".ogg");
            std::ofstream(file) << "RIFF";
            mAudio->Register(name, "AsSound", "AsStream", file.string().c_str());
        }
        GlobalState &g = Global();
        g.rControlManager = &mControls;
        g.rAudioManager = mAudio.get();
        g.rEntityManager = &mEntities;
        g.rGUIManager = &mGUI;
        g.rTimerHandler = GameGearTimer;
        g.bQuit = false;
    }

    ~GUIWorld()
    {
        GlobalState &g = Global();
        g.rControlManager = mSaved.rControlManager;
        g.rAudioManager = mSaved.rAudioManager;
        g.rEntityManager = mSaved.rEntityManager;
        g.rGUIManager = mSaved.rGUIManager;
        g.rTimerHandler = mSaved.rTimerHandler;
        g.rRenderHandler = mSaved.rRenderHandler;
        g.bQuit = mSaved.bQuit;
        std::error_code ignored;
        std::filesystem::remove_all(mDirectory, ignored);
    }

    GUIWorld(const GUIWorld &) = delete;
    GUIWorld &operator=(const GUIWorld &) = delete;

    GUIManager &GUI() { return mGUI; }
    ControlManager &Controls() { return mControls; }
    PlayerPony &Pella() { return *mEntities.GetPlayer(); }
    const std::filesystem::path &Directory() const { return mDirectory; }

    // The controls tapped go down for the next tick only.
    void Tap(const char *control) { mTapped.insert(control); }

    // One tick the way the gears run the GUI: controls, hotkeys, update.
    void Tick(int32_t count = 1)
    {
        for (int32_t i = 0; i < count; i++)
        {
            mTick++;
            UpdateControls();
            mGUI.CheckHotkeys();
            mGUI.Update(GUIEvent::kTick);
        }
    }
    void UpdateControls()
    {
        KeyboardSnapshot keys;
        for (const std::string &name : mTapped)
            keys.down[mControls.GetControlState(name.c_str()).primary.key] = true;
        mTapped.clear();
        mControls.OnKeyboard(keys);
        mControls.Update();
    }

    // A click at a canvas point: the press and the release as the event handler sends them.
    void Press(int32_t x, int32_t y)
    {
        mControls.SetMousePosition(x, y);
        mGUI.Update(GUIEvent::kMouseDown);
    }
    void Release(int32_t x, int32_t y)
    {
        mControls.SetMousePosition(x, y);
        mGUI.Update(GUIEvent::kMouseUp);
    }

    int32_t TickCount() const { return mTick; }
    std::vector<int32_t> TicksOf(const char *name) const
    {
        std::vector<int32_t> ticks;
        for (const SoundEvent &event : mSounds)
            if (event.name == name && !event.stop)
                ticks.push_back(event.tick);
        return ticks;
    }
    void ClearSounds() { mSounds.clear(); }

  private:
    GlobalState mSaved;
    std::filesystem::path mDirectory;
    int32_t mTick = 0;
    std::vector<SoundEvent> mSounds;
    std::unique_ptr<AudioManager> mAudio;
    ControlManager mControls;
    EntityManager mEntities;
    GUIManager mGUI;
    std::set<std::string> mTapped;
};
