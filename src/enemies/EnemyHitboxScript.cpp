// Hitbox_*: building an enemy's hitbox table from scripts, on the EnemyHitbox that
// Enemy_PushPropertyAsActiveObject("Hitbox") made the active object.
#include "core/GlobalState.h"
#include "enemies/EnemyHitbox.h"
#include "enemies/EnemyScript.h"
#include "enemies/EnemyTypes.h"
#include "entities/RootProjectile.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptReport.h"

#include <cstdio>

namespace
{
using namespace ScriptArgs;

// Looks up the active object through the global data library, giving null when no library exists
// so that callers never dereference a missing one.
RootObject *ActiveObject()
{
    DataLibrary *library = Global().rDataLibrary;
    return library ? library->GetActiveObject() : nullptr;
}

// The active hitbox component, or null after the warning with the object's address.
EnemyHitbox *ActiveHitbox()
{
    // Both tests must pass: the type code must say hitbox and the dynamic cast must succeed. A
    // null active object, or an object of any other type, falls through to the warning, which
    // prints the object's address.
    RootObject *active = ActiveObject();
    if (active && active->GetType() == EnemyTypeCode::kHitbox)
        if (auto *hitbox = dynamic_cast<EnemyHitbox *>(active))
            return hitbox;
    std::fprintf(stderr, "Warning, current active object is not EnemyHitbox type. %p\n", static_cast<void *>(active));
    return nullptr;
}

// The caller name that limit refusals and property dispatch put into their reports.
constexpr const char *kSet = "Hitbox_SetProperty";

// Each entry gives the property name, an argument count and a handler. The count includes the
// property name at stack index 1, so "Hitbox" with 9 reads eight values from indices 2 to 9.
const ScriptProperty<EnemyHitbox> kHitboxSet[] = {
    {"Hitbox", 9,
     [](lua_State *L, EnemyHitbox &h)
     {
         // The facing string at index 4 is translated before the call. The rectangle's x, y, w and
         // h at indices 6 to 9 are read as integers and handed over as floats.
         const int32_t facing = TranslateStringDirectionFacing(String(L, 4));
         h.SetHitboxData(Integer(L, 2), Integer(L, 3), facing, Integer(L, 5), static_cast<float>(Integer(L, 6)),
                         static_cast<float>(Integer(L, 7)), static_cast<float>(Integer(L, 8)),
                         static_cast<float>(Integer(L, 9)));
         return 0;
     }},
    {"AnimationSize", 3,
     [](lua_State *L, EnemyHitbox &h)
     {
         h.SetAnimationSize(Integer(L, 2), Integer(L, 3));
         return 0;
     }},
    {"NumberOfHitboxes", 2,
     [](lua_State *L, EnemyHitbox &h)
     {
         const int32_t count = Integer(L, 2);
         // RefuseAboveLimit answers true when it has refused and reported the count. Only a count
         // within kMaxHitboxes reaches the setter; a refused count leaves the hitbox unchanged by
         // this call.
         if (!RefuseAboveLimit(kSet, "NumberOfHitboxes", count, EnemyHitbox::kMaxHitboxes))
             h.SetNumberOfHitboxes(count);
         return 0;
     }},
    {"NumberOfAnimations", 2,
     [](lua_State *L, EnemyHitbox &h)
     {
         const int32_t count = Integer(L, 2);
         if (!RefuseAboveLimit(kSet, "NumberOfAnimations", count, EnemyHitbox::kMaxAnimations))
             h.SetNumberOfAnimations(count);
         return 0;
     }},
    {"NumberOfFramesPerAnimation", 3,
     [](lua_State *L, EnemyHitbox &h)
     {
         // Only the frame count at index 3 is held against kMaxFrames. The animation index at
         // index 2 is passed on as read.
         const int32_t frames = Integer(L, 3);
         if (!RefuseAboveLimit(kSet, "NumberOfFramesPerAnimation", frames, EnemyHitbox::kMaxFrames))
             h.SetFramesForAnimation(Integer(L, 2), frames);
         return 0;
     }},
    {"IgnoreMissingHitboxData", 1,
     [](lua_State *, EnemyHitbox &h)
     {
         // Takes no value beyond the property name itself.
         h.SetQuietMissing();
         return 0;
     }},
};

int Hitbox_SetProperty(lua_State *L)
{
    // When the active object is not a hitbox, the warning has already been printed and the call
    // returns no values to the script.
    EnemyHitbox *hitbox = ActiveHitbox();
    if (!hitbox)
        return 0;
    return DispatchProperty<EnemyHitbox>(L, kSet, *hitbox, kHitboxSet);
}

int Hitbox_AllocateHitboxData(lua_State *)
{
    // Arguments are ignored; the sizes and counts set earlier through Hitbox_SetProperty decide
    // what is allocated.
    if (EnemyHitbox *hitbox = ActiveHitbox())
        hitbox->AllocateHitboxData();
    return 0;
}

int Hitbox_ClearHitboxes(lua_State *)
{
    if (EnemyHitbox *hitbox = ActiveHitbox())
        hitbox->ClearHitboxes();
    return 0;
}

int Hitbox_CalculateMissingHitboxes(lua_State *)
{
    if (EnemyHitbox *hitbox = ActiveHitbox())
        hitbox->CalculateMissingHitboxes();
    return 0;
}

int Hitbox_DeriveFromAnimation(lua_State *L)
{
    EnemyHitbox *hitbox = ActiveHitbox();
    if (!hitbox)
        return 0;
    // Exactly three values are required: animation, frame and facing, in that order.
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "Hitbox_DeriveFromAnimation");
    hitbox->DeriveFromAnimation(Integer(L, 1), Integer(L, 2), Integer(L, 3));
    return 0;
}

