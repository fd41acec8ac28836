// Enemy_*, Enemy_Appearance_* and Enemy_Health_SetProperty: constructor and logic
// scripts create an enemy, configure its body, damage, scripts and looks, sense
// and move it, and end it.
#include "enemies/EnemyScript.h"

#include "core/GlobalState.h"
#include "enemies/AIAttackHandler.h"
#include "enemies/AIMovementHandler.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHitbox.h"
#include "enemies/EnemyTypes.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "gui/GUIManager.h"
#include "gui/GUISBossHealthBar.h"
#include "player/PlayerPony.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "world/Movement.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
using namespace ScriptArgs;

// Null when there is no data library; otherwise whatever the library holds as active, which may
// itself be null.
RootObject *ActiveObject()
{
    DataLibrary *library = Global().rDataLibrary;
    return library ? library->GetActiveObject() : nullptr;
}

// The active object as an enemy; anything else is reported with its address.
Enemy *ActiveEnemy()
{
    // Needs the type code and the dynamic cast to agree. Any other object, or none, prints the
    // warning with its address and yields null.
    RootObject *active = ActiveObject();
    if (active && active->GetType() == TypeCode::kEnemy)
        if (auto *enemy = dynamic_cast<Enemy *>(active))
            return enemy;
    std::fprintf(stderr, "Warning, current active object is not Enemy type. %p\n", static_cast<void *>(active));
    return nullptr;
}

// The same test for calls that answer a non-enemy with the wrong-type report.
Enemy *ActiveEnemyQuiet()
{
    // The same test without the warning, for callers that answer a non-enemy with ReportWrongType
    // themselves.
    RootObject *active = ActiveObject();
    return active && active->GetType() == TypeCode::kEnemy ? dynamic_cast<Enemy *>(active) : nullptr;
}

// Returns 2 as the Lua result count. Dimensions calls it twice and returns 4 itself.
int PushPair(lua_State *L, double a, double b)
{
    lua_pushnumber(L, a);
    lua_pushnumber(L, b);
    return 2;
}

// Reads index 2 as a boolean, hands it to the chosen member setter and returns no values; it
// serves every on/off property in the table below.
template <void (Enemy::*Set)(bool)> int SetFlag(lua_State *L, Enemy &e)
{
    (e.*Set)(Boolean(L, 2));
    return 0;
}

// The string form of SetFlag: index 2 goes to the chosen member setter as a C string.
template <void (Enemy::*Set)(const char *)> int SetText(lua_State *L, Enemy &e)
{
    (e.*Set)(String(L, 2));
    return 0;
}

