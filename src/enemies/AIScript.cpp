// The scripts' handles on an enemy's movements and attacks: AIMovementHandler_*
// queues and tunes movements, AIAttackHandler_* and AIAttack_* queue and tune
// attacks, and AISC_* is what a script-control movement's own script calls.
#include "enemies/AIScript.h"

#include "core/GlobalState.h"
#include "enemies/AIAttackHandler.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/AIScriptControl.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyTypes.h"
#include "entities/RootProjectile.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/PropertyDispatch.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ScriptArgs;

// The object scripts are currently addressing, which is the data library's active object. It is
// null when no library is set, so every call below can return quietly before the globals exist.
RootObject *ActiveObject()
{
    DataLibrary *library = Global().rDataLibrary;
    return library ? library->GetActiveObject() : nullptr;
}

// The active object when it has the type code and class; otherwise the warning
// with its address (when a warning is given) and null.
template <typename T> T *Active(int32_t type, const char *warning)
{
    // Both checks must pass. An object whose type code matches but whose class does not still
    // yields null. The printed address is null when nothing is active, and a null warning makes
    // the failure silent.
    RootObject *active = ActiveObject();
    if (active && active->GetType() == type)
        if (auto *object = dynamic_cast<T *>(active))
            return object;
    if (warning)
        std::fprintf(stderr, "%s %p\n", warning, static_cast<void *>(active));
    return nullptr;
}

// Shared warnings for the lookups below. Each is printed followed by the active object's address.
constexpr const char *kNotMovementHandler = "Warning, current active object is not AIMovementHandler type.";
constexpr const char *kNotAttackHandler = "Warning, current active object is not AIAttackHandler type.";
constexpr const char *kNotAttack = "Warning, current active object is not AIAttack type.";

// Every AIMovementHandler_* call finds its target through this, so a wrong active object gives one
// warning per call.
AIMovementHandler *ActiveMovementHandler()
{
    return Active<AIMovementHandler>(EnemyTypeCode::kMovementHandler, kNotMovementHandler);
}

// --- Movements -------------------------------------------------------------------------------------

int AIMovementHandler_AddMovement(lua_State *L)
{
    // Returning 0 pushes nothing, so when the active object is not a handler the script receives
    // no result.
    AIMovementHandler *handler = ActiveMovementHandler();
    if (!handler)
        return 0;
    // With no arguments the kind stays null and the error below is printed.
    const char *kind = Count(L) >= 1 ? String(L, 1) : nullptr;
    if (!kind)
    {
        std::fprintf(stderr, "AIMovementHandler_AddMovement: Failed, no movement type specified.\n");
        return 0;
    }
    // Script names mapped to kinds. Matching is exact and case-sensitive, so "air_movement"
    // reaches the error. "SCRIPT CONTROL" is spelled with a space, not an underscore.
    static constexpr struct
    {
        const char *name;
        MovementKind kind;
    } kKinds[] = {{"AIR_MOVEMENT", MovementKind::Air},
                  {"AIR_MOVEMENT_SIN", MovementKind::AirSine},
                  {"GROUND_MOVEMENT", MovementKind::Ground},
                  {"SCRIPT CONTROL", MovementKind::ScriptControl}};
    for (const auto &entry : kKinds)
        if (std::strcmp(entry.name, kind) == 0)
        {
            // The returned pointer is not used. When the queue already holds kMaxMovements (20),
            // the handler warns by itself and nothing is queued, and the script is not told.
            handler->AddMovement(entry.kind);
            return 0;
        }
    std::fprintf(stderr, "AIMovementHandler_AddMovement: Error, invalid movement type specified.");
    return 0;
}

int AIMovementHandler_IsDoneMoving(lua_State *L)
{
    AIMovementHandler *handler = ActiveMovementHandler();
    // With no handler this still answers false, so a script that waits for IsDoneMoving keeps
    // waiting rather than going ahead.
    if (!handler)
    {
        ReportWrongType(L, "AIMovementHandler_IsDoneMoving");
        return PushBoolean(L, false);
    }
    return PushBoolean(L, handler->IsDoneMoving());
}