int Hitbox_PushProjectile(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // The active object is read before anything is pushed. The push of null then happens on every
    // path once a library exists, including the wrong-type and bad-count reports, so the script's
    // matching pop always has an entry to remove.
    RootObject *previous = library->GetActiveObject();
    library->PushActiveEntity(nullptr);
    auto *hitbox =
        previous && previous->GetType() == EnemyTypeCode::kHitbox ? dynamic_cast<EnemyHitbox *>(previous) : nullptr;
    if (!hitbox)
        return ReportWrongType(L, "Hitbox_PushProjectile");
    if (Count(L) != 1)
        return ReportInvalidArgs(L, "Hitbox_PushProjectile");
    // The pushed null is replaced only when the hitbox has a projectile at that index; otherwise
    // the new active entry stays null.
    if (RootProjectile *projectile = hitbox->HitboxProjectile(Integer(L, 1)))
        library->SetActiveObject(projectile);
    return 0;
}

// Each entry holds the script name, the function, its argument text and its description, as
// registered below and as returned by EnemyHitboxScriptFunctions.
const ScriptFunction kHitboxFunctions[] = {
    {"Hitbox_AllocateHitboxData", Hitbox_AllocateHitboxData, "",
     "Allocates the hitbox table for the animations, frames and hitboxes set so far."},
    {"Hitbox_CalculateMissingHitboxes", Hitbox_CalculateMissingHitboxes, "",
     "Mirrors rectangles given for one facing only into the other facing."},
    {"Hitbox_ClearHitboxes", Hitbox_ClearHitboxes, "", "Destroys the hitbox projectiles and forgets the table."},
    {"Hitbox_DeriveFromAnimation", Hitbox_DeriveFromAnimation, "animation, frame, facing (0 left, 1 right)",
     "Copies the rectangles stored with that frame's image into the table."},
    {"Hitbox_PushProjectile", Hitbox_PushProjectile, "hitbox index",
     "Pushes the projectile of that hitbox as the active object (null when there is none)."},
    {"Hitbox_SetProperty", Hitbox_SetProperty,
     "\"Hitbox\", animation, frame, \"Left\" or \"Right\", index, x, y, w, h / \"AnimationSize\", w, h / "
     "\"NumberOfHitboxes\", n / \"NumberOfAnimations\", n / \"NumberOfFramesPerAnimation\", animation, n / "
     "\"IgnoreMissingHitboxData\"",
     "Builds the active enemy hitbox table: sizes, counts and rectangles."},
};
} // namespace

// Registers every entry of kHitboxFunctions under the "Hitbox" family.
void RegisterEnemyHitboxScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Hitbox", kHitboxFunctions);
}

// A view of the same static table used for registration, so the two always list the same
// functions.
std::span<const ScriptFunction> EnemyHitboxScriptFunctions()
{
    return kHitboxFunctions;
}
