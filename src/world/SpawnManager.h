#pragma once
// SpawnManager: the spawn points of the current map and the fixed table of enemy
// presets. A spawn point creates its enemy when the edge of the view reaches it,
// and again after the enemy's death once the respawn timer has run out and the
// view comes at it anew. Spawn points are no entities of the entity manager.
#include "core/NamedList.h"
#include "entities/ProxyTrigger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct SpawnRecord;
struct ViewRect;

struct EnemyPreset
{
    const char *presetName;
    const char *constructorScript;
    float boxWidth, boxHeight;
};

// A spawn point: a proxy trigger whose condition watches the view's edge and whose
// action creates the enemy. Its settings live in its data list.
class EnemySpawnTrigger : public ProxyTrigger
{
  public:
    static constexpr int32_t kSpawnTypeCode = 401;

    EnemySpawnTrigger();

    // The two routines, also usable on their own.
    bool ShouldSpawn(const ViewRect &view);
    void Spawn();

    float GetFloat(const char *name, float fallback) const;
    const char *GetText(const char *name) const;
    void SetFloat(const char *name, float value);
    // Creates the entry with 0 when it is missing.
    void EnsureFloat(const char *name);
};

class SpawnManager
{
  public:
    static constexpr float kRespawnTicks = 240.0f;
    // Far above any real level (a few hundred points at most); more is a corrupt
    // archive whose every tick would stall.
    static constexpr int32_t kMaxSpawnRecords = 65536;

    SpawnManager();
    ~SpawnManager();
    SpawnManager(const SpawnManager &) = delete;
    SpawnManager &operator=(const SpawnManager &) = delete;

    // The thirty presets, in table order.
    static std::span<const EnemyPreset> Presets();
    // One of the thirty, else one that data defined (DefinedPresets.h).
    static const EnemyPreset *FindPreset(const char *name);

    // Writes the preset's entries into the spawn point and sets its box; false for a
    // null argument or an unknown preset.
    bool ApplyPreset(const char *presetName, EnemySpawnTrigger *point, const char *enemyName, float x, float y);
    // Takes ownership.
    void AddSpawnPoint(EnemySpawnTrigger *point);
    // Positions are clamped to the world's coordinate limit; more than
    // kMaxSpawnRecords records are refused with a message, creating none.
    void LoadSpawnRecords(int32_t count, const SpawnRecord *records);
    void Clear();
    EnemySpawnTrigger *FindByID(int32_t id) const;
    int32_t GetSpawnPointCount() const { return mSpawnPoints.GetCount(); }
    // Walks from the head: for tests and tools, never in a per-tick loop.
    EnemySpawnTrigger *GetSpawnPointAt(int32_t index) const;
    // Every spawn point once, in list order.
    void VisitSpawnPoints(const std::function<void(const EnemySpawnTrigger &)> &visit) const;
    // The enemy of that spawn point died: it may come back after the respawn wait.
    void StartRespawnTimer(int32_t spawnPointID);

    void Update();
    // Outlines while "ShowHitboxes" is on.
    void Render();

  private:
    mutable NamedList mSpawnPoints{true}; // const lookups walk it with its iterator stack
    int32_t mUpdateDepth = 0;
    std::vector<std::unique_ptr<EnemySpawnTrigger>> mRemoved;
};

// The one spawn manager, created at boot; null before and after.
SpawnManager *GetSpawnManager();
void SetSpawnManager(SpawnManager *manager);

// "AutoSpawn" and the record number as two characters from '0'.
void MakeAutoSpawnName(int32_t index, char (&name)[12]);