int AIMovementHandler_ClearAllMovements(lua_State *)
{
    if (AIMovementHandler *handler = ActiveMovementHandler())
        handler->ClearAllMovements();
    return 0;
}

int AIMovementHandler_ApplyStandardGravity(lua_State *)
{
    // Only the newest movement, the one the script just queued, gets the gravity. An empty queue
    // makes this a no-op.
    if (AIMovementHandler *handler = ActiveMovementHandler())
        if (AIMovement *last = handler->GetLastMovement())
            last->SetGravity(AIMovement::kStandardGravity);
    return 0;
}

// Binds one two-float setter, so a single helper serves the four x,y properties. Slot 1 holds the
// property name, so the pair is read from slots 2 and 3.
template <void (AIMovement::*Set)(float, float)> int SetPair(lua_State *L, AIMovement &m)
{
    (m.*Set)(Number(L, 2), Number(L, 3));
    return 0;
}

// The count in each entry includes the property name itself. "Speed" reads x and y from slots 2
// and 3 and so lists 3, while "Gravity" reads one value and lists 2.
const ScriptProperty<AIMovement> kMovementProperties[] = {
    {"DestinationPosition", 3, SetPair<&AIMovement::SetDestinationPosition>},
    {"DestinationTarget", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetDestinationTarget(String(L, 2));
         return 0;
     }},
    {"Speed", 3, SetPair<&AIMovement::SetSpeed>},
    {"SpeedCap", 3, SetPair<&AIMovement::SetSpeedCap>},
    {"Acceleration", 3, SetPair<&AIMovement::SetAcceleration>},
    {"Gravity", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetGravity(Number(L, 2));
         return 0;
     }},
    {"DelayBeforeMoving", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetDelay(Integer(L, 2));
         return 0;
     }},
    {"DurationToMove", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetDuration(Integer(L, 2));
         return 0;
     }},
    {"AnimationIndex", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetAnimationIndex(Integer(L, 2));
         return 0;
     }},
    {"AnimationDirectionFacing", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetAnimationFacing(TranslateStringDirectionFacing(String(L, 2)));
         return 0;
     }},
    {"IgnoreEnvironmentCollision", 2,
     [](lua_State *L, AIMovement &m)
     {
         m.SetIgnoreEnvironment(Boolean(L, 2));
         return 0;
     }},
};

int AIMovementHandler_SetProperty(lua_State *L)
{
    // The argument count is checked before the handler lookup, so a bare call reports invalid
    // arguments even when the active object is wrong.
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "AIMovementHandler_SetProperty");
    AIMovementHandler *handler = ActiveMovementHandler();
    if (!handler)
        return 0;
    // This check comes before LoopMovements is examined, so even the handler-wide loop flag cannot
    // be set while the queue is empty. After AddMovement, a call such as SetProperty("Speed", 2,
    // 0) tunes the movement just queued.
    AIMovement *last = handler->GetLastMovement();
    if (!last)
    {
        std::fprintf(stderr, "AIMovementHandler_SetProperty: AIMovementHandler has no AIMovements.\n");
        return 0;
    }
    const char *property = String(L, 1);
    // LoopMovements belongs to the handler, not to a movement, so it is handled here. It needs
    // exactly two arguments; with any other count it falls through to the table, which has no such
    // entry.
    if (property && Count(L) == 2 && std::strcmp(property, "LoopMovements") == 0)
    {
        handler->SetLooping(Boolean(L, 2));
        return 0;
    }
    // Every other name is looked up in kMovementProperties and applied to the newest movement.
    return DispatchProperty<AIMovement>(L, "AIMovementHandler_SetProperty", *last, kMovementProperties);
}

int AIMovementHandler_GetProperty(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgsNil(L, "AIMovementHandler_GetProperty");
    AIMovementHandler *handler = ActiveMovementHandler();
    if (!handler)
    {
        lua_pushnil(L);
        return 1;
    }
    const char *property = String(L, 1);
    // The delay read here is the newest movement's timer, not that of GetCurrentMovement. An empty
    // queue answers 0.
    if (property && Count(L) == 1 && std::strcmp(property, "GetCurrentMovementDelay") == 0)
    {
        AIMovement *last = handler->GetLastMovement();
        return PushInteger(L, last ? last->GetDelayTimer() : 0);
    }
    // Unknown names and wrong counts are reported and answered with nil, so the script always
    // receives exactly one value.
    ReportCannotResolve(L, "AIMovementHandler_GetProperty", property, Count(L));
    lua_pushnil(L);
    return 1;
}

