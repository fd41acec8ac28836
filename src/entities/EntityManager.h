#pragma once
// EntityManager: owns every live entity of a level in one ordered list, with the
// heroine always first. It runs their updates and end-of-tick hooks, draws them,
// removes the ones flagged for destruction, and answers which entity has a name
// or a number, which claims a pixel, and which projectiles aimed at a kind of
// target touch a box. Beside the main list it keeps the special lists of the
// passive zones and of the particles.
#include "core/NamedList.h"
#include "entities/HitboxRect.h"
#include "entities/PixelClaimRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class RootEntity;
class RootObject;
class PlayerPony;

// The special lists, created in this order.
namespace SpecialList
{
constexpr const char *kLadders = "Ladder List";
constexpr const char *kCheckpoints = "Checkpoint List";
constexpr const char *kParticles = "Particle List";
constexpr const char *kDamageZones = "Damage Zone List";
constexpr const char *kSlips = "Slip List";
constexpr const char *kPushes = "Push List";
constexpr const char *kSlides = "Slide List";
} // namespace SpecialList

// Receives the per-tick enemy report for the network link: a message kind and
// its payload bytes.
using EnemyReportSink = void (*)(int32_t kind, const uint8_t *payload, size_t size);

class EntityManager
{
public:
    static constexpr int32_t kEnemyReportKind = 4;
    static constexpr size_t kEnemyReportSize = 36;
    static constexpr float kMissingDistance = 10000.0f;
    static constexpr float kMissingAngle = 361.0f;

    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager &) = delete;
    EntityManager &operator=(const EntityManager &) = delete;

    PlayerPony *GetPlayer() const { return mPlayer.get(); }
    int32_t GetLastID() const { return mLastID; }

    // Registration. A null deleter destroys the entity through its virtual
    // destructor. Null names or entities are ignored.
    void Register(const char *name, RootEntity *entity, NamedListDeleter deleter = nullptr);
    // Registers under "PROJ|" + source + "|" + the projectile's ID.
    void RegisterProjectile(const char *source, RootEntity *projectile, NamedListDeleter deleter = nullptr);
    // Main-list entries whose names begin with "PROJ|" + source; -1 for a null source.
    int32_t CountProjectiles(const char *source) const;

    // Lookups. Find answers "This" (in any case) with the active object when that is
    // an entity; FindObject with the active object of any kind.
    RootEntity *Find(const char *name) const;
    RootObject *FindObject(const char *name) const;
    RootEntity *FindByName(const char *name) const;
    RootEntity *FindByPrefix(const char *prefix) const;
    // From an index kept with the main list: entities ask it several times a tick.
    RootEntity *FindByID(int32_t id) const;
    int32_t GetEntityCount() const { return mEntities.GetCount(); }
    // Walks from the head: for tests and tools, never in a per-tick loop.
    RootEntity *GetEntityAt(int32_t index) const;
    // Visits the main list in order with its iterator, so entity code may add or
    // remove entities meanwhile (what it removes lives until the walk ends). A visit
    // returning true ends the walk.
    template <typename Visit> void VisitEntities(Visit visit);
    // New non-owning lists, in list order.
    std::unique_ptr<NamedList> EntitiesOfType(int32_t code) const;
    std::unique_ptr<NamedList> EntitiesOfTypeRange(int32_t low, int32_t high) const;

    // Takes the entity out of the main list without destroying it.
    void Detach(RootEntity *entity);
    // Destroys every entry but the heroine (the game leaves the level).
    void ClearLevel();
    // Destroys the zones and particles and creates the seven empty lists again.
    void ResetSpecialLists();
    // Adds at the tail of the named special list. With no such list nothing is kept
    // and false is returned: the object still belongs to the caller.
    bool RegisterSpecialObject(const char *listName, const char *name, void *object, NamedListDeleter deleter);
    NamedList *GetSpecialList(const char *listName) const;
    // Reset on every entity, after a map's spawn data is read.
    void ResetAll();
    // A map load: each door ahead of the heroine is closed and ready again.
    void ResetDoors();

    // The entity half of IsBlocked: any entity solid at the pixel, then, with
    // ladderTops, the top row of a ladder.
    bool IsPixelClaimed(int32_t x, int32_t y, bool ladderTops) const;
    // How many entities the pixel test asks (those whose ClaimsPixels says so).
    int32_t CountPixelClaimants() const;

    // Per tick: Update (when the world runs), EndTick (every in-level tick, also
    // paused). Per frame: Render.
    void Update();
    void EndTick();
    void Render();
    int32_t GetLiveEnemyCount() const { return mLiveEnemies; }
    // Projectiles left standing after the last update pass.
    int32_t GetLiveProjectileCount() const { return mLiveProjectiles; }
    void SetEnemyReportSink(EnemyReportSink sink) { mEnemyReportSink = sink; }
    // "Enemies" in a zero-filled 32-byte field, then the count, little-endian.
    static std::vector<uint8_t> BuildEnemyReport(int32_t count);

    // The mouse button that went down (0) or up (1) this tick; -1 for none.
    int32_t GetMouseButtonNote() const { return mMouseButtonNote; }
    void SetMouseButtonNote(int32_t note) { mMouseButtonNote = note; }

    // Projectile queries. The list is a cache of the projectiles for one target
    // flag; any change in the set of projectiles empties it.
    void BuildProjectileList(uint8_t flag);
    uint8_t GetProjectileTargetFlag() const { return mProjectileTargetFlag; }
    const NamedList &GetProjectileList() const { return mProjectileList; }
    std::unique_ptr<NamedList> ProjectilesHittingBox(uint8_t flag, const HitboxRect &box);
    std::unique_ptr<NamedList> ProjectilesInPolygon(uint8_t flag, int32_t count, const float *xs, const float *ys);
    // Destroys every projectile that is not kept on wipe.
    void WipeAllProjectiles();

    // Measures by the positions the entities report; z is ignored.
    float Distance(RootEntity *a, RootEntity *b) const;
    // Degrees: 0 when b lies straight above a, 90 to its right, 180 below.
    float Angle(RootEntity *a, RootEntity *b) const;

    void ParticleExplosion(float x, float y, float direction);

