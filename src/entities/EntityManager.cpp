/*
 * Owns the level's entities in one named list. The identifier index and the pixel-claim cache are
 * kept in step with that list by Register and TakeOut. Update, EndTick, ResetAll and Render walk
 * the list inside a PassScope, so an entity removed mid-walk is deleted only once the outermost
 * walk ends. Lookups find the list's head from wherever the update cursor stands, so entity code
 * can call them mid-pass. The claim cache and the projectile list are dropped on changes and
 * rebuilt on the next query; particles sit in a special list and are advanced and drawn in bulk.
 */
#include "entities/EntityManager.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "entities/Door.h"
#include "entities/LadderZone.h"
#include "entities/Particle.h"
#include "entities/RootEntity.h"
#include "entities/RootProjectile.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "scripting/DataLibrary.h"
#include "scripting/Utilities.h"
#include "world/ViewRect.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{
// Default deleter for Register, so the manager owns any entity registered without a deleter of its
// own.
void DeleteEntity(void *entity)
{
    delete static_cast<RootEntity *>(entity);
}

// The heroine belongs to the manager itself, not to her list entry.
void KeepPlayer(void *)
{
}

// Deleter for the sub-lists that mSpecialLists holds.
void DeleteSpecialList(void *list)
{
    delete static_cast<NamedList *>(list);
}

void DeleteParticle(void *particle)
{
    delete static_cast<Particle *>(particle);
}

// ResetSpecialLists creates one fresh sub-list per name here, in this order.
const char *const kSpecialListNames[] = {SpecialList::kLadders,     SpecialList::kCheckpoints, SpecialList::kParticles,
                                         SpecialList::kDamageZones, SpecialList::kSlips,       SpecialList::kPushes,
                                         SpecialList::kSlides};

bool IsProjectile(const RootEntity &entity)
{
    return entity.IsTypeInRange(TypeCode::kProjectileFirst, TypeCode::kProjectileLast);
}

const char *NameOf(const RootEntity &entity)
{
    const char *name = entity.GetName();
    return name ? name : "(null)";
}

// The first entry of a list, found without moving its cursor: the update pass
// walks the main list with the cursor while entity code asks questions.
NamedListEntry *FirstEntryOf(NamedList &list)
{
    NamedListEntry *entry = list.GetCursorEntry();
    if (entry)
    {
        while (entry->prev)
            entry = entry->prev;
        return entry;
    }
    // With no cursor entry the cursor is moved: it is parked at the head to read it, then put back
    // before the head.
    list.CursorToHead();
    entry = list.GetCursorEntry();
    // Back to standing before the head, where a walk's next step finds the head.
    list.CursorToTail();
    list.CursorNext();
    return entry;
}

// Walks every entity with the list's iterator stack, which survives removals.
template <typename Visit> void ForEachEntity(NamedList &list, Visit visit)
{
    for (void *data = list.PushIterator(); data; data = list.AutoIterate())
        visit(*static_cast<RootEntity *>(data));
}

// DebugPushPrintS opens nothing before the options exist; close only what opened.
class TracedBlock
{
public:
    // Keeps the depth from before the push; Close pops only if the push raised it, then marks the
    // block closed with -1.
    explicit TracedBlock(const char *heading) : mDepth(DebugGetStackDepth())
    {
        DebugPushPrintS("Debug_EntityManager", "%s", heading);
    }
    void Close(const char *closing)
    {
        if (DebugGetStackDepth() > mDepth)
            DebugPopPrint("%s", closing);
        mDepth = -1;
    }
    // A block left without Close (an early return) is still closed, with empty text.
    ~TracedBlock()
    {
        if (mDepth >= 0)
            Close("");
    }

private:
    int32_t mDepth;
};

bool ShowHitboxes()
{
    OptionsManager *options = Global().rOptionsManager;
    return options && options->GetOptionBool("ShowHitboxes");
}
} // namespace