// Argument counts include the property name, so "Position" with 3 reads x and y from indices 2 and
// 3, and "DoNotDespawnOffScreen" with 1 takes no value.
const ScriptProperty<Enemy> kSetProperties[] = {
    {"Health", 2,
     [](lua_State *L, Enemy &e)
     {
         // Current and maximum health both get the same value. Unlike Enemy_Health_SetProperty,
         // this path does not refuse values below 1.
         e.Health().SetHealth(Integer(L, 2));
         e.Health().SetMaxHealth(Integer(L, 2));
         return 0;
     }},
    {"PathToLogicScript", 2, SetText<&Enemy::SetLogicScript>},
    {"PathToDestructionScript", 2, SetText<&Enemy::SetDestructionScript>},
    {"PathToHitReactionScript", 2, SetText<&Enemy::SetHitReactionScript>},
    {"Position", 3,
     [](lua_State *L, Enemy &e)
     {
         // Places the enemy by its centre through SetPositionAutoCenter, with the third coordinate
         // fixed at 0.
         e.SetPositionAutoCenter(Coordinate(L, 2), Coordinate(L, 3), 0.0f);
         return 0;
     }},
    {"BoundingBoxSize", 3,
     [](lua_State *L, Enemy &e)
     {
         e.SetBoundingBoxSize(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"IgnoreDamage", 2, SetFlag<&Enemy::SetIgnoreDamage>},
    {"ContactDamage", 2,
     [](lua_State *L, Enemy &e)
     {
         e.SetContactDamage(Integer(L, 2));
         return 0;
     }},
    {"DamageSoundEffect", 2, SetText<&Enemy::SetDamageSound>},
    {"InvincibleMaxTime", 2,
     [](lua_State *L, Enemy &e)
     {
         e.SetInvincibleMaxTime(Integer(L, 2));
         return 0;
     }},
    {"InvincibleSoundEffect", 2, SetText<&Enemy::SetInvincibleSound>},
    {"AllowDeath", 2, SetFlag<&Enemy::SetAllowDeath>},
    {"UseBoundingBoxAsHitbox", 2, SetFlag<&Enemy::SetUseBoundingBoxAsHitbox>},
    {"DoNotDespawnOffScreen", 1,
     [](lua_State *, Enemy &e)
     {
         e.SetDoNotDespawnOffScreen();
         return 0;
     }},
    {"DamageTakenFrom", 3,
     [](lua_State *L, Enemy &e)
     {
         e.SetDamageTakenFrom(Integer(L, 2), Integer(L, 3));
         return 0;
     }},
    {"SpawnPointCoordinates", 3,
     [](lua_State *L, Enemy &e)
     {
         e.SetSpawnPointCoordinates(Number(L, 2), Number(L, 3));
         return 0;
     }},
    {"UsePuppetHitboxes", 2, SetFlag<&Enemy::SetUsePuppetHitboxes>},
    {"ShowUnderlayHitbox", 2, SetFlag<&Enemy::SetShowUnderlayHitbox>},
    {"WaitTimeBeforeEnabled", 2,
     [](lua_State *L, Enemy &e)
     {
         e.SetWaitTime(Integer(L, 2));
         return 0;
     }},
    {"IgnorePlatformCollision", 2, SetFlag<&Enemy::SetIgnorePlatformCollision>},
    {"BusterBlocker", 2, SetFlag<&Enemy::SetBusterBlocker>},
};

// "MoveEntityFlag" takes any count: the flag name and its value.
void SetMoveEntityFlag(lua_State *L, Enemy &enemy)
{
    // With fewer than two arguments there is no flag name, and the call returns silently.
    const char *flag = Count(L) >= 2 ? String(L, 2) : nullptr;
    if (!flag)
        return;
    const bool value = Boolean(L, 3);
    EnemyMovementFlags &flags = enemy.MovementFlags();
    // Names must match exactly. An unknown name prints the error and leaves every movement flag as
    // it was.
    if (std::strcmp(flag, "AllowBotSlopes") == 0)
        flags.allowBotSlopes = value;
    else if (std::strcmp(flag, "AllowTopSlopes") == 0)
        flags.allowTopSlopes = value;
    else if (std::strcmp(flag, "AllowAirWalk") == 0)
        flags.allowAirWalk = value;
    else
        std::fprintf(stderr, "Error in AIMovement, can't set flag %s\n", flag);
}

// Getter entries take only the property name, and each handler returns its own result count.
const ScriptProperty<Enemy> kGetProperties[] = {
    {"Position", 1, [](lua_State *L, Enemy &e) { return PushPair(L, e.Box().x, e.Box().y); }},
    {"Center", 1,
     [](lua_State *L, Enemy &e)
     {
         // Midpoint of the box edges: left 10, right 30, top 0 and bottom 20 give the centre (20,
         // 10).
         const HitboxRect &b = e.Box();
         return PushPair(L, (b.left + b.right) / 2.0f, (b.top + b.bottom) / 2.0f);
     }},
    {"Health", 1, [](lua_State *L, Enemy &e) { return PushInteger(L, e.GetHealth()); }},
    {"BoundingBoxSize", 1,
     [](lua_State *L, Enemy &e)
     {
         const HitboxRect &b = e.Box();
         // Saturated: a box set from native code may still span any float.
         lua_pushinteger(L, ToInteger<int32_t>(b.right - b.left));
         lua_pushinteger(L, ToInteger<int32_t>(b.bottom - b.top));
         return 2;
     }},
    {"Name", 1, [](lua_State *L, Enemy &e) { return PushString(L, e.GetName()); }},
    {"ContactDamage", 1, [](lua_State *L, Enemy &e) { return PushInteger(L, e.GetContactDamage()); }},
    {"SpawnPointCoordinates", 1,
     [](lua_State *L, Enemy &e) { return PushPair(L, e.GetSpawnPointX(), e.GetSpawnPointY()); }},
    {"Dimensions", 1,
     [](lua_State *L, Enemy &e)
     {
         // Returns four numbers in the order left, top, right, bottom.
         const HitboxRect &b = e.Box();
         PushPair(L, b.left, b.top);
         PushPair(L, b.right, b.bottom);
         return 4;
     }},
    {"HitPlayer", 1, [](lua_State *L, Enemy &e) { return PushBoolean(L, e.GetHitPlayer()); }},
};

int Enemy_Create(lua_State *L)
{
    // Needs at least a name and a constructor value; everything from index 3 on becomes a
    // constructor argument.
    const int count = Count(L);
    if (count < 2)
        return ReportInvalidArgs(L, "Enemy_Create");
    // The strings are all copied first, and the pointer list is built only afterwards. Growing the
    // string vector can move its strings, which would leave earlier c_str pointers dangling. A
    // missing value becomes an empty string.
    std::vector<std::string> texts;
    for (int i = 3; i <= count; i++)
    {
        const char *text = String(L, i);
        texts.emplace_back(text ? text : "");
    }
    std::vector<const char *> arguments;
    for (const std::string &text : texts)
        arguments.push_back(text.c_str());
    const char *name = String(L, 1);
    // String(L, 2) is checked for null before it is copied. An empty or missing constructor name
    // is then passed on as null.
    const std::string constructor = String(L, 2) ? String(L, 2) : "";
    CreateEnemyByScript(name, constructor.empty() ? nullptr : constructor.c_str(), arguments);
    return 0;
}

int Enemy_SetProperty(lua_State *L)
{
    // Prints its own message for zero arguments rather than the shared invalid-arguments report.
    if (Count(L) < 1)
    {
        std::fprintf(stderr, "Enemy_SetProperty: Cannot resolve with 0 args.\n");
        return 0;
    }
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
        return 0;
    const char *property = String(L, 1);
    // "MoveEntityFlag" is handled before the table because its argument count is not fixed, while
    // each table entry declares one.
    if (property && std::strcmp(property, "MoveEntityFlag") == 0)
    {
        SetMoveEntityFlag(L, *enemy);
        return 0;
    }
    return DispatchProperty<Enemy>(L, "Enemy_SetProperty", *enemy, kSetProperties);
}

int Enemy_GetProperty(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgsNil(L, "Enemy_GetProperty");
    // A non-enemy still gets nil pushed, so the script always receives exactly one value from this
    // call.
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
    {
        lua_pushnil(L);
        return 1;
    }
    // At least the name: further arguments are not counted.
    const char *property = String(L, 1);
    // A linear search that takes the first entry whose name matches exactly. A null property name
    // skips the search and goes straight to the report.
    if (property)
        for (const ScriptProperty<Enemy> &entry : kGetProperties)
            if (std::strcmp(entry.name, property) == 0)
                return entry.handler(L, *enemy);
    // Unknown names are reported together with the argument count and answered with nil.
    ReportCannotResolve(L, "Enemy_GetProperty", property, Count(L));
    lua_pushnil(L);
    return 1;
}

int Enemy_PushPropertyAsActiveObject(lua_State *L)
{
    // Without a library nothing is pushed at all, which is the one path that leaves the
    // active-object stack untouched.
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    if (Count(L) < 1)
    {
        // Every failure once a library exists still pushes null, so a script that always ends with
        // DL_PopActiveObject stays balanced.
        library->PushActiveEntity(nullptr);
        return ReportInvalidArgs(L, "Enemy_PushPropertyAsActiveObject");
    }
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
    {
        library->PushActiveEntity(nullptr);
        return 0;
    }
    const char *property = String(L, 1);
    // Stays null for an unknown property, and that null is still pushed after the report.
    RootObject *pushed = nullptr;
    if (property && std::strcmp(property, "AIMovementHandler") == 0)
        pushed = &enemy->Movement();
    else if (property && std::strcmp(property, "AIAttackHandler") == 0)
        pushed = &enemy->Attacks();
    else if (property && std::strcmp(property, "Projectile") == 0)
        pushed = enemy->ContactProjectile();
    else if (property && std::strcmp(property, "Hitbox") == 0)
        pushed = &enemy->Hitbox();
    else
        ReportNoSuchProperty(L, "Enemy_PushPropertyAsActiveObject", property);
    library->PushActiveEntity(pushed);
    return 0;
}

int Enemy_IsSideBlocked(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "Enemy_IsSideBlocked");
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
        return 0;
    const char *side = String(L, 1);
    // A copy of the box is enough here, because the blocked tests only read it. Side names must
    // match exactly, including case.
    const HitboxRect box = enemy->Box();
    if (side && std::strcmp(side, "Left") == 0)
        return PushBoolean(L, IsBlockedLeft(box));
    if (side && std::strcmp(side, "Right") == 0)
        return PushBoolean(L, IsBlockedRight(box));
    if (side && std::strcmp(side, "Top") == 0)
        return PushBoolean(L, IsBlockedAbove(box));
    if (side && std::strcmp(side, "Bottom") == 0)
        return PushBoolean(L, IsBlockedBelow(box));
    // An unknown or missing side prints the hint and returns no value, not false.
    std::fprintf(stderr, "Enemy_IsSideBlocked: Failed, invalid side given. Use Left|Right|Top|Bottom\n");
    return 0;
}

int Enemy_IsSideMovable(lua_State *L)
{
    // Requires exactly one argument, the side.
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "Enemy_IsSideMovable");
    Enemy *enemy = ActiveEnemyQuiet();
    if (!enemy)
        return ReportWrongType(L, "Enemy_IsSideMovable");
    const char *side = String(L, 1);
    HitboxRect &box = enemy->Box();
    // A probe move: the position is saved, one unit is tried along x, and the position is then
    // restored, so the enemy does not move. Any side other than "Left", null included, probes to
    // the right.
    const float oldX = box.x, oldY = box.y;
    enemy->ApplyMovementSwitches();
    RunMove(side && std::strcmp(side, "Left") == 0 ? -1.0 : 1.0, 0.0, 0.0, box);
    // Movement is judged on x alone; a change only in y during the probe counts as not movable.
    const bool moved = box.x != oldX;
    box.x = oldX;
    box.y = oldY;
    // The edges are rebuilt after x and y are restored, so they match the restored position again.
    enemy->RecomputeEdges();
    return PushBoolean(L, moved);
}

