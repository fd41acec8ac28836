// Sprite_*: scripts create decorative sprites, fill their animation slots and
// scripts, and choose from the render step what each render draws.
#include "entities/SpriteScript.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootSprite.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using namespace ScriptArgs;

// The active object when it is a sprite.
RootSprite *ActiveSprite()
{
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    // The type code is checked first. dynamic_cast then yields null for any object in the sprite
    // range that is not a RootSprite, so callers need only the one null check.
    if (!active || !active->IsTypeInRange(TypeCode::kSpriteFirst, TypeCode::kSpriteLast))
        return nullptr;
    return dynamic_cast<RootSprite *>(active);
}

int Sprite_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return ReportInvalidArgs(L, "Sprite_Create");
    // Saved before anything is checked, so the caller's closing DL_PopActiveObject
    // restores its own object even when the creation fails.
    library->PushActiveEntity(nullptr);
    const int count = Count(L);
    const char *name = count >= 1 ? String(L, 1) : nullptr;
    // A sprite without a name could not be registered, so it is refused here.
    if ((count != 1 && count != 2) || !name)
        return ReportInvalidArgs(L, "Sprite_Create");
    EntityManager *entities = Global().rEntityManager;
    // With no entity manager the call returns quietly. The null pushed above stays active, so the
    // block's later Sprite_ calls find no sprite and report the wrong type.
    if (!entities)
        return 0;
    // The sprite is named and registered under the script's name, then made the active object in
    // place of the null entry pushed above.
    auto *sprite = new RootSprite();
    sprite->SetName(name);
    entities->Register(name, sprite);
    library->SetActiveObject(sprite);
    // When the second argument yields no text, the script is skipped; the sprite stays created and
    // active.
    if (count == 2 && String(L, 2))
    {
        // The script runs from a copy: it may collect garbage that held the text.
        const std::string script = String(L, 2);
        if (LuaManager *lua = Global().rLuaManager)
            lua->ExecuteLuaFile(script.c_str(), {LuaFileArgument{"N", 0.0}});
    }
    return 0;
}

int Sprite_GetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count < 1)
        return ReportInvalidArgs(L, "Sprite_GetProperty");
    RootSprite *sprite = ActiveSprite();
    if (!sprite)
        return ReportWrongType(L, "Sprite_GetProperty");
    const char *name = String(L, 1);
    // Position is the only readable property; any other name, or none, goes to ReportCannotResolve
    // with the full argument count.
    if (name && std::strcmp(name, "Position") == 0)
    {
        PushNumber(L, sprite->GetBox().x);
        PushNumber(L, sprite->GetBox().y);
        return 2;
    }
    return ReportCannotResolve(L, "Sprite_GetProperty", name, count);
}

// "Animation": only animations may fill a slot.
int SetAnimationSlot(lua_State *L, RootSprite &sprite)
{
    // Argument 2 is the slot and argument 3 the animation's library path; a path that yields no
    // animation prints an error and leaves the slot untouched.
    const int32_t slot = Integer(L, 2);
    const char *path = String(L, 3);
    TindleAnimation *animation = TindleAnimation::FromLibrary(path);
    if (!animation)
    {
        std::fprintf(stderr, "Sprite_SetProperty:  Failed, Animation %s was in error\n", path ? path : "(null)");
        return 0;
    }
    sprite.SetAnimation(slot, animation);
    return 0;
}