// Passes nest; only the outermost one's end deletes what was taken out.
EntityManager::PassScope::PassScope(EntityManager &m) : manager(m)
{
    manager.mPassDepth++;
}

EntityManager::PassScope::~PassScope()
{
    if (--manager.mPassDepth > 0)
        return;
    // Nothing of the pass is running any more: what it took out can go now.
    std::vector<std::pair<RootEntity *, NamedListDeleter>> doomed;
    // Swapped out first: by now the depth is 0, so anything a deleter takes out is deleted at once
    // and never lands in the vector this loop walks.
    doomed.swap(manager.mDoomed);
    for (auto &[entity, deleter] : doomed)
        deleter(entity);
}

// The heroine's entry uses KeepPlayer, so clearing the list never deletes her, and ClearLevel
// recognises her by that deleter.
EntityManager::EntityManager() : mPlayer(std::make_unique<PlayerPony>())
{
    // Straight into the list: the heroine is no registration, lastID stays 0.
    mEntities.AddTailWithDeleter("Player", mPlayer.get(), KeepPlayer);
    IndexEntity(mPlayer.get());
    ResetSpecialLists();
}

// Order matters: the non-owning projectile list goes first, then the index, then the owning lists,
// then deferred deletions, and the heroine last because no entry owns her.
EntityManager::~EntityManager()
{
    mProjectileList.Clear();
    // Dying entities look their companions up by identifier: none is found any more.
    mByID.clear();
    mEntities.Clear();
    rLadders = nullptr;
    mSpecialLists.Clear();
    for (auto &[entity, deleter] : mDoomed)
        deleter(entity);
    mDoomed.clear();
    mPlayer.reset();
}

// --- Registration and lookup ------------------------------------------------

void EntityManager::Register(const char *name, RootEntity *entity, NamedListDeleter deleter)
{
    // A null name or a null entity is ignored.
    if (!name || !entity)
        return;
    mEntities.AddTailWithDeleter(name, entity, deleter ? deleter : DeleteEntity);
    IndexEntity(entity);
    // A new entity may claim pixels, so the registry is rebuilt on its next use.
    mClaims.Invalidate();
    mLastID = entity->GetID();
    // The cached projectile list would miss a new projectile, so it is dropped.
    if (IsProjectile(*entity))
        ClearProjectileList();
}

void EntityManager::RegisterProjectile(const char *source, RootEntity *projectile, NamedListDeleter deleter)
{
    if (!source || !projectile)
        return;
    // Source "Boss" and identifier 42 give "PROJ|Boss|42". The list is cleared below even when the
    // entity's type lies outside the projectile range.
    const std::string name = std::string("PROJ|") + source + "|" + std::to_string(projectile->GetID());
    Register(name.c_str(), projectile, deleter);
    ClearProjectileList();
}

// Null source gives -1. The prefix carries no trailing bar, so source "Boss" also counts
// "PROJ|BossTwo|7".
int32_t EntityManager::CountProjectiles(const char *source) const
{
    if (!source)
        return -1;
    const std::string prefix = std::string("PROJ|") + source;
    int32_t count = 0;
    for (NamedListEntry *e = FirstEntry(); e; e = e->next)
        if (std::strncmp(e->name, prefix.c_str(), prefix.size()) == 0)
            count++;
    return count;
}

// "This" in any case means the data library's active object; any other name is looked up in the
// entity list.
RootObject *EntityManager::FindObject(const char *name) const
{
    if (!name)
        return nullptr;
    if (strcasecmp(name, "This") == 0)
    {
        DataLibrary *library = Global().rDataLibrary;
        return library ? library->GetActiveObject() : nullptr;
    }
    return FindByName(name);
}

RootEntity *EntityManager::Find(const char *name) const
{
    // The active object may be an animation or an AI handler: only entities count.
    return dynamic_cast<RootEntity *>(FindObject(name));
}