int Enemy_IsOnScreen(lua_State *L)
{
    // A non-enemy is reported and still answered with false, so the script always gets a boolean.
    Enemy *enemy = ActiveEnemyQuiet();
    if (!enemy)
    {
        ReportWrongType(L, "Enemy_IsOnScreen");
        return PushBoolean(L, false);
    }
    return PushBoolean(L, enemy->IsOnScreen());
}

int Enemy_ExecMove(lua_State *L)
{
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "Enemy_ExecMove");
    Enemy *enemy = ActiveEnemyQuiet();
    if (!enemy)
        return ReportWrongType(L, "Enemy_ExecMove");
    // Movement switches are applied before each move, as in the probe of Enemy_IsSideMovable.
    enemy->ApplyMovementSwitches();
    RunMove(Number(L, 1), Number(L, 2), Number(L, 3), enemy->Box());
    return 0;
}

GUISBossHealthBar *BossHealthBar()
{
    GUIManager *gui = Global().rGUIManager;
    // Null when no GUI manager exists, or when the object found there is not a boss health bar.
    return gui ? dynamic_cast<GUISBossHealthBar *>(gui->FindObject(GUIManager::kBossHealthBar)) : nullptr;
}

int Enemy_BecomeHealthBarTarget(lua_State *L)
{
    Enemy *enemy = ActiveEnemyQuiet();
    if (!enemy)
        return ReportWrongType(L, "Enemy_BecomeHealthBarTarget");
    // Without a bar the call does nothing and reports nothing.
    if (GUISBossHealthBar *bar = BossHealthBar())
    {
        bar->SetTarget(enemy);
        bar->Show();
    }
    return 0;
}

