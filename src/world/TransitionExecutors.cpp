/*
 * Executors run their action through Global(): each Execute looks up the manager it needs at that
 * moment and does nothing when it is absent. String arguments are stored as optional copies, so a
 * null argument stays distinct from an empty one and the caller's buffer may go away. A map load
 * that fails falls back to the level select. The transition executor passes its wrapped executor
 * to the transition manager and gives up ownership only when handOver is set.
 */
#include "world/TransitionExecutors.h"

#include "core/Gears.h"
#include "core/GlobalState.h"
#include "gui/GUIManager.h"
#include "platform/AudioManager.h"
#include "platform/ControlManager.h"
#include "world/MapManager.h"
#include "world/TransitionManager.h"

#include <cstdio>

namespace
{
// The executor keeps its own copy instead of the caller's pointer, and null stays empty.
std::optional<std::string> Copy(const char *text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// Used only to print log lines.
const char *OrNull(const std::optional<std::string> &text)
{
    return text ? text->c_str() : "(null)";
}
} // namespace

// A missing map manager or a null name counts as a failed load and also leads to the level select.
bool EnterLevelOrLevelSelect(const char *name)
{
    MapManager *map = Global().rMapManager;
    if (map && name && map->LoadMapFile(name))
    {
        SwitchToGameGear();
        return true;
    }
    std::fprintf(stderr, "WARNING:  Level %s failed to load.  Going to level select.\n", name ? name : "(null)");
    SwitchToLevelSelect();
    return false;
}

RootExecutor::RootExecutor()
{
    // Only RootExecutor and TransExec_AnyToMap set a type code; the other executors keep 20000
    // from this constructor.
    mType = kTypeCode;
}

TransExec_AnyToMap::TransExec_AnyToMap(const char *mapPath) : mMapPath(Copy(mapPath))
{
    mType = kTypeCode;
}

void TransExec_AnyToMap::SetMapPath(const char *mapPath)
{
    mMapPath = Copy(mapPath);
}

void TransExec_AnyToMap::Execute()
{
    std::fprintf(stderr, "Executed any to level %s\n", OrNull(mMapPath));
    GlobalState &g = Global();
    if (g.rControlManager)
        g.rControlManager->ClearControlStates();
    // Which also shows the heroine's health bar.
    EnterLevelOrLevelSelect(mMapPath ? mMapPath->c_str() : nullptr);
}

TransExec_CauseTransition::TransExec_CauseTransition(RootExecutor *wrapped, float fadeOut, float fadeIn, bool handOver)
    : rWrapped(wrapped), mFadeOut(fadeOut), mFadeIn(fadeIn), mHandOver(handOver)
{
}

TransExec_CauseTransition::~TransExec_CauseTransition()
{
    // Handed over but never executed: nobody else will free it.
    if (mHandOver)
        delete rWrapped;
}

// With no transition manager, rWrapped stays put and the destructor frees it if it was handed
// over. Clearing rWrapped before the start keeps the destructor from freeing what the manager now
// owns. Executing again then passes null, which StartTransition ignores.
void TransExec_CauseTransition::Execute()
{
    TransitionManager *transitions = Global().rTransitionManager;
    if (!transitions)
        return;
    transitions->SetFadeSpeeds(mFadeOut, mFadeIn);
    RootExecutor *wrapped = rWrapped;
    if (mHandOver)
        rWrapped = nullptr; // the manager owns it from here
    transitions->StartTransition(wrapped, mHandOver);
}

GUIExec_ShowHideObject::GUIExec_ShowHideObject(const char *objectName, bool show)
    : mObjectName(Copy(objectName)), mShow(show)
{
}

void GUIExec_ShowHideObject::Execute()
{
    // The log line below is printed even when there is no GUI manager or the object is not found.
    if (GUIManager *gui = Global().rGUIManager; gui && mObjectName)
        if (GUIBaseObject *object = gui->FindObject(mObjectName->c_str()))
            object->SetVisible(mShow);
    std::fprintf(stderr, "Showed %s\n", OrNull(mObjectName));
}

AudioExec_PlaySound::AudioExec_PlaySound(const char *soundName) : mSoundName(Copy(soundName))
{
}

void AudioExec_PlaySound::Execute()
{
    if (AudioManager *audio = Global().rAudioManager; audio && mSoundName)
        audio->PlaySound(mSoundName->c_str());
}

AudioExec_StopMusic::AudioExec_StopMusic(int32_t fadeTicks) : mFadeTicks(fadeTicks)
{
}

void AudioExec_StopMusic::Execute()
{
    AudioManager *audio = Global().rAudioManager;
    if (!audio)
        return;
    // Any nonzero value, negatives included, takes the fade path.
    if (mFadeTicks != 0)
        audio->FadeOutMusic(mFadeTicks);
    else
        audio->StopAllMusic();
}
