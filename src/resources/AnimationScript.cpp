// Anim_*: building frame animations from bitmaps already in the DataLibrary.
// ALB_SetTextureProperty: the filters and wraps of later texture uploads.
#include "resources/AnimationScript.h"

#include "core/GlobalState.h"
#include "resources/Bitmap.h"
#include "resources/TextureParameters.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptRegistry.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ScriptArgs;

Bitmap *BitmapAt(const char *path)
{
    // Only bitmaps may become frames; another kind of entry at the path gives none.
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return nullptr;
    void *entry = library->GetEntry(path);
    // The deleter records what kind of entry sits at the path; only DeleteBitmap entries are cast.
    return entry && library->GetEntryDeleter(path) == DeleteBitmap ? static_cast<Bitmap *>(entry) : nullptr;
}

// "Frame" appears twice, told apart by argument count: the four-argument form reads a duration as
// argument 4.
const ScriptProperty<TindleAnimation> kProperties[] = {
    {"TotalFrames", 2,
     [](lua_State *L, TindleAnimation &a)
     {
         const int32_t count = Integer(L, 2);
         // Counts above kMaxFrames are refused and leave the frame count unchanged.
         if (!RefuseAboveLimit("Anim_SetProperty", "TotalFrames", count, TindleAnimation::kMaxFrames))
             a.SetFrameCount(count);
         return 0;
     }},
    {"ManualTiming", 2,
     [](lua_State *L, TindleAnimation &a)
     {
         a.SetManualTiming(Boolean(L, 2));
         return 0;
     }},
    {"Frame", 3,
     [](lua_State *L, TindleAnimation &a)
     {
         // A path that does not hold a bitmap passes null as the frame.
         a.SetFrame(Integer(L, 2), BitmapAt(String(L, 3)));
         return 0;
     }},
    {"Frame", 4,
     [](lua_State *L, TindleAnimation &a)
     {
         a.SetTimedFrame(Integer(L, 2), BitmapAt(String(L, 3)), Integer(L, 4));
         return 0;
     }},
    {"TicksPerFrame", 2,
     [](lua_State *L, TindleAnimation &a)
     {
         a.SetTicksPerFrame(Number(L, 2));
         return 0;
     }},
};

int Anim_Create(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    // Like every creation call, push first (a null), so that the script's closing
    // DL_PopActiveObject brings its own object back even when the creation fails.
    if (library)
        library->PushActiveEntity(nullptr);
    if (Count(L) != 1 || !library)
    {
        std::fprintf(stderr, "Anim_Create: Failed, invalid argument list\n");
        return 0;
    }
    auto *animation = new TindleAnimation();
    // Registering takes ownership; when the path has no heading the animation is
    // destroyed and nothing becomes active.
    if (library->RegisterObject(String(L, 1), animation))
        library->SetActiveObject(animation);
    return 0;
}

int Anim_SetProperty(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (Count(L) < 1 || !library)
    {
        std::fprintf(stderr, "Anim_SetProperty: Failed, invalid argument list\n");
        return 0;
    }
    // Only the active object is configured, so an animation must be made active first, as
    // Anim_Create does.
    RootObject *active = library->GetActiveObject();
    // The type code guards the cast below against any other kind of active object.
    if (!active || active->GetType() != TypeCode::kAnimation)
    {
        std::fprintf(stderr, "Anim_SetProperty: Failed, invalid object\n");
        return 0;
    }
    if (const ScriptProperty<TindleAnimation> *property = FindProperty<TindleAnimation>(L, kProperties))
        return property->handler(L, *static_cast<TindleAnimation *>(active));
    // A name that no entry matches is reported by name and otherwise ignored.
    const char *name = String(L, 1);
    std::fprintf(stderr, "Anim_SetProperty:  Failed to resolve %s\n", name ? name : "(null)");
    return 0;
}

int ALB_SetTextureProperty(lua_State *L)
{
    if (Count(L) != 2)
        return ReportInvalidArgs(L, "ALB_SetTextureProperty");
    const char *name = String(L, 1);
    const int32_t value = Integer(L, 2);
    // The shared parameters are changed in place, for every later reader of
    // CurrentTextureParameters.
    TextureParameters &current = CurrentTextureParameters();
    if (!name)
        return 0;
    // Names must match exactly, spaces and case included. An unknown name changes nothing and
    // prints nothing.
    if (std::strcmp(name, "MinFilter") == 0)
        current.minFilter = value;
    else if (std::strcmp(name, "MagFilter") == 0)
        current.magFilter = value;
    else if (std::strcmp(name, "Wrap S") == 0)
        current.wrapS = value;
    else if (std::strcmp(name, "Wrap T") == 0)
        current.wrapT = value;
    return 0;
}

// The animation and texture calls are kept in separate arrays and registered as two families, Anim
// and ALB.
const ScriptFunction kAnimationFunctions[] = {
    {"Anim_Create", Anim_Create, "path",
     "Creates an animation at the path and makes it active (end the block with DL_PopActiveObject)."},
    {"Anim_SetProperty", Anim_SetProperty,
     "\"TotalFrames\", n / \"ManualTiming\", flag / \"Frame\", index, bitmap path [, duration] / \"TicksPerFrame\", t",
     "Configures the active animation: frame count, timing, and frames taken from bitmaps in the DataLibrary."},
};

const ScriptFunction kTextureFunctions[] = {
    {"ALB_SetTextureProperty", ALB_SetTextureProperty,
     "\"MinFilter\" / \"MagFilter\" / \"Wrap S\" / \"Wrap T\", value (from DM_GetEnumeration)",
     "Sets a filter or wrap mode for the textures uploaded from now on."},
};
} // namespace

void RegisterAnimationScripts(lua_State *L)
{
    RegisterScriptFamily(L, "Anim", kAnimationFunctions);
}

void RegisterTexturePropertyScripts(lua_State *L)
{
    RegisterScriptFamily(L, "ALB", kTextureFunctions);
}