RootEntity *EntityManager::FindByName(const char *name) const
{
    return static_cast<RootEntity *>(mEntities.GetDataByName(name));
}

RootEntity *EntityManager::FindByPrefix(const char *prefix) const
{
    return static_cast<RootEntity *>(mEntities.GetDataByPrefix(prefix));
}

// Gives null for an identifier that is not indexed.
RootEntity *EntityManager::FindByID(int32_t id) const
{
    const auto found = mByID.find(id);
    return found == mByID.end() ? nullptr : found->second;
}

void EntityManager::IndexEntity(RootEntity *entity)
{
    // The first registration of an identifier is the one found.
    mByID.emplace(entity->GetID(), entity);
}

// Erases only when the index points at this very entity, so removing a later duplicate keeps the
// first one's entry.
void EntityManager::UnindexEntity(const RootEntity *entity)
{
    const auto found = mByID.find(entity->GetID());
    if (found != mByID.end() && found->second == entity)
        mByID.erase(found);
}

RootEntity *EntityManager::GetEntityAt(int32_t index) const
{
    return static_cast<RootEntity *>(mEntities.GetDataAt(index));
}

// The result does not own its data: entries share names and pointers with the main list, and
// freeing it frees no entity.
std::unique_ptr<NamedList> EntityManager::Select(bool (*match)(const RootEntity &, int32_t, int32_t), int32_t a,
                                                 int32_t b) const
{
    auto selected = std::make_unique<NamedList>(false);
    for (NamedListEntry *e = FirstEntry(); e; e = e->next)
        if (match(*static_cast<RootEntity *>(e->data), a, b))
            selected->AddTailWithDeleter(e->name, e->data, nullptr);
    return selected;
}

std::unique_ptr<NamedList> EntityManager::EntitiesOfType(int32_t code) const
{
    return Select([](const RootEntity &entity, int32_t c, int32_t) { return entity.GetType() == c; }, code, 0);
}

std::unique_ptr<NamedList> EntityManager::EntitiesOfTypeRange(int32_t low, int32_t high) const
{
    return Select([](const RootEntity &entity, int32_t l, int32_t h) { return entity.IsTypeInRange(l, h); }, low, high);
}

NamedListEntry *EntityManager::FirstEntry() const
{
    return FirstEntryOf(mEntities);
}

// --- Removal ------------------------------------------------------------------

void EntityManager::TakeOut(RootEntity *entity, bool keep)
{
    // Linear search from the head; an entity not in the list is left alone.
    NamedListEntry *entry = FirstEntry();
    while (entry && entry->data != entity)
        entry = entry->next;
    if (!entry)
        return;
    // The deleter is saved before removal. Ownership is switched off around RemoveByData so the
    // list itself deletes nothing, and the choice below decides the entity's fate.
    const NamedListDeleter deleter = entry->deleter;
    mEntities.SetOwnsData(false);
    mEntities.RemoveByData(entity);
    mEntities.SetOwnsData(true);
    UnindexEntity(entity);
    mClaims.Invalidate();
    // Lets Update skip what is left of its bookkeeping for an entity taken out during its own
    // update.
    if (entity == rUpdating)
        mUpdatingTakenOut = true;
    // With keep, or no deleter, the caller keeps the entity alive.
    if (keep || !deleter)
        return;
    // Its own code may be what asked (a projectile's script wiping all projectiles):
    // inside a pass it lives on, out of the list, until the pass ends.
    if (mPassDepth > 0)
        mDoomed.emplace_back(entity, deleter);
    else
        deleter(entity);
}

// The entity survives and leaves the manager's ownership; the projectile cache is dropped so the
// cache cannot give the entity out again.
void EntityManager::Detach(RootEntity *entity)
{
    if (!entity)
        return;
    TakeOut(entity, true);
    ClearProjectileList();
}