// Does not look at the active object; any current target is dropped.
int Enemy_PurgeHealthBarTarget(lua_State *)
{
    if (GUISBossHealthBar *bar = BossHealthBar())
    {
        bar->SetTarget(nullptr);
        bar->Hide();
    }
    return 0;
}

int Enemy_GetDistanceFromPlayer(lua_State *L)
{
    Enemy *enemy = ActiveEnemy();
    // A non-enemy gets 0.0 after the warning. When no entity manager exists, the distance is asked
    // of a null player.
    if (!enemy)
        return PushNumber(L, 0.0);
    EntityManager *entities = Global().rEntityManager;
    return PushNumber(L, enemy->GetDistanceFromEntity(entities ? entities->GetPlayer() : nullptr));
}

int Enemy_SelfDestruct(lua_State *)
{
    if (Enemy *enemy = ActiveEnemy())
        enemy->Health().SetHealth(0);
    return 0;
}

int Enemy_KillAllEnemies(lua_State *)
{
    EntityManager *entities = Global().rEntityManager;
    if (!entities)
        return 0;
    // Every entity whose type code is enemy is marked for destruction; other entities are
    // untouched.
    entities->VisitEntities(
        [](RootEntity &entity)
        {
            if (entity.GetType() == TypeCode::kEnemy)
                entity.SetDestruct(true);
            return false;
        });
    return 0;
}