// Registered under the "AIMovementHandler" family. Each entry gives the script name, the function,
// a summary of the arguments and a description.
const ScriptFunction kMovementFunctions[] = {
    {"AIMovementHandler_AddMovement", AIMovementHandler_AddMovement,
     "\"AIR_MOVEMENT\" / \"AIR_MOVEMENT_SIN\" / \"GROUND_MOVEMENT\" / \"SCRIPT CONTROL\"",
     "Queues a movement of that kind (at most 20); SetProperty then tunes the newest."},
    {"AIMovementHandler_IsDoneMoving", AIMovementHandler_IsDoneMoving, "",
     "Whether the queue is empty or every movement in it is done."},
    {"AIMovementHandler_ClearAllMovements", AIMovementHandler_ClearAllMovements, "",
     "Empties the queue and stops looping."},
    {"AIMovementHandler_ApplyStandardGravity", AIMovementHandler_ApplyStandardGravity, "",
     "Gives the newest movement a gravity of 0.25 pixels per tick per tick."},
    {"AIMovementHandler_SetProperty", AIMovementHandler_SetProperty,
     "\"DestinationPosition\", x, y / \"DestinationTarget\", entity name / \"Speed\", \"SpeedCap\", "
     "\"Acceleration\", x, y / \"Gravity\", g / \"DelayBeforeMoving\", ticks / \"DurationToMove\", ticks / "
     "\"AnimationIndex\", slot / \"AnimationDirectionFacing\", \"Left\" or \"Right\" / "
     "\"IgnoreEnvironmentCollision\", flag / \"LoopMovements\", flag",
     "Tunes the newest movement, or makes the whole queue loop."},
    {"AIMovementHandler_GetProperty", AIMovementHandler_GetProperty, "\"GetCurrentMovementDelay\"",
     "Ticks of delay the newest movement has left."},
};

// --- Attacks -----------------------------------------------------------------------------------------

AIAttackHandler *ActiveAttackHandler()
{
    // Attack lookups work like ActiveMovementHandler, each with its own type code and warning.
    return Active<AIAttackHandler>(EnemyTypeCode::kAttackHandler, kNotAttackHandler);
}

AIAttack *ActiveAttack()
{
    return Active<AIAttack>(EnemyTypeCode::kAttack, kNotAttack);
}

int AIAttackHandler_IsDoneCreatingAttacks(lua_State *L)
{
    // Without a handler the answer is false, and Active has already printed the warning.
    AIAttackHandler *handler = ActiveAttackHandler();
    if (!handler)
        return PushBoolean(L, false);
    return PushBoolean(L, handler->IsDoneCreatingAttacks());
}

int AIAttackHandler_CreateAttack(lua_State *L)
{
    AIAttackHandler *handler = ActiveAttackHandler();
    if (!handler)
        return 0;
    const char *kind = Count(L) >= 1 ? String(L, 1) : nullptr;
    if (!kind)
    {
        std::fprintf(stderr, "AIAttackHandler_CreateAttack: No attack type specified.\n");
        return 0;
    }
    DataLibrary *library = Global().rDataLibrary;
    const bool lemon = std::strcmp(kind, "LEMON_PROJECTILE") == 0;
    // Only two kinds are accepted. For any other kind a null active entity is still pushed, so the
    // script's closing DL_PopActiveObject has an entry to pop.
    if (!lemon && std::strcmp(kind, "SPAWN_ENEMY") != 0)
    {
        library->PushActiveEntity(nullptr);
        return ReportCannotResolve(L, "AIAttackHandler_CreateAttack", kind, Count(L));
    }
    // The lemon flag picks between the only two strings that passed the check above.
    handler->CreateAttack(lemon ? AttackKind::Lemon : AttackKind::SpawnEnemy);
    // When the queue was full, the newest existing attack takes the script's calls.
    library->PushActiveEntity(handler->GetNewestAttack());
    return 0;
}

