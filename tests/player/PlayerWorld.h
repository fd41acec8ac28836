#pragma once
// A small world for the heroine: a level drawn as text (AsciiWorld), the entity
// manager that owns her, an active camera, a control manager the test presses
// keys on, and an audio manager whose device records every play and stop by
// sound name. Tick() runs one in-level tick the way the game gear does: the
// controls, then the entity pass (the heroine first), then the end-of-tick pass.
// EnableScripts() adds every script family; RunScript() runs a chunk with them.
// Everything installed in GlobalState comes back when the world goes.
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/LadderZone.h"
#include "entities/PushZone.h"
#include "entities/SlideZone.h"
#include "entities/SlipZone.h"
#include "platform/AudioManager.h"
#include "platform/AudioTestSupport.h"
#include "platform/ControlManager.h"
#include "platform/SilentAudioBackend.h"
#include "player/PlayerPony.h"
#include "core/NamedList.h"
#include "core/OptionsManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "world/AsciiWorld.h"
#include "world/CameraManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

// Builds level art: a width x height field of free cells with solid rectangles.
class LevelArt
{
  public:
    LevelArt(int32_t width, int32_t height) : mRows(static_cast<size_t>(height), std::string(width, '.')) {}

    // Fills the half-open rectangle [x0, x1) x [y0, y1) with c (clipped to the art).
    LevelArt &Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, char c = '#')
    {
        const int32_t width = mRows.empty() ? 0 : static_cast<int32_t>(mRows.front().size());
        const int32_t height = static_cast<int32_t>(mRows.size());
        for (int32_t y = std::max(0, y0); y < std::min(height, y1); y++)
            for (int32_t x = std::max(0, x0); x < std::min(width, x1); x++)
                mRows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
        return *this;
    }
    // Solid from row y to the bottom of the art.
    LevelArt &Floor(int32_t y) { return Fill(0, y, 1 << 20, 1 << 20); }

    std::vector<std::string> Rows() const { return mRows; }

  private:
    std::vector<std::string> mRows;
};

// One effect script run: its name (the script's file name without ".lua"), the
// text and numbers it was handed, and the tick.
struct EffectEvent
{
    int32_t tick;
    std::string name;
    std::string text;
    float x, y, flag;
};

struct SoundEvent
{
    int32_t tick; // the world's tick in which it happened (1 for the first Tick)
    std::string name;
    bool stop;
};

// The silent device, noting which registered sound each play or stop was for.
class RecordingAudioBackend : public SilentAudioBackend
{
  public:
    explicit RecordingAudioBackend(std::vector<SoundEvent> &events, const int32_t &tick) : mEvents(events), mTick(tick)
    {
    }

    bool Play(AudioHandle handle, float volume) override
    {
        Note(handle, false);
        return SilentAudioBackend::Play(handle, volume);
    }
    void Stop(AudioHandle handle) override
    {
        Note(handle, true);
        SilentAudioBackend::Stop(handle);
    }

  private:
    void Note(AudioHandle handle, bool stop)
    {
        if (const SilentChannel *channel = Find(handle))
            mEvents.push_back({mTick, std::filesystem::path(channel->path).stem().string(), stop});
    }

    std::vector<SoundEvent> &mEvents;
    const int32_t &mTick;
};

class PlayerWorld
{
  public:
    // Every sound the heroine's movement, spawn, death and buster play or stop.
    static constexpr const char *kSounds[] = {
        "Jump",        "Dash",         "Land",        "BusterCharging",  "TeleportIn",      "PellaDying",
        "TeleportOut", "PellaInjured", "SubtankFill", "Rank1BusterShot", "Rank2BusterShot", "Rank3BusterShot"};

    explicit PlayerWorld(const std::vector<std::string> &art)
        : mBlocks(false, false, false), mWorld(art), mSavedCameras(Global().rCameraManager),
          mSavedControls(Global().rControlManager), mSavedAudio(Global().rAudioManager)
    {
        mDirectory = std::filesystem::temp_directory_path() /
                     ("zx-pella-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(mDirectory);
        mAudio = std::make_unique<AudioManager>(std::make_unique<RecordingAudioBackend>(mSounds, mTick));
        // Streams, so that stops reach the device too.
        for (const char *name : kSounds)
        {
            const std::filesystem::path file = mDirectory / (std::string(name) + ".ogg");
            std::ofstream(file) << "RIFF";
            mAudio->Register(name, "AsSound", "AsStream", file.string().c_str());
        }
        Global().rCameraManager = &mCameras;
        Global().rControlManager = &mControls;
        Global().rAudioManager = mAudio.get();
    }

    ~PlayerWorld()
    {
        if (mLua)
        {
            std::error_code ignored;
            std::filesystem::current_path(mSavedDirectory, ignored);
            GlobalState &g = Global();
            g.rLuaManager = mSavedScriptManagers.lua;
            mLua.reset();
            g.rDataLibrary = mSavedScriptManagers.library;
            g.rOptionsManager = mSavedScriptManagers.options;
            g.rDirectoryStack = mSavedScriptManagers.directories;
            rRecording = nullptr;
        }
        Global().rCameraManager = mSavedCameras;
        Global().rControlManager = mSavedControls;
        Global().rAudioManager = mSavedAudio;
        mAudio.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mDirectory, ignored);
    }