// Collected before removal, because TakeOut relinks the list that a walk would be following; the
// heroine is kept by her KeepPlayer deleter.
void EntityManager::ClearLevel()
{
    std::vector<RootEntity *> doomed;
    for (NamedListEntry *e = FirstEntry(); e; e = e->next)
        if (e->deleter != KeepPlayer)
            doomed.push_back(static_cast<RootEntity *>(e->data));
    for (RootEntity *entity : doomed)
        TakeOut(entity, false);
    ClearProjectileList();
}

// The cache is dropped first; projectiles flagged to be kept on a wipe stay.
void EntityManager::WipeAllProjectiles()
{
    ClearProjectileList();
    std::vector<RootEntity *> doomed;
    for (NamedListEntry *e = FirstEntry(); e; e = e->next)
    {
        auto *entity = static_cast<RootEntity *>(e->data);
        if (IsProjectile(*entity) && !static_cast<RootProjectile *>(entity)->IsKeptOnWipe())
            doomed.push_back(entity);
    }
    for (RootEntity *entity : doomed)
        TakeOut(entity, false);
}

// --- Special lists ------------------------------------------------------------

void EntityManager::ResetSpecialLists()
{
    // The heroine's ladder, checkpoint and respawn point belong to the map whose
    // zones go now; she lets go of them first.
    if (mPlayer)
        mPlayer->ForgetMapState();
    // Nulled before the lists are destroyed so nothing reads a freed ladder list, then pointed at
    // the new one.
    rLadders = nullptr;
    mSpecialLists.Clear();
    for (const char *name : kSpecialListNames)
        mSpecialLists.AddTailWithDeleter(name, new NamedList(true), DeleteSpecialList);
    rLadders = GetSpecialList(SpecialList::kLadders);
}

// Unknown list: message and false. Null object: false without a message. On false the caller keeps
// ownership, as Checkpoint_Create and ParticleExplosion do when they delete.
bool EntityManager::RegisterSpecialObject(const char *listName, const char *name, void *object,
                                          NamedListDeleter deleter)
{
    NamedList *list = GetSpecialList(listName);
    if (!list)
    {
        DebugForcePrint("EM::RegisterSpecialObject:  Error, no sub-list %s\n", listName ? listName : "(null)");
        return false;
    }
    if (!object)
        return false;
    list->AddTailWithDeleter(name ? name : "", object, deleter);
    return true;
}

NamedList *EntityManager::GetSpecialList(const char *listName) const
{
    return static_cast<NamedList *>(mSpecialLists.GetDataByName(listName));
}

// Inside a pass, so an entity taken out by a Reset is deleted only after the walk.
void EntityManager::ResetAll()
{
    PassScope pass(*this);
    ForEachEntity(mEntities, [](RootEntity &entity) { entity.Reset(); });
}

void EntityManager::ResetDoors()
{
    // Matched by type code, then cast to Door.
    for (NamedListEntry *e = FirstEntry(); e; e = e->next)
        if (auto *entity = static_cast<RootEntity *>(e->data); entity->GetType() == Door::kTypeCode)
            static_cast<Door *>(entity)->ResetForMapLoad();
}

// --- Collision ----------------------------------------------------------------

bool EntityManager::IsPixelClaimed(int32_t x, int32_t y, bool ladderTops) const
{
    // The registry answers first; ladder top rows count only when asked for and only for ladders
    // that have a hitbox.
    if (Claims().IsClaimed(x, y))
        return true;
    if (!ladderTops)
        return false;
    for (NamedListEntry *e = rLadders ? FirstEntryOf(*rLadders) : nullptr; e; e = e->next)
    {
        auto *ladder = static_cast<LadderZone *>(e->data);
        if (ladder->HasHitbox() && ladder->IsTopRowAt(x, y))
            return true;
    }
    return false;
}

const PixelClaimRegistry &EntityManager::Claims() const
{
    // Finding the list's head walks back from the update pass's cursor: done only
    // for a new pick, not for each of the thousands of pixels a tick tests.
    if (mClaims.IsStale())
        mClaims.Refresh(FirstEntry());
    return mClaims;
}