int AIAttackHandler_ClearAllAttacks(lua_State *)
{
    if (AIAttackHandler *handler = ActiveAttackHandler())
        handler->ClearAllAttacks();
    return 0;
}

int AIAttackHandler_SetProperty(lua_State *L)
{
    AIAttackHandler *handler = ActiveAttackHandler();
    if (!handler)
        return 0;
    const char *property = Count(L) >= 1 ? String(L, 1) : nullptr;
    // Only "CreateAllAttacksAtOnce" with exactly one value is accepted; anything else is reported.
    if (Count(L) != 2 || !property || std::strcmp(property, "CreateAllAttacksAtOnce") != 0)
        return ReportCannotResolve(L, "AIAttackHandler_SetProperty", property, Count(L));
    // A false value changes nothing, so this call can turn the flag on but never off.
    if (Boolean(L, 2))
        handler->SetCreateAllAtOnce(true);
    return 0;
}

// Same layout as kMovementProperties: name, argument count including the name, and setter.
const ScriptProperty<AIAttack> kAttackProperties[] = {
    {"DelayBeforeCreatingAttack", 2,
     [](lua_State *L, AIAttack &a)
     {
         a.SetDelayBefore(Integer(L, 2));
         return 0;
     }},
    {"DelayAfterCreatingAttack", 2,
     [](lua_State *L, AIAttack &a)
     {
         a.SetDelayAfter(Integer(L, 2));
         return 0;
     }},
    {"AnimationIndex", 2,
     [](lua_State *L, AIAttack &a)
     {
         a.SetAnimationIndex(Integer(L, 2));
         return 0;
     }},
    {"AnimationDirectionFacing", 2,
     [](lua_State *L, AIAttack &a)
     {
         a.SetAnimationFacing(TranslateStringDirectionFacing(String(L, 2)));
         return 0;
     }},
    {"OffsetPosition", 3,
     [](lua_State *L, AIAttack &a)
     {
         a.SetOffset(Number(L, 2), Number(L, 3));
         return 0;
     }},
    {"Damage", 2,
     [](lua_State *L, AIAttack &a)
     {
         a.SetDamage(Integer(L, 2));
         return 0;
     }},
};

int AIAttack_SetProperty(lua_State *L)
{
    // The count is checked before the lookup, so a bare call reports invalid arguments whatever is
    // active.
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "AIAttack_SetProperty");
    AIAttack *attack = ActiveAttack();
    if (!attack)
        return 0;
    return DispatchProperty<AIAttack>(L, "AIAttack_SetProperty", *attack, kAttackProperties);
}

int AILemonAttack_PushPropertyAsActiveObject(lua_State *L)
{
    AIAttack *attack = ActiveAttack();
    if (!attack)
        return 0;
    DataLibrary *library = Global().rDataLibrary;
    // From here on, each outcome pushes exactly one active entity, null on failure, which keeps
    // the script's DL_PopActiveObject balanced.
    if (Count(L) < 1)
    {
        library->PushActiveEntity(nullptr);
        return ReportInvalidArgs(L, "AILemonAttack_PushPropertyAsActiveObject");
    }
    // This kind check is what makes the static_cast to AILemonAttack below valid.
    if (attack->GetKind() != AttackKind::Lemon)
    {
        std::fprintf(stderr, "Warning, current AIAttack is not a LEMON_PROJECTILE type.\n");
        library->PushActiveEntity(nullptr);
        return 0;
    }
    const char *property = String(L, 1);
    if (!property || std::strcmp(property, "Projectile") != 0)
    {
        ReportNoSuchProperty(L, "AILemonAttack_PushPropertyAsActiveObject", property);
        library->PushActiveEntity(nullptr);
        return 0;
    }
    library->PushActiveEntity(static_cast<AILemonAttack *>(attack)->GetProjectile());
    return 0;
}

