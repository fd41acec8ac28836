#pragma once
// GUIManager: the GUI's one root. It owns the top-level objects (the first is the
// front-most), the running GUI animations, the modal stack (entry 0 is the top),
// the full-screen fade and the hotkeys. The gears call it each tick - hotkeys,
// then the update, which also carries mouse presses - and draw it over the game.
#include "core/NamedList.h"
#include "gui/GUIBaseObject.h"

#include <cstdint>
#include <memory>
#include <string>

class GUIManager;

// A running GUI animation. The one kind is the opacity fade below.
struct GUIAnimation
{
    bool bDone = false;
    bool bHideWhenDone = false;
    GUIBaseObject *rTarget = nullptr;
    // The fade's parameters.
    float fStartAlpha = 0.0f;
    float fTargetAlpha = 0.0f;
    int32_t iCounter = 0;
    int32_t iTotal = 0;
    void (*rTick)(GUIAnimation &animation) = nullptr;
    int32_t iDelay = 0; // ticks before the first tick function call
};

// A fade of the target's opacity from its effective opacity now to targetAlpha
// over ticks (0: at the first tick).
GUIAnimation *CreateGUIFade(GUIBaseObject *target, float targetAlpha, int32_t ticks, bool hideWhenDone);

class GUIManager
{
  public:
    // The player's bar, in the order of the default objects.
    static constexpr const char *kBossHealthBar = "BossHealthBar";
    static constexpr const char *kPellaHealthBar = "PellaHealthBar";
    static constexpr const char *kLevelSelectScreen = "LevelSelectScreen";
    static constexpr const char *kTitleScreen = "TitleScreen";
    static constexpr const char *kPauseScreen = "PauseScreen";
    static constexpr const char *kWatermark = "Watermark";
    static constexpr int32_t kWatermarkPeriod = 1200;
    static constexpr int32_t kWatermarkAlternateTicks = 100;
    static constexpr const char *kWatermarkText = "Zarvoxel X  -  early build";
    static constexpr const char *kWatermarkAlternate = "Zarvoxel X  -  all art made by its generators";

    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager &) = delete;
    GUIManager &operator=(const GUIManager &) = delete;

    // The screens of the game, built once after the resources are loaded.
    void CreateDefaultObjects();

    // Takes the object; a null name or object is ignored.
    void AddObject(const char *name, GUIBaseObject *object);
    GUIBaseObject *FindObject(const char *name) const;
    int32_t GetObjectCount() const { return mObjects.GetCount(); }
    GUIBaseObject *GetObjectAt(int32_t index) const;
    // Detaches and destroys a top-level object (held back while a dispatch runs).
    bool RemoveObject(GUIBaseObject *object);
    // Within its parent's list, or the top-level list: drawn first, asked last.
    void SendToBack(GUIBaseObject *object);

    // The modal stack.
    void PushModal(GUIBaseObject *object);
    void PopModal();
    bool IsOnModalStack(const GUIBaseObject *object) const;
    GUIBaseObject *GetModalTop() const;
    int32_t GetModalStackSize() const { return mModalStack.GetCount(); }
    // The pause screen is open when it is the top of the modal stack.
    bool IsPauseScreenOpen() const;

    // The full-screen fade.
    void StartFade(int32_t startStep, int32_t direction, int32_t steps, float r, float g, float b, float a);
    bool IsFading() const { return mFadeDirection != 0; }
    int32_t GetFadeStep() const { return mFadeStep; }
    float GetFadeAlpha() const { return mFadeA; }

    // Replaces every animation filed under that name. Takes the record.
    void AddAnimation(const char *name, GUIAnimation *animation);
    int32_t GetAnimationCount() const { return mAnimations.GetCount(); }
    GUIAnimation *FindAnimation(const char *name) const;

    void GetMouseClickCoords(float &x, float &y) const
    {
        x = mMouseX;
        y = mMouseY;
    }
    bool IsMouseHeld() const { return mMouseHeld; }

    // code: -1 a tick, 0 a mouse button went down, 1 it went up. True when an object handled it.
    bool Update(int32_t code);
    void CheckHotkeys();
    // Needs GL.
    void Render();
    void RenderFade();

    // What the gears do to the screens when they switch: a level shows the
    // heroine's bar; the menus hide both bars, forget the boss and open the title
    // or the level select.
    void EnterGameGear();
    void EnterMenuGear(bool title);

    void RequestTitle(bool thanks);
    bool IsTitleRequested() const { return mForceToTitle; }
    void ClearTitleRequest() { mForceToTitle = false; }

    // An object is going away: nothing here may keep pointing at it.
    void ForgetObject(const GUIBaseObject *object);

  private:
    void RunAnimations();
    void UpdateWatermark();

    NamedList mObjects{true};
    NamedList mAnimations{true};
    NamedList mModalStack{false};
    float mFadeR = 0.0f, mFadeG = 0.0f, mFadeB = 0.0f, mFadeA = 0.0f;
    int32_t mFadeStep = 0, mFadeDirection = 0, mFadeSteps = 0;
    bool mMouseHeld = false;
    float mMouseX = 0.0f, mMouseY = 0.0f;
    bool mForceToTitle = false;
    int32_t mWatermarkTicks = 0;
};