int32_t EntityManager::CountPixelClaimants() const
{
    return Claims().GetClaimantCount();
}

// --- Per tick -----------------------------------------------------------------

void EntityManager::Update()
{
    TracedBlock block("[Entity Manager] Update Begin\n");
    DebugPrint("Size of list in Entity Manager %i\n", mEntities.GetCount());
    int32_t enemies = 0, projectiles = 0;
    {
        // Enemies and projectiles are counted only if they survive the tick; a disabled entity is
        // not updated but can still be destructed and is still counted.
        PassScope pass(*this);
        // The cursor walk reaches entities appended during the pass, and steps back
        // over any entry removed under it.
        for (void *data = mEntities.FirstData(); data; data = mEntities.NextData())
        {
            auto *entity = static_cast<RootEntity *>(data);
            rUpdating = entity;
            mUpdatingTakenOut = false;
            DebugPrint("Updating %p %i %s %d- ", static_cast<void *>(entity), entity->GetType(), NameOf(*entity),
                       entity->GetID());
            if (entity->IsEnabled())
                entity->Update();
            DebugPrint("Done\n");
            // Taken out during its own update (detached, wiped, level cleared): not ours.
            if (mUpdatingTakenOut)
                continue;
            if (entity->GetDestruct())
            {
                if (IsProjectile(*entity))
                    ClearProjectileList();
                // OnDestruct may itself take the entity out, so the flag is checked again before
                // it is removed at the cursor.
                entity->OnDestruct();
                if (!mUpdatingTakenOut)
                {
                    UnindexEntity(entity);
                    mEntities.RemoveAtCursor();
                    mClaims.Invalidate();
                }
            }
            else if (entity->GetType() == TypeCode::kEnemy)
            {
                enemies++;
            }
            else if (IsProjectile(*entity))
            {
                projectiles++;
            }
        }
        // Cleared so a later TakeOut outside the pass cannot mark a stale entity.
        rUpdating = nullptr;
    }
    mLiveEnemies = enemies;
    mLiveProjectiles = projectiles;
    ReportEnemies();
    UpdateParticles();
    block.Close("[Entity Manager] Update Complete\n");
}

void EntityManager::EndTick()
{
    PassScope pass(*this);
    ForEachEntity(mEntities, [](RootEntity &entity) { entity.EndTick(); });
}

std::vector<uint8_t> EntityManager::BuildEnemyReport(int32_t count)
{
    // Zero-filled, kEnemyReportSize bytes, which must be at least 36. "Enemies" and its
    // terminating zero fill the first 8 bytes.
    std::vector<uint8_t> payload(kEnemyReportSize, 0);
    static const char kLabel[] = "Enemies";
    std::memcpy(payload.data(), kLabel, sizeof kLabel);
    const auto bits = static_cast<uint32_t>(count);
    // Little-endian count at bytes 32..35: 300 (0x12C) gives 2C 01 00 00, and -1 gives FF FF FF
    // FF.
    for (int i = 0; i < 4; i++)
        payload[32 + i] = static_cast<uint8_t>(bits >> (8 * i));
    return payload;
}

void EntityManager::ReportEnemies() const
{
    // With no sink set, no report is built.
    if (!mEnemyReportSink)
        return;
    const std::vector<uint8_t> payload = BuildEnemyReport(mLiveEnemies);
    mEnemyReportSink(kEnemyReportKind, payload.data(), payload.size());
}

// --- Rendering ----------------------------------------------------------------