    PlayerWorld(const PlayerWorld &) = delete;
    PlayerWorld &operator=(const PlayerWorld &) = delete;

    PlayerPony &Pella() { return *mWorld.Entities().GetPlayer(); }
    AsciiWorld &Ascii() { return mWorld; }
    EntityManager &Entities() { return mWorld.Entities(); }
    MapManager &Map() { return mWorld.Map(); }
    CameraManager &Cameras() { return mCameras; }
    ControlManager &Controls() { return mControls; }
    int32_t TickCount() const { return mTick; }

    // Puts her box's top-left corner at (x, y).
    void Place(float x, float y) { Pella().SetPositionAutoCenter(x, y, 0.0f); }
    // Puts her feet on row groundY (her box's bottom edge there), left edge at x.
    void Stand(float x, float groundY) { Place(x, groundY - 52.0f); }

    // Input: a held control stays down until released; a tap is down for the next
    // tick only.
    void Hold(const char *control) { mHeld.insert(control); }
    void Release(const char *control)
    {
        mHeld.erase(control);
        mTapped.erase(control);
    }
    void ReleaseAll()
    {
        mHeld.clear();
        mTapped.clear();
    }
    void Tap(const char *control) { mTapped.insert(control); }

    void Tick(int32_t count = 1)
    {
        for (int32_t i = 0; i < count; i++)
        {
            mTick++;
            KeyboardSnapshot keys;
            for (const std::set<std::string> *set : {&mHeld, &mTapped})
                for (const std::string &name : *set)
                    keys.down[mControls.GetControlState(name.c_str()).primary.key] = true;
            mTapped.clear();
            mControls.OnKeyboard(keys);
            mControls.Update();
            mWorld.Entities().Update();
            mWorld.Entities().EndTick();
        }
    }

    // Zones, registered in their special lists as the zone script calls do.
    LadderZone *AddLadder(float left, float top, float right, float bottom)
    {
        return AddZone(new LadderZone(), SpecialList::kLadders, "Ladder", left, top, right, bottom);
    }
    SlideZone *AddSlide(float left, float top, float right, float bottom, float factor)
    {
        SlideZone *zone = AddZone(new SlideZone(), SpecialList::kSlides, "Slide", left, top, right, bottom);
        zone->SetSlideFactor(factor);
        return zone;
    }
    SlipZone *AddSlip(float left, float top, float right, float bottom)
    {
        return AddZone(new SlipZone(), SpecialList::kSlips, "Slip", left, top, right, bottom);
    }
    PushZone *AddPush(float left, float top, float right, float bottom, float pushX, float pushY)
    {
        PushZone *zone = AddZone(new PushZone(), SpecialList::kPushes, "Push", left, top, right, bottom);
        zone->SetPush(pushX, pushY);
        return zone;
    }

    // Scripts: from here on the world has a Lua manager of its own with every
    // script family registered, and the data library and options the families act
    // on, so a test can drive the heroine through script calls while she moves.
    // The working directory moves into the world's directory until the world goes.
    void EnableScripts()
    {
        if (mLua)
            return;
        GlobalState &g = Global();
        mSavedScriptManagers = {g.rLuaManager, g.rDataLibrary, g.rOptionsManager, g.rDirectoryStack};
        if (!g.rDataLibrary)
            g.rDataLibrary = (mLibrary = std::make_unique<DataLibrary>()).get();
        if (!g.rOptionsManager)
            g.rOptionsManager = &mOptions.emplace();
        if (!g.rDirectoryStack)
            g.rDirectoryStack = &mDirectories.emplace(true);
        mLua = std::make_unique<LuaManager>();
        RegisterAllScriptFamilies(mLua->GetState());
        lua_register(mLua->GetState(), "RecordEffect", &PlayerWorld::RecordEffect);
        g.rLuaManager = mLua.get();
        rRecording = this;
        mSavedDirectory = std::filesystem::current_path();
        std::filesystem::current_path(mDirectory);
    }