int Enemy_OverrideAppearance(lua_State *L)
{
    // Requires exactly three arguments: animation, frame and facing.
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "Enemy_OverrideAppearance");
    Enemy *enemy = ActiveEnemyQuiet();
    if (!enemy)
        return ReportWrongType(L, "Enemy_OverrideAppearance");
    enemy->OverrideAppearance(Integer(L, 1), Integer(L, 2), Integer(L, 3));
    return 0;
}

int Enemy_AllocateOverlays(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "Enemy_AllocateOverlays");
    // The overlay count is passed to the appearance without a range check here.
    if (Enemy *enemy = ActiveEnemy())
        enemy->Appearance().AllocateOverlays(Integer(L, 1));
    return 0;
}

int Enemy_SetOverlay(lua_State *L)
{
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "Enemy_SetOverlay");
    if (Enemy *enemy = ActiveEnemy())
        enemy->Appearance().SetOverlay(Integer(L, 1), Integer(L, 2), Integer(L, 3));
    return 0;
}

// The same layout as the other script tables: name, function, argument text and description, used
// for registration and returned by EnemyScriptFunctions.
const ScriptFunction kFunctions[] = {
    {"Enemy_Create", Enemy_Create, "name, constructor script, further values...",
     "Creates an enemy, leaves it active and runs its constructor with the further values as script arguments."},
    {"Enemy_SetProperty", Enemy_SetProperty,
     "\"Health\", n / \"PathToLogicScript\", \"PathToDestructionScript\", \"PathToHitReactionScript\", path / "
     "\"Position\", x, y / \"BoundingBoxSize\", w, h / \"IgnoreDamage\", flag / \"ContactDamage\", n / "
     "\"DamageSoundEffect\", sound / \"InvincibleMaxTime\", ticks / \"InvincibleSoundEffect\", sound / "
     "\"AllowDeath\", flag / \"UseBoundingBoxAsHitbox\", flag / \"DoNotDespawnOffScreen\" / \"MoveEntityFlag\", "
     "flag name, flag / \"DamageTakenFrom\", class, damage / \"SpawnPointCoordinates\", x, y / "
     "\"UsePuppetHitboxes\", flag / \"ShowUnderlayHitbox\", flag / \"WaitTimeBeforeEnabled\", ticks / "
     "\"IgnorePlatformCollision\", flag / \"BusterBlocker\", flag",
     "Configures the active enemy."},
    {"Enemy_GetProperty", Enemy_GetProperty,
     "\"Position\" / \"Center\" / \"Health\" / \"BoundingBoxSize\" / \"Name\" / \"ContactDamage\" / "
     "\"SpawnPointCoordinates\" / \"Dimensions\" / \"HitPlayer\"",
     "Reads the active enemy."},
    {"Enemy_PushPropertyAsActiveObject", Enemy_PushPropertyAsActiveObject,
     "\"AIMovementHandler\" / \"AIAttackHandler\" / \"Projectile\" / \"Hitbox\"",
     "Pushes a part of the active enemy as the active object (null on failure; end with DL_PopActiveObject)."},
    {"Enemy_IsSideBlocked", Enemy_IsSideBlocked, "\"Left\" / \"Right\" / \"Top\" / \"Bottom\"",
     "Whether the level blocks the active enemy's box on that side."},
    {"Enemy_IsSideMovable", Enemy_IsSideMovable, "\"Left\" or any other side (right)",
     "Whether the active enemy could move one pixel that way; it stays where it is."},
    {"Enemy_IsOnScreen", Enemy_IsOnScreen, "", "Whether the active enemy's box overlaps the view."},
    {"Enemy_ExecMove", Enemy_ExecMove, "dx, dy, dz", "Moves the active enemy through the level."},
    {"Enemy_BecomeHealthBarTarget", Enemy_BecomeHealthBarTarget, "",
     "Shows the boss health bar with the active enemy's health."},
    {"Enemy_PurgeHealthBarTarget", Enemy_PurgeHealthBarTarget, "", "Hides the boss health bar and forgets its enemy."},
    {"Enemy_GetDistanceFromPlayer", Enemy_GetDistanceFromPlayer, "",
     "Distance between the centres of the active enemy's box and the heroine's."},
    {"Enemy_SelfDestruct", Enemy_SelfDestruct, "",
     "Sets the active enemy's health to 0: it dies in its next update when death is allowed."},
    {"Enemy_KillAllEnemies", Enemy_KillAllEnemies, "",
     "Removes every enemy at the next entity update, without destruction scripts or respawn timers."},
    {"Enemy_OverrideAppearance", Enemy_OverrideAppearance, "animation, frame, facing (1 left)",
     "Shows that animation frame and facing at the end of the active enemy's next update."},
    {"Enemy_AllocateOverlays", Enemy_AllocateOverlays, "count (0 to 256)",
     "Makes room for that many overlay frames drawn on top of the active enemy."},
    {"Enemy_SetOverlay", Enemy_SetOverlay, "slot, animation, frame", "Sets one overlay frame of the active enemy."},
};

