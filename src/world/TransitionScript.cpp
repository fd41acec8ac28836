// TM_*: a level script changes map through a transition: TM_SetupTransition with
// "MapTarget", TM_ExecutorSetProperty with "MapPath" (and optionally
// "FadeSpeeds"), then TM_ExecTransition. The cannot-resolve texts are never muted.
#include "world/TransitionScript.h"

#include "core/GlobalState.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "world/TransitionExecutors.h"
#include "world/TransitionManager.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ScriptArgs;

const char *OrNull(const char *text)
{
    return text ? text : "(null)";
}

bool Named(lua_State *L, const char *name)
{
    const char *word = String(L, 1);
    return word && std::strcmp(word, name) == 0;
}

RootExecutor *ActiveExecutor()
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    if (!active || !active->IsTypeInRange(TypeCode::kExecutorFirst, TypeCode::kExecutorLast))
        return nullptr;
    return dynamic_cast<RootExecutor *>(active);
}

int TM_SetupTransition(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    library->PushActiveEntity(nullptr);
    const int count = Count(L);
    if (count == 0)
        return ReportInvalidArgs(L, "TM_SetupTransition");
    if (count != 1 || !Named(L, "MapTarget"))
    {
        std::fprintf(stderr, "TM_SetupTransition: Error, cannot resolve %s with %i args\n", OrNull(String(L, 1)),
                     count);
        return 0;
    }
    // Held by the manager until started, so a transition never started is not lost.
    TransitionManager *transitions = Global().rTransitionManager;
    if (!transitions)
        return 0;
    auto *executor = new TransExec_AnyToMap();
    transitions->AdoptPending(executor);
    library->SetActiveObject(executor);
    return 0;
}

int TM_ExecutorSetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count == 0)
        return ReportInvalidArgs(L, "TM_ExecutorSetProperty");
    TransitionManager *transitions = Global().rTransitionManager;
    if (count == 3 && Named(L, "FadeSpeeds") && transitions)
    {
        transitions->SetFadeSpeeds(Number(L, 2), Number(L, 3));
        return 0;
    }
    // Only the map executor has a path; another executor would be written as one.
    auto *toMap = dynamic_cast<TransExec_AnyToMap *>(ActiveExecutor());
    if (count == 2 && Named(L, "MapPath") && toMap)
    {
        toMap->SetMapPath(String(L, 2));
        return 0;
    }
    std::fprintf(stderr, "TM_ExecutorSetProperty: Error, cannot resolve %s with %i args\n", OrNull(String(L, 1)),
                 count);
    return 0;
}

int TM_ExecTransition(lua_State *)
{
    RootExecutor *executor = ActiveExecutor();
    TransitionManager *transitions = Global().rTransitionManager;
    if (!executor || !transitions)
        return 0;
    Global().rDataLibrary->PopActiveEntity();
    // The manager owns what the script set up; anything else made active belongs
    // to someone else (a GUI button) and is only borrowed.
    const bool owned = transitions->ReleasePending(executor);
    transitions->StartTransition(executor, owned);
    return 0;
}

const ScriptFunction kFunctions[] = {
    {"TM_SetupTransition", TM_SetupTransition, "\"MapTarget\"",
     "Creates a map transition and makes it active; set its map with TM_ExecutorSetProperty, then TM_ExecTransition."},
    {"TM_ExecutorSetProperty", TM_ExecutorSetProperty, "\"FadeSpeeds\", out, in / \"MapPath\", map name",
     "Sets the transition manager's fade speeds (0 or less: 0.1 per tick), or the map of the active transition."},
    {"TM_ExecTransition", TM_ExecTransition, "",
     "Starts the active transition: restores the caller's active object, fades out, changes map, fades in."},
};
} // namespace

void RegisterTransitionScripts(lua_State *L)
{
    RegisterScriptFamily(L, "TM", kFunctions);
}

std::span<const ScriptFunction> TransitionScriptFunctions()
{
    return kFunctions;
}