int AISpawnEnemyAttack_SetProperty(lua_State *L)
{
    AIAttack *attack = ActiveAttack();
    if (!attack)
        return 0;
    // This kind check is what makes the static_cast to AISpawnEnemyAttack below valid.
    if (attack->GetKind() != AttackKind::SpawnEnemy)
    {
        std::fprintf(stderr, "Warning, current AIAttack is not a SPAWN_ENEMY type.\n");
        return 0;
    }
    auto &spawn = static_cast<AISpawnEnemyAttack &>(*attack);
    const char *property = Count(L) >= 1 ? String(L, 1) : nullptr;
    // A match needs exactly two arguments as well as the name. For example, "EnemyName" given with
    // three arguments is reported as unresolved.
    const auto is = [&](const char *name) { return Count(L) == 2 && property && std::strcmp(property, name) == 0; };
    if (is("EnemyName"))
        spawn.SetEnemyName(String(L, 2));
    else if (is("PathToEnemyConstructorScript"))
        spawn.SetConstructorScript(String(L, 2));
    else if (is("NumberOfConstructorArguments"))
        spawn.AllocateArguments(Integer(L, 2));
    else if (is("ConstructorArgument"))
        spawn.AddArgument(String(L, 2));
    else
        ReportCannotResolve(L, "AISpawnEnemyAttack_SetProperty", property, Count(L));
    return 0;
}

const ScriptFunction kAttackFunctions[] = {
    {"AIAttackHandler_IsDoneCreatingAttacks", AIAttackHandler_IsDoneCreatingAttacks, "",
     "Whether the attack queue is empty."},
    {"AIAttackHandler_CreateAttack", AIAttackHandler_CreateAttack, "\"LEMON_PROJECTILE\" / \"SPAWN_ENEMY\"",
     "Queues an attack (at most 10) and pushes it as the active object (end with DL_PopActiveObject)."},
    {"AIAttackHandler_ClearAllAttacks", AIAttackHandler_ClearAllAttacks, "", "Empties the attack queue."},
    {"AIAttackHandler_SetProperty", AIAttackHandler_SetProperty, "\"CreateAllAttacksAtOnce\", flag",
     "Lets every queued attack count down at once until the queue empties."},
    {"AIAttack_SetProperty", AIAttack_SetProperty,
     "\"DelayBeforeCreatingAttack\", ticks / \"DelayAfterCreatingAttack\", ticks / \"AnimationIndex\", slot / "
     "\"AnimationDirectionFacing\", \"Left\" or \"Right\" / \"OffsetPosition\", x, y / \"Damage\", n",
     "Tunes the active attack."},
    {"AILemonAttack_PushPropertyAsActiveObject", AILemonAttack_PushPropertyAsActiveObject, "\"Projectile\"",
     "Pushes the active projectile attack's shot, for Proj_SetProperty (end with DL_PopActiveObject)."},
    {"AISpawnEnemyAttack_SetProperty", AISpawnEnemyAttack_SetProperty,
     "\"EnemyName\", name / \"PathToEnemyConstructorScript\", path / \"NumberOfConstructorArguments\", n / "
     "\"ConstructorArgument\", text",
     "Configures the active spawning attack: which enemy, its constructor and that constructor's arguments."},
};

// --- Script control ------------------------------------------------------------------------------------

// The running script-control movement; the calls take the active object to be one.
// A movement handler stands for its newest movement, so that a constructor can give
// the script-control movement it just queued its script and its first properties.
AIScriptControl *ActiveScriptControl()
{
    RootObject *active = ActiveObject();
    // Any AIMovementHandler counts here, whatever its type code. If its newest movement is not a
    // script-control one the result is null, with no fallback to the active object itself.
    if (auto *handler = dynamic_cast<AIMovementHandler *>(active))
        return dynamic_cast<AIScriptControl *>(handler->GetLastMovement());
    return dynamic_cast<AIScriptControl *>(active);
}