// --- Appearance ----------------------------------------------------------------------------------

const ScriptProperty<EnemyAppearance> kAppearanceSet[] = {
    {"AnimationsTotal", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         const int32_t count = Integer(L, 2);
         // Counts above kMaxSlots are reported and clamped to kMaxSlots instead of being refused.
         if (count > EnemyAppearance::kMaxSlots)
         {
             std::fprintf(stderr, "Enemy_Appearance_SetProperty: %i animations are too many, keeping %i.\n", count,
                          EnemyAppearance::kMaxSlots);
             a.AllocateSlots(EnemyAppearance::kMaxSlots);
             return 0;
         }
         a.AllocateSlots(count);
         return 0;
     }},
    {"Animation", 3,
     [](lua_State *L, EnemyAppearance &a)
     {
         const char *path = String(L, 3);
         // A null path, or a path the animation library cannot resolve, is reported and leaves the
         // slot unchanged.
         TindleAnimation *animation = path ? TindleAnimation::FromLibrary(path) : nullptr;
         if (!animation)
         {
             std::fprintf(stderr, "Enemy_Appearance_SetProperty: Error, Animation %s failed to resolve.\n",
                          path ? path : "(null)");
             return 0;
         }
         a.SetSlot(Integer(L, 2), animation);
         return 0;
     }},
    {"AnimationOffsets", 3,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetOffsets(Number(L, 2), Number(L, 3));
         return 0;
     }},
    {"AnimationIndex", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetAnimationIndex(Integer(L, 2));
         return 0;
     }},
    {"AnimationDirectionFacing", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         // The facing string is translated the same way as the facing of a hitbox rectangle.
         const int32_t facing = TranslateStringDirectionFacing(String(L, 2));
         a.SetFacing(facing);
         return 0;
     }},
    {"HorizontalFlip", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetFlip(Boolean(L, 2));
         return 0;
     }},
    {"PaletteData", 3,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetPalette(String(L, 2), String(L, 3));
         return 0;
     }},
    {"PanicAnimation", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetPanicAnimation(Integer(L, 2));
         return 0;
     }},
    {"PuppetMode", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.CreatePuppet(String(L, 2));
         return 0;
     }},
    {"PuppetAnim", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetPuppetAnimation(String(L, 2));
         return 0;
     }},
    {"PuppetAnimPercent", 2,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetPuppetAnimPercent(Number(L, 2));
         return 0;
     }},
    {"PuppetHitboxBlocksBuster", 3,
     [](lua_State *L, EnemyAppearance &a)
     {
         a.SetPuppetBlocksBuster(Integer(L, 2), Boolean(L, 3));
         return 0;
     }},
};