void EntityManager::Render()
{
    TracedBlock block("[Entity Manager] Render Begin\n");
    PassScope pass(*this);
    DisplayManager::PushModelView();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Fragments whose alpha is 0 are discarded, so fully transparent texels do not write depth
    // over what lies behind them.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    const ViewRect view = GetActiveCameraView();
    // World to screen: everything is drawn shifted by the camera's top-left corner.
    glTranslatef(-view.left, -view.top, 0.0f);

    RenderParticles();
    // No sorting: the depth test layers entities by the depth each draws at.
    ForEachEntity(mEntities,
                  [](RootEntity &entity)
                  {
                      DebugPrint("Rendering %p %i %s - ", static_cast<void *>(&entity), entity.GetType(),
                                 NameOf(entity));
                      entity.Render();
                      DebugPrint("Done\n");
                  });
    block.Close("[Entity Manager] Render Complete\n");

    // Ladder hitboxes are drawn after the traced block has closed, still inside the pass and the
    // pushed view.
    if (ShowHitboxes())
        if (NamedList *ladders = GetSpecialList(SpecialList::kLadders))
            ForEachEntity(*ladders, [](RootEntity &ladder) { ladder.Render(); });
    DisplayManager::PopModelView();
}

// --- Projectile queries ---------------------------------------------------------

void EntityManager::ClearProjectileList()
{
    BuildProjectileList(ProjectileTarget::kNone);
}

// Cached per flag: a repeat flag returns at once, so every change to the projectile set must call
// ClearProjectileList first.
void EntityManager::BuildProjectileList(uint8_t flag)
{
    DebugPushPrint(false, "[Entities] Construct Projectile List %i\n", flag);
    if (flag == ProjectileTarget::kNone)
    {
        mProjectileList.Clear();
        mProjectileTargetFlag = ProjectileTarget::kNone;
        DebugPopPrint("[Entities] Done list, passed PROJECTILE_TARGET_NONE\n");
        return;
    }
    if (flag == mProjectileTargetFlag)
    {
        DebugPopPrint("[Entities] Done list, passed same flag as before.\n");
        return;
    }
    mProjectileList.Clear();
    for (NamedListEntry *e = FirstEntry(); e; e = e->next)
    {
        auto *entity = static_cast<RootEntity *>(e->data);
        if (!IsProjectile(*entity) || entity->GetDestruct())
            continue;
        const uint8_t targets = static_cast<RootProjectile *>(entity)->GetTargetFlags();
        DebugPrint("%s is a projectile, flag is %i\n", NameOf(*entity), targets);
        // Any shared bit matches: flag 0b010 picks up targets 0b110.
        if (targets & flag)
            mProjectileList.AddTailWithDeleter(e->name, entity, nullptr);
    }
    mProjectileTargetFlag = flag;
    DebugPopPrint("[Entities] Done constructing list, has %i entries.\n", mProjectileList.GetCount());
}

std::unique_ptr<NamedList> EntityManager::ProjectilesHittingBox(uint8_t flag, const HitboxRect &box)
{
    BuildProjectileList(flag);
    auto hits = std::make_unique<NamedList>(false);
    for (NamedListEntry *e = FirstEntryOf(mProjectileList); e; e = e->next)
    {
        auto *projectile = static_cast<RootProjectile *>(e->data);
        // Checked again because a projectile can be marked for destruction after the cached list
        // was built.
        if (!projectile->GetDestruct() && projectile->IsHittingBox(box))
            hits->AddTailWithDeleter(e->name, projectile, nullptr);
    }
    return hits;
}

std::unique_ptr<NamedList> EntityManager::ProjectilesInPolygon(uint8_t flag, int32_t count, const float *xs,
                                                               const float *ys)
{
    BuildProjectileList(flag);
    auto hits = std::make_unique<NamedList>(false);
    for (NamedListEntry *e = FirstEntryOf(mProjectileList); e; e = e->next)
    {
        auto *projectile = static_cast<RootProjectile *>(e->data);
        if (!projectile->GetDestruct() && projectile->IsInPolygon(count, xs, ys))
            hits->AddTailWithDeleter(e->name, projectile, nullptr);
    }
    return hits;
}

// --- Measures -------------------------------------------------------------------