int AISC_SetScript(lua_State *L)
{
    // Exactly one argument, the path, is accepted.
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "AISC_SetScript");
    AIScriptControl *control = ActiveScriptControl();
    if (!control)
        return ReportWrongType(L, "AISC_SetScript");
    // A null path clears the script, and then nothing is run below.
    control->SetScript(String(L, 1));
    // The script runs once right away under the same active object. While a handler is active,
    // that script's own AISC_* calls therefore resolve to the movement just queued, for example a
    // first AISC_DefineProperty.
    if (LuaManager *lua = Global().rLuaManager; lua && control->GetScript())
    {
        // The run may call AISC_SetScript again and replace mScript, so the path is copied rather
        // than pointing into it.
        const std::string path = control->GetScript();
        lua->ExecuteFile(path.c_str());
    }
    return 0;
}

int AISC_PushOwner(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    // Without a library nothing can be pushed, so the call returns without a push.
    if (!library)
        return 0;
    AIScriptControl *control = ActiveScriptControl();
    // A null entity is pushed on failure so the script's DL_PopActiveObject stays balanced.
    if (!control)
    {
        library->PushActiveEntity(nullptr);
        return ReportWrongType(L, "AISC_PushOwner");
    }
    // The owner is null if SetOwner was never given a non-null enemy, and then null is pushed.
    library->PushActiveEntity(control->GetOwner());
    return 0;
}

int AISC_GetProperty(lua_State *L)
{
    // The *Nil reporters push nil, so the script always receives one value.
    if (Count(L) != 1)
        return ReportInvalidArgsNil(L, "AISC_GetProperty");
    AIScriptControl *control = ActiveScriptControl();
    if (!control)
        return ReportWrongTypeNil(L, "AISC_GetProperty");
    // PushProperty returns how many values it pushed: 1 for the timer, a nil or a cell's own
    // count.
    return control->PushProperty(L, String(L, 1));
}

int AISC_SetProperty(lua_State *L)
{
    if (Count(L) != 2)
        return ReportInvalidArgs(L, "AISC_SetProperty");
    AIScriptControl *control = ActiveScriptControl();
    if (!control)
        return ReportWrongType(L, "AISC_SetProperty");
    // The value is at slot 2. Unknown names are ignored without a message.
    control->SetProperty(L, String(L, 1), 2);
    return 0;
}

int AISC_DefineProperty(lua_State *L)
{
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "AISC_DefineProperty");
    AIScriptControl *control = ActiveScriptControl();
    if (!control)
        return ReportWrongType(L, "AISC_DefineProperty");
    // The name is in slot 1, the type letter in slot 2 and the initial value in slot 3.
    control->DefineProperty(L, String(L, 1), 2, 3);
    return 0;
}

const ScriptFunction kScriptControlFunctions[] = {
    {"AISC_SetScript", AISC_SetScript, "path",
     "Gives the active script-control movement (or the active movement handler's newest, when that is one) its "
     "per-tick script and runs that script once now."},
    {"AISC_PushOwner", AISC_PushOwner, "",
     "Pushes the enemy that owns the running movement as the active object (end with DL_PopActiveObject)."},
    {"AISC_GetProperty", AISC_GetProperty, "name",
     "A named value of the running movement; \"Timer\" counts the script's runs."},
    {"AISC_SetProperty", AISC_SetProperty, "name, value", "Changes a named value of the running movement."},
    {"AISC_DefineProperty", AISC_DefineProperty, "name, type letter (\"I\", \"N\", \"UI\" or \"S\"), value",
     "Adds a named value to the running movement."},
};
} // namespace

// Each Register* call installs one table under its family prefix.
void RegisterAIAttackScripts(lua_State *L)
{
    RegisterScriptFamily(L, "AIAttackHandler", kAttackFunctions);
}

void RegisterAIMovementScripts(lua_State *L)
{
    RegisterScriptFamily(L, "AIMovementHandler", kMovementFunctions);
}

void RegisterAIScriptControlScripts(lua_State *L)
{
    RegisterScriptFamily(L, "AISC", kScriptControlFunctions);
}

// These return the same tables that are registered above, as read-only spans.
std::span<const ScriptFunction> AIAttackScriptFunctions()
{
    return kAttackFunctions;
}

std::span<const ScriptFunction> AIMovementScriptFunctions()
{
    return kMovementFunctions;
}

std::span<const ScriptFunction> AIScriptControlScriptFunctions()
{
    return kScriptControlFunctions;
}