private:
    // Walks that run entity code destroy nothing until the outermost one ends:
    // whatever they take out of the list is kept alive until then.
    struct PassScope
    {
        explicit PassScope(EntityManager &manager);
        ~PassScope();
        EntityManager &manager;
    };

    NamedListEntry *FirstEntry() const;
    const PixelClaimRegistry &Claims() const;
    // Takes the entity out of the main list; destroys it unless keep is set.
    void TakeOut(RootEntity *entity, bool keep);
    // Keeps mByID in step with the main list.
    void IndexEntity(RootEntity *entity);
    void UnindexEntity(const RootEntity *entity);
    void ClearProjectileList();
    std::unique_ptr<NamedList> Select(bool (*match)(const RootEntity &, int32_t, int32_t), int32_t a, int32_t b) const;
    void UpdateParticles();
    void RenderParticles();
    void ReportEnemies() const;

    std::unique_ptr<PlayerPony> mPlayer;
    int32_t mLastID = 0;
    mutable NamedList mEntities{true};
    std::unordered_map<int32_t, RootEntity *> mByID; // every entity of mEntities by identifier
    mutable PixelClaimRegistry mClaims; // told whenever mEntities gains or loses an entry
    uint8_t mProjectileTargetFlag = 0;
    NamedList mProjectileList{false};
    NamedList mSpecialLists{true};
    NamedList *rLadders = nullptr; // the ladder list of mSpecialLists, which the pixel test asks

    int32_t mPassDepth = 0;
    std::vector<std::pair<RootEntity *, NamedListDeleter>> mDoomed;
    RootEntity *rUpdating = nullptr; // the entity whose turn it is in the update pass
    bool mUpdatingTakenOut = false;

    int32_t mLiveEnemies = 0;
    int32_t mLiveProjectiles = 0;
    EnemyReportSink mEnemyReportSink = nullptr;
    int32_t mMouseButtonNote = -1;
};

template <typename Visit> void EntityManager::VisitEntities(Visit visit)
{
    PassScope pass(*this);
    for (void *data = mEntities.PushIterator(); data; data = mEntities.AutoIterate())
        if (visit(*static_cast<RootEntity *>(data)))
        {
            mEntities.PopIterator();
            return;
        }
}