    // Runs a chunk with the script families (enabling them first) and returns
    // what it wrote to standard error.
    std::string RunScript(const std::string &text)
    {
        EnableScripts();
        testing::internal::CaptureStderr();
        mLua->ExecuteString(text.c_str());
        return testing::internal::GetCapturedStderr();
    }

    // Effects: the effect scripts the heroine runs become stand-ins that only note
    // their arguments (see Effects()); the script families stay available.
    void RecordEffects()
    {
        EnableScripts();
        const std::filesystem::path sprites = mDirectory / "Data" / "Scripts" / "Sprites";
        std::filesystem::create_directories(sprites);
        for (const char *name : {"DashKickup", "DustCloud", "DustCloudSlide", "BusterMedSpawn", "BusterFullSpawn"})
            std::ofstream(sprites / (std::string(name) + ".lua")) << "RecordEffect(\"" << name << "\")\n";
    }
    const std::vector<EffectEvent> &Effects() const { return mEffects; }
    std::vector<EffectEvent> EffectsNamed(const char *name) const
    {
        std::vector<EffectEvent> found;
        for (const EffectEvent &event : mEffects)
            if (event.name == name)
                found.push_back(event);
        return found;
    }

    // Sounds.
    const std::vector<SoundEvent> &Sounds() const { return mSounds; }
    void ClearSounds() { mSounds.clear(); }
    // The ticks in which the sound was played (or stopped).
    std::vector<int32_t> TicksOf(const char *name, bool stop = false) const
    {
        std::vector<int32_t> ticks;
        for (const SoundEvent &event : mSounds)
            if (event.name == name && event.stop == stop)
                ticks.push_back(event.tick);
        return ticks;
    }
    int32_t CountOf(const char *name) const { return static_cast<int32_t>(TicksOf(name).size()); }

  private:
    static inline PlayerWorld *rRecording = nullptr;

    static int RecordEffect(lua_State *L)
    {
        const LuaManager *lua = Global().rLuaManager;
        if (!rRecording || !lua || !lua_isstring(L, 1))
            return 0;
        auto number = [&](int32_t index)
        {
            const char *text = lua->GetArgument(index);
            return text ? std::strtof(text, nullptr) : -12345.0f;
        };
        const char *text = lua->GetArgument(0);
        rRecording->mEffects.push_back(
            {rRecording->mTick, lua_tostring(L, 1), text ? text : "", number(1), number(2), number(3)});
        return 0;
    }

    static void DeleteZone(void *zone) { delete static_cast<RootEntity *>(zone); }

    template <typename Zone>
    Zone *AddZone(Zone *zone, const char *list, const char *name, float left, float top, float right, float bottom)
    {
        zone->SetRect(left, top, right, bottom);
        if (!mWorld.Entities().RegisterSpecialObject(list, name, static_cast<RootEntity *>(zone), DeleteZone))
            throw std::runtime_error("PlayerWorld: no special list for the zone");
        return zone;
    }

    ScopedAudioBlocks mBlocks;
    AsciiWorld mWorld;
    CameraManager mCameras;
    ControlManager mControls;
    std::filesystem::path mDirectory;
    int32_t mTick = 0;
    std::vector<SoundEvent> mSounds;
    std::unique_ptr<AudioManager> mAudio;
    std::set<std::string> mHeld, mTapped;
    std::vector<EffectEvent> mEffects;
    std::unique_ptr<LuaManager> mLua;
    // What the script families act on, made only where the test has none.
    std::unique_ptr<DataLibrary> mLibrary;
    std::optional<OptionsManager> mOptions;
    std::optional<NamedList> mDirectories;
    struct
    {
        LuaManager *lua;
        DataLibrary *library;
        OptionsManager *options;
        NamedList *directories;
    } mSavedScriptManagers{};
    std::filesystem::path mSavedDirectory;
    CameraManager *mSavedCameras;
    ControlManager *mSavedControls;
    AudioManager *mSavedAudio;
};

// A flat test level: 640 x 240 pixels, solid from row 200 down, with walls one
// pixel beyond either edge (the art's edge). Her feet go on row 200.
inline std::vector<std::string> FlatLevel(int32_t width = 640, int32_t height = 240, int32_t groundY = 200)
{
    return LevelArt(width, height).Floor(groundY).Rows();
}
