// EM_*: finding entities and making them active, wiping projectiles, particle
// explosions, and measures between entities.
#include "entities/EntityManagerScript.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"
#include "scripting/DataLibrary.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"
#include "scripting/Utilities.h"

#include <cstdio>
#include <cstring>

namespace
{
using namespace ScriptArgs;

// May return null. Every script function below checks for that and falls back to its own answer
// for a missing manager.
EntityManager *Entities()
{
    return Global().rEntityManager;
}

// Gives null when there is no manager, so callers such as HitboxOf treat a missing manager like an
// unknown name.
RootEntity *Find(const char *name)
{
    EntityManager *entities = Entities();
    return entities ? entities->Find(name) : nullptr;
}

// A null text never matches, so a missing first argument selects none of the keyed lookup forms.
bool Is(const char *text, const char *word)
{
    return text && std::strcmp(text, word) == 0;
}

int EM_Exists(lua_State *L)
{
    if (Count(L) != 1)
        return ReportInvalidArgsNil(L, "EM_Exists");
    EntityManager *entities = Entities();
    // Uses FindObject rather than Find, so "This" answers true for an active object of any kind,
    // not only an entity.
    return PushBoolean(L, entities && entities->FindObject(String(L, 1)));
}

// The first entry of that name in a special list. Particles are plain records,
// not objects, so they can never become the active object.
RootEntity *FindSpecial(EntityManager &entities, const char *listName, const char *name)
{
    NamedList *list = entities.GetSpecialList(listName);
    if (!list || list == entities.GetSpecialList(SpecialList::kParticles))
        return nullptr;
    return static_cast<RootEntity *>(list->GetDataByName(name));
}

int EM_PushEntity(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (!library)
        return 0;
    // Saved first, so the script's DL_PopActiveObject always balances; "This" then
    // finds nothing.
    library->PushActiveEntity(nullptr);
    const int count = Count(L);
    if (count == 0)
        return ReportInvalidArgs(L, "EM_PushEntity");
    EntityManager *entities = Entities();
    if (!entities)
        return 0;
    const char *first = String(L, 1);
    RootEntity *found = nullptr;
    // Any other mix of count and keyword leaves found null. For example, two arguments whose first
    // is "ByID" make nothing active, though the push above still happened.
    if (count == 1)
        found = entities->Find(first);
    else if (count == 2 && Is(first, "By ID"))
        found = entities->FindByID(Integer(L, 2));
    else if (count == 3 && Is(first, "SpecialList"))
        found = FindSpecial(*entities, String(L, 2), String(L, 3));
    library->SetActiveObject(found);
    return 0;
}

int EM_WipeAllProjectiles(lua_State *)
{
    if (EntityManager *entities = Entities())
        entities->WipeAllProjectiles();
    return 0;
}

int EM_ParticleExplosion(lua_State *L)
{
    if (Count(L) != 3)
        return ReportInvalidArgs(L, "EM_ParticleExplosion");
    if (EntityManager *entities = Entities())
        entities->ParticleExplosion(Coordinate(L, 1), Coordinate(L, 2), Number(L, 3));
    return 0;
}

int EM_GetLastID(lua_State *L)
{
    EntityManager *entities = Entities();
    // Answers 0 when there is no manager.
    return PushInteger(L, entities ? entities->GetLastID() : 0);
}

int EM_GetDistanceBetweenEntities(lua_State *L)
{
    if (Count(L) != 2)
    {
        ReportFixedInvalidArgs(L, "EM_GetDistanceBetweenEntities");
        std::fprintf(stderr, " - Pushing dummy value of 10000.0f\n");
        return PushNumber(L, EntityManager::kMissingDistance);
    }
    EntityManager *entities = Entities();
    if (!entities)
        return PushNumber(L, EntityManager::kMissingDistance);
    // An unknown name reaches Distance as a null entity. No check is made here.
    return PushNumber(L, entities->Distance(entities->Find(String(L, 1)), entities->Find(String(L, 2))));
}

int EM_GetAngleBetweenEntities(lua_State *L)
{
    if (Count(L) != 2)
    {
        ReportFixedInvalidArgs(L, "EM_GetAngleBetweenEntities");
        std::fprintf(stderr, " - Pushing dummy value of 0.0f\n");
        // A wrong argument count answers 0, not kMissingAngle. That is the same value as b lying
        // straight above a.
        return PushNumber(L, 0.0);
    }
    EntityManager *entities = Entities();
    if (!entities)
        return PushNumber(L, EntityManager::kMissingAngle);
    return PushNumber(L, entities->Angle(entities->Find(String(L, 1)), entities->Find(String(L, 2))));
}

// Reads four arguments in a row, starting at first, as left, top, right and bottom. For example,
// first = 5 reads arguments 5 to 8.
FloatBox BoxAt(lua_State *L, int first)
{
    return FloatBox{Coordinate(L, first), Coordinate(L, first + 1), Coordinate(L, first + 2), Coordinate(L, first + 3)};
}

// The entity's hitbox, or false when it has none.
bool HitboxOf(RootEntity *entity, FloatBox &box)
{
    // Only the four edges are carried over. Depth, position and remainders are dropped.
    if (!entity || !entity->HasHitbox())
        return false;
    HitboxRect hitbox;
    entity->GetHitbox(hitbox);
    box = FloatBox{hitbox.left, hitbox.top, hitbox.right, hitbox.bottom};
    return true;
}

int EM_AreEntitiesColliding(lua_State *L)
{
    FloatBox a{}, b{};
    // The argument count picks the form. Two arguments are two names, five are a box in arguments
    // 1 to 4 plus a name in 5, and eight are two boxes. With a missing entity or hitbox, the
    // answer is false rather than an error.
    switch (Count(L))
    {
    case 2:
        if (!HitboxOf(Find(String(L, 1)), a) || !HitboxOf(Find(String(L, 2)), b))
            return PushBoolean(L, false);
        break;
    case 5:
    {
        a = BoxAt(L, 1);
        RootEntity *entity = Find(String(L, 5));
        if (!HitboxOf(entity, b))
        {
            // Prints the looked-up pointer, which is null when the name matched nothing.
            std::fprintf(stderr, "Failed %p\n", static_cast<void *>(entity));
            return PushBoolean(L, false);
        }
        break;
    }
    case 8:
        a = BoxAt(L, 1);
        b = BoxAt(L, 5);
        break;
    default:
        return ReportInvalidArgsNil(L, "EM_AreEntitiesColliding");
    }
    return PushBoolean(L, BoxesOverlap(a, b));
}

// Each row holds the script name, the handler, the argument help and a description. The same array
// backs both registration and EntityManagerScriptFunctions.
const ScriptFunction kFunctions[] = {
    {"EM_Exists", EM_Exists, "name (or \"This\")",
     "Whether an entity of that name exists; \"This\" asks whether any object is active."},
    {"EM_PushEntity", EM_PushEntity, "name / \"By ID\", id / \"SpecialList\", list name, entry name",
     "Saves the active object and makes the found entity active (nothing when none); end with DL_PopActiveObject."},
    {"EM_WipeAllProjectiles", EM_WipeAllProjectiles, "—", "Destroys every projectile except those kept on wipe."},
    {"EM_ParticleExplosion", EM_ParticleExplosion, "x, y, direction (radians)",
     "Throws 30 to 100 bouncing sparks towards the direction, give or take pi/8."},
    {"EM_GetLastID", EM_GetLastID, "—", "The ID of the entity registered last."},
    {"EM_GetDistanceBetweenEntities", EM_GetDistanceBetweenEntities, "name a, name b",
     "The distance between two entities' positions; 10000 when one is missing."},
    {"EM_GetAngleBetweenEntities", EM_GetAngleBetweenEntities, "name a, name b",
     "Degrees from a to b: 0 straight above, 90 to the right, 180 below; 361 when one is missing."},
    {"EM_AreEntitiesColliding", EM_AreEntitiesColliding,
     "name a, name b / left, top, right, bottom, name / left1, top1, right1, bottom1, left2, top2, right2, bottom2",
     "Whether two hitboxes or rectangles overlap (edges that touch count)."},
};
} // namespace

void RegisterEntityManagerScripts(lua_State *L)
{
    // Registers every row of kFunctions under the "EM" family.
    RegisterScriptFamily(L, "EM", kFunctions);
}

std::span<const ScriptFunction> EntityManagerScriptFunctions()
{
    return kFunctions;
}