int Enemy_Appearance_SetProperty(lua_State *L)
{
    // With no arguments nothing can be dispatched; the report is returned directly.
    if (Count(L) < 1)
        return ReportInvalidArgs(L, "Enemy_Appearance_SetProperty");
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
        return 0;
    return DispatchProperty<EnemyAppearance>(L, "Enemy_Appearance_SetProperty", enemy->Appearance(), kAppearanceSet);
}

int Enemy_Appearance_GetProperty(lua_State *L)
{
    if (Count(L) < 1)
        return ReportInvalidArgsNil(L, "Enemy_Appearance_GetProperty");
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
    {
        lua_pushnil(L);
        return 1;
    }
    EnemyAppearance &appearance = enemy->Appearance();
    const char *property = String(L, 1);
    // The argument count is read once. AnimationSize, PositionOf and RotationOf match only with
    // exactly two arguments.
    const int count = Count(L);
    if (property && std::strcmp(property, "AnimationIndex") == 0)
        return PushNumber(L, appearance.GetAnimationIndex());
    if (property && std::strcmp(property, "AnimationDirectionFacing") == 0)
    {
        // Only the left and right facings have names. Any other value is printed and returns no
        // value to the script.
        if (appearance.GetFacing() == Facing::kLeft)
            return PushString(L, "Left");
        if (appearance.GetFacing() == Facing::kRight)
            return PushString(L, "Right");
        std::fprintf(stderr,
                     "Enemy_Appearance_GetProperty(AnimationDirectionFacing): Error, returned a direction that is not "
                     "currently translateable: %i\n",
                     appearance.GetFacing());
        return 0;
    }
    if (property && count == 2 && std::strcmp(property, "AnimationSize") == 0)
    {
        // The slot's size comes back as a pair and is pushed as width then height.
        const auto [width, height] = appearance.SlotSize(Integer(L, 2));
        return PushPair(L, width, height);
    }
    // Without a puppet (or for a slot showing nothing) a slot lies at the origin, unrotated.
    if (property && count == 2 && std::strcmp(property, "PositionOf") == 0)
    {
        float x = 0.0f, y = 0.0f;
        if (const TindlePuppet *puppet = appearance.GetPuppet())
            puppet->SlotCentre(Integer(L, 2), x, y);
        return PushPair(L, x, y);
    }
    if (property && count == 2 && std::strcmp(property, "RotationOf") == 0)
    {
        const TindlePuppet *puppet = appearance.GetPuppet();
        // Without a puppet the rotation is 0, matching the origin used by PositionOf.
        return PushNumber(L, puppet ? puppet->SlotBoneRotation(Integer(L, 2)) : 0.0);
    }
    // An unknown name, or a known one with the wrong count such as "AnimationSize" with three
    // arguments, is reported and answered with nil.
    ReportCannotResolve(L, "Enemy_Appearance_GetProperty", property, count);
    lua_pushnil(L);
    return 1;
}

