#pragma once
// Executors: small command objects that each do one thing when executed - load a
// map, start a transition around another executor, show or hide a GUI object,
// play a sound, stop the music. GUI buttons hold lists of them; the transition
// manager runs one at the black point of a fade.
#include "entities/RootObject.h"

#include <cstdint>
#include <optional>
#include <string>

// Loads the level and enters the in-level gear. A level that fails to load is
// reported and the level select shown instead, as for a level that is missing:
// the heroine is never left in an empty world. False when the load failed.
bool EnterLevelOrLevelSelect(const char *name);

class RootExecutor : public RootObject
{
  public:
    static constexpr int32_t kTypeCode = 20000;

    RootExecutor();
    virtual void Execute() = 0;
    virtual void Run() { Execute(); }
};

// Loads a map and switches to the in-level gear.
class TransExec_AnyToMap : public RootExecutor
{
  public:
    static constexpr int32_t kTypeCode = 20001;

    explicit TransExec_AnyToMap(const char *mapPath = nullptr);
    void SetMapPath(const char *mapPath);
    const char *GetMapPath() const { return mMapPath ? mMapPath->c_str() : nullptr; }
    void Execute() override;

  private:
    std::optional<std::string> mMapPath;
};

// Sets the fade speeds and starts a transition around another executor. The
// wrapped executor belongs to whoever made this one (a GUI button), unless
// handOver is set: then it goes to the transition manager when executed.
class TransExec_CauseTransition : public RootExecutor
{
  public:
    TransExec_CauseTransition(RootExecutor *wrapped, float fadeOut, float fadeIn, bool handOver = false);
    ~TransExec_CauseTransition() override;
    void Execute() override;
    RootExecutor *GetWrapped() const { return rWrapped; }

  private:
    RootExecutor *rWrapped;
    float mFadeOut, mFadeIn;
    bool mHandOver;
};

class GUIExec_ShowHideObject : public RootExecutor
{
  public:
    explicit GUIExec_ShowHideObject(const char *objectName = nullptr, bool show = true);
    void Execute() override;

  private:
    std::optional<std::string> mObjectName;
    bool mShow;
};

class AudioExec_PlaySound : public RootExecutor
{
  public:
    explicit AudioExec_PlaySound(const char *soundName = nullptr);
    void Execute() override;

  private:
    std::optional<std::string> mSoundName;
};

// Stops the music, fading over fadeTicks when not 0, at once otherwise.
class AudioExec_StopMusic : public RootExecutor
{
  public:
    explicit AudioExec_StopMusic(int32_t fadeTicks = 0);
    void Execute() override;

  private:
    int32_t mFadeTicks;
};