// In the order the names are compared.
const ScriptProperty<RootSprite> kProperties[] = {
    {"AnimationsTotal", 2,
     [](lua_State *L, RootSprite &s)
     {
         // Each entry's number is the argument count its call takes, the property name included:
         // AnimationsTotal takes the name and a total, 2, while Animation takes the name, a slot
         // and a path, 3.
         s.SetAnimationsTotal(Integer(L, 2));
         return 0;
     }},
    {"Animation", 3, SetAnimationSlot},
    {"UpdatePath", 2,
     [](lua_State *L, RootSprite &s)
     {
         s.SetUpdatePath(String(L, 2));
         return 0;
     }},
    {"AnimatePath", 2,
     [](lua_State *L, RootSprite &s)
     {
         s.SetAnimatePath(String(L, 2));
         return 0;
     }},
    {"MonoScript", 2,
     [](lua_State *L, RootSprite &s)
     {
         s.SetMonoScript(String(L, 2));
         return 0;
     }},
    {"Position", 3,
     [](lua_State *L, RootSprite &s)
     {
         // Position and Sizes read both values as coordinates, while Lifetime and Flip read
         // integers.
         s.SetPosition(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"Sizes", 3,
     [](lua_State *L, RootSprite &s)
     {
         s.SetSizes(Coordinate(L, 2), Coordinate(L, 3));
         return 0;
     }},
    {"Lifetime", 2,
     [](lua_State *L, RootSprite &s)
     {
         s.SetLifetime(Integer(L, 2));
         return 0;
     }},
    {"Flip", 2,
     [](lua_State *L, RootSprite &s)
     {
         s.SetFlip(Integer(L, 2));
         return 0;
     }},
    // Kept for old scripts: sprites are never drawn rotated.
    {"Rotation", 2, [](lua_State *, RootSprite &) { return 0; }},
    {"Palettes", 3,
     [](lua_State *L, RootSprite &s)
     {
         s.SetPalette(String(L, 2), String(L, 3));
         return 0;
     }},
};

// Its texts are its own and are never muted.
int Sprite_SetProperty(lua_State *L)
{
    const int count = Count(L);
    if (count == 0)
    {
        std::fprintf(stderr, "Sprite_SetProperty: Failed, cannot function with no args.\n");
        return 0;
    }
    // Checked after the count, so a call with no arguments reports that even when no sprite is
    // active.
    RootSprite *sprite = ActiveSprite();
    if (!sprite)
    {
        std::fprintf(stderr, "Sprite_SetProperty:  Failed, invalid object\n");
        return 0;
    }
    // A name matched with its count runs its handler, whose return becomes the Lua result count;
    // every handler in the table returns 0.
    if (const ScriptProperty<RootSprite> *property = FindProperty<RootSprite>(L, kProperties))
        return property->handler(L, *sprite);
    const char *name = String(L, 1);
    std::fprintf(stderr, "Sprite_SetProperty:  Failed, could not resolve %s with %i args\n", name ? name : "(null)",
                 count);
    return 0;
}

int Sprite_SetAnimationProperties(lua_State *L)
{
    // Exactly four arguments are required, even though only the slot and frame are read.
    if (Count(L) != 4)
        return ReportInvalidArgs(L, "Sprite_SetAnimationProperties");
    RootSprite *sprite = ActiveSprite();
    if (!sprite)
        return ReportWrongType(L, "Sprite_SetAnimationProperties");
    // The third and fourth values are accepted for old scripts and change nothing.
    sprite->SetAnimationProperties(Integer(L, 1), Integer(L, 2));
    return 0;
}

int Sprite_UseOverRender(lua_State *L)
{
    if (Count(L) != 6)
        return ReportInvalidArgs(L, "Sprite_UseOverRender");
    RootSprite *sprite = ActiveSprite();
    if (!sprite)
        return ReportWrongType(L, "Sprite_UseOverRender");
    // The two texel offsets are read as integers and the four edges as coordinates; the built-in
    // water override calls the same method with offsets 0 and -3.
    sprite->UseOverRender(Integer(L, 1), Integer(L, 2), Coordinate(L, 3), Coordinate(L, 4), Coordinate(L, 5),
                          Coordinate(L, 6));
    return 0;
}

int Sprite_HugSurface(lua_State *L)
{
    // No argument count is checked; only an active sprite is required.
    RootSprite *sprite = ActiveSprite();
    if (!sprite)
        return ReportWrongType(L, "Sprite_HugSurface");
    sprite->HugSurface();
    return 0;
}

// Each entry holds the call's name, its function, the argument text and the description kept for
// the API reference.
const ScriptFunction kFunctions[] = {
    {"Sprite_Create", Sprite_Create, "name [, script path]",
     "Creates a sprite and makes it active (end the block with DL_PopActiveObject); the script, if given, runs "
     "with the argument 0 while the sprite is active."},
    {"Sprite_GetProperty", Sprite_GetProperty, "\"Position\"", "The active sprite's centre x and y."},
    {"Sprite_SetProperty", Sprite_SetProperty,
     "\"AnimationsTotal\", n / \"Animation\", slot, animation path / \"UpdatePath\", script or override name / "
     "\"AnimatePath\", script / \"MonoScript\", script / \"Position\", x, y / \"Sizes\", w, h / \"Lifetime\", "
     "ticks (-2: one loop of slot 0) / \"Flip\", flip / \"Rotation\", angle / \"Palettes\", palette path, variant",
     "Configures the active sprite. Overrides: \"FUNCOVERRIDE_SCRAPPIECE\", \"FUNCOVERRIDE_PLAYONCE\", "
     "\"FUNCOVERRIDE_WATER\"."},
    {"Sprite_SetAnimationProperties", Sprite_SetAnimationProperties, "slot, frame, 0, 0",
     "From the render step: the slot and frame to draw this render (frame -1: at the sprite's tick, -2: nothing)."},
    {"Sprite_UseOverRender", Sprite_UseOverRender, "offset u, offset v, left, top, right, bottom",
     "The next render repeats the frame's texture over the rectangle, starting at the texel offset."},
    {"Sprite_HugSurface", Sprite_HugSurface, "—",
     "Moves the active sprite onto the ground below it (at most 50 pixels of movement)."},
};
} // namespace

void RegisterSpriteScripts(lua_State *L)
{
    // Registers the table under the family name Sprite; SpriteScriptFunctions returns this same
    // array, so an entry added here appears in both.
    RegisterScriptFamily(L, "Sprite", kFunctions);
}

std::span<const ScriptFunction> SpriteScriptFunctions()
{
    // The span views a static array, so it stays valid for the whole run.
    return kFunctions;
}