float EntityManager::Distance(RootEntity *a, RootEntity *b) const
{
    // Only x and y count; z is read but ignored.
    if (!a || !b)
    {
        std::fprintf(stderr,
                     "EntityManager::GetDistanceBetweenEntities:  Failed, one of the entities %p/%p is invalid\n",
                     static_cast<void *>(a), static_cast<void *>(b));
        return kMissingDistance;
    }
    float ax, ay, az, bx, by, bz;
    a->GetPosition(ax, ay, az);
    b->GetPosition(bx, by, bz);
    return ::Distance(ax, bx, ay, by);
}

float EntityManager::Angle(RootEntity *a, RootEntity *b) const
{
    if (!a || !b)
        return kMissingAngle;
    float ax, ay, az, bx, by, bz;
    a->GetPosition(ax, ay, az);
    b->GetPosition(bx, by, bz);
    // Degrees, offset by 90: with b straight along +x from a the result is 90, and along +y it is
    // 180.
    return std::atan2(by - ay, bx - ax) * 57.29578f + 90.0f;
}

// --- Particles --------------------------------------------------------------------

void EntityManager::ParticleExplosion(float x, float y, float direction)
{
    // The C library's generator, in a fixed order, so demos replay the same sparks.
    const int count = 30 + std::rand() % 71;
    for (int i = 0; i < count; i++)
    {
        auto *particle = new Particle;
        // Spread runs from -1 to 1 in steps of 0.0001.
        const float spread = static_cast<float>(std::rand() % 20001 - 10000) / 10000.0f;
        const float angle = spread * 0.392699f + direction; // within pi/8 of the direction
        particle->red = static_cast<float>(std::rand() & 0xFF) / 255.0f;
        particle->green = static_cast<float>(std::rand() & 0xFF) / 255.0f;
        particle->blue = static_cast<float>(std::rand() & 0xFF) / 255.0f;
        particle->x = x;
        particle->y = y;
        particle->z = -0.515f;
        particle->behaviour = BounceParticle;
        // Speed is always 5; lifetime is 150..194 ticks and each colour channel 0..1.
        particle->motion.vx = std::cos(angle) * 5.0f;
        particle->motion.vy = std::sin(angle) * 5.0f;
        particle->lifetime = 150 + std::rand() % 45;
        if (!RegisterSpecialObject(SpecialList::kParticles, "X", particle, DeleteParticle))
            delete particle;
    }
}

void EntityManager::UpdateParticles()
{
    NamedList *particles = GetSpecialList(SpecialList::kParticles);
    if (!particles)
        return;
    for (void *data = particles->FirstData(); data; data = particles->NextData())
        if (AdvanceParticle(*static_cast<Particle *>(data)))
            particles->RemoveAtCursor();
}

void EntityManager::RenderParticles()
{
    NamedList *particles = GetSpecialList(SpecialList::kParticles);
    if (!particles || particles->GetCount() == 0)
        return;
    // One draw call for all of them.
    std::vector<float> positions, colours;
    // 3 position floats and 4 colour floats per particle, drawn in a single GL_POINTS call as
    // 4-pixel points with texturing off.
    positions.reserve(static_cast<size_t>(particles->GetCount()) * 3);
    colours.reserve(static_cast<size_t>(particles->GetCount()) * 4);
    for (NamedListEntry *e = FirstEntryOf(*particles); e; e = e->next)
    {
        const auto *p = static_cast<const Particle *>(e->data);
        positions.insert(positions.end(), {p->x, p->y, p->z});
        colours.insert(colours.end(), {p->red, p->green, p->blue, p->alpha});
    }
    DisplayManager::PushModelView();
    // The client vertex-array state is pushed and popped, so the enabled arrays do not leak into
    // later drawing.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_TEXTURE_2D);
    glPointSize(4.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(positions.size() / 3));
    glPopClientAttrib();
    DisplayManager::PopModelView();
}