const ScriptFunction kAppearanceFunctions[] = {
    {"Enemy_Appearance_GetProperty", Enemy_Appearance_GetProperty,
     "\"AnimationIndex\" / \"AnimationDirectionFacing\" / \"AnimationSize\", slot / \"PositionOf\", slot / "
     "\"RotationOf\", slot",
     "Reads the active enemy's appearance: current slot, facing, a slot's first-frame size, a puppet slot's "
     "centre and bone rotation."},
    {"Enemy_Appearance_SetProperty", Enemy_Appearance_SetProperty,
     "\"AnimationsTotal\", n / \"Animation\", slot, path / \"AnimationOffsets\", x, y / \"AnimationIndex\", slot / "
     "\"AnimationDirectionFacing\", \"Left\" or \"Right\" / \"HorizontalFlip\", flag / \"PaletteData\", palette, "
     "variant / \"PanicAnimation\", slot / \"PuppetMode\", \"Goblin\" or \"DragonTank\" / \"PuppetAnim\", name / "
     "\"PuppetAnimPercent\", time / \"PuppetHitboxBlocksBuster\", slot, flag",
     "Configures the active enemy's animations, facing, flip, palette and skeletal puppet."},
};

// --- Health --------------------------------------------------------------------------------------

int Enemy_Health_SetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count < 1)
    {
        std::fprintf(stderr, "Enemy_Health_SetProperty: Failed, Cannot resolve with 0 args.\n");
        return 0;
    }
    Enemy *enemy = ActiveEnemy();
    if (!enemy)
        return 0;
    const char *property = String(L, 1);
    // Matches the property name exactly and treats a null name as no match.
    const auto is = [&](const char *name) { return property && std::strcmp(property, name) == 0; };
    // Answers true after printing the failure when only the property name was given, so each
    // branch can stop before reading index 2.
    const auto missing = [&](const char *name)
    {
        if (count >= 2)
            return false;
        std::fprintf(stderr, "Enemy_Health_SetProperty(%s): Failed, invalid argument list.\n", name);
        return true;
    };
    EnemyHealth &health = enemy->Health();
    if (is("Health"))
    {
        if (missing("Health"))
            return 0;
        const int32_t value = Integer(L, 2);
        // A value of 0 or less is refused, so this path cannot bring health to zero;
        // Enemy_SelfDestruct does that.
        if (value < 1)
        {
            std::fprintf(stderr, "Enemy_Health_SetProperty(Health): Failed, health cannot be less than 1.\n");
            return 0;
        }
        health.SetHealth(value);
        health.SetMaxHealth(value);
        return 0;
    }
    if (is("InvincibleFlag"))
    {
        if (!missing("InvincibleFlag"))
            health.SetInvincible(Boolean(L, 2));
        return 0;
    }
    // The property name is matched exactly as written, doubled word included.
    if (is("SecondWindFlagFlag"))
    {
        if (!missing("SecondWindFlagFlag"))
            health.SetSecondWind(Boolean(L, 2));
        return 0;
    }
    // Any other name, or a null one, ends in the no-such-property report.
    return ReportNoSuchProperty(L, "Enemy_Health_SetProperty", property);
}

const ScriptFunction kHealthFunctions[] = {
    {"Enemy_Health_SetProperty", Enemy_Health_SetProperty,
     "\"Health\", n (1 or more) / \"InvincibleFlag\", flag / \"SecondWindFlagFlag\", flag",
     "Sets the active enemy's health, its invincibility, or its one-time second wind."},
};
} // namespace

// Registers kFunctions under the "Enemy" family; the appearance and health families are registered
// separately below.
void RegisterEnemyScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Enemy", kFunctions);
}

void RegisterEnemyAppearanceScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Enemy_Appearance", kAppearanceFunctions);
}

void RegisterEnemyHealthScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Enemy_Health", kHealthFunctions);
}

// Views of the same static tables used for registration, so each listing matches what scripts can
// call.
std::span<const ScriptFunction> EnemyScriptFunctions()
{
    return kFunctions;
}

std::span<const ScriptFunction> EnemyAppearanceScriptFunctions()
{
    return kAppearanceFunctions;
}

std::span<const ScriptFunction> EnemyHealthScriptFunctions()
{
    return kHealthFunctions;
}
