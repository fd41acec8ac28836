/*
 * Turns a map's spawn records into enemy spawn points and runs them each frame. LoadSpawnRecords
 * names each record AutoSpawnNN, fills the point's data list from a preset (the built-in table
 * first, then presets defined by data) and hands the point to the manager's owning list. Each
 * point's condition watches four strips just outside the active camera view and spawns when the
 * view's outer edge reaches its trigger box; its action runs the enemy's constructor script.
 * Update walks the list through its iterator stack and counts its depth, so a script that clears
 * the points mid-walk only moves them into mRemoved, freed when the outermost walk ends.
 */
#include "world/SpawnManager.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "core/ScreenNotices.h"
#include "enemies/Enemy.h"
#include "entities/EntityManager.h"
#include "platform/PacketStream.h"
#include "scripting/DataLibrary.h"
#include "scripting/DataList.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/Utilities.h"
#include "world/DefinedPresets.h"
#include "world/MapManager.h"
#include "world/ViewRect.h"

#include <cstdio>
#include <cstring>

namespace
{
// Built-in presets: the preset name, the constructor script, and the width and height that
// ApplyPreset adds to the spawn position to make the trigger box. FindPreset searches these before
// presets defined by data, so a defined preset cannot replace one of these names.
constexpr EnemyPreset kPresets[] = {
    {"AnglerPony", "Data/Scripts/Enemies/AnglerPony/CConstructor.lua", 81, 36},
    {"BadgerTank", "Data/Scripts/Enemies/BadgerTank/CConstructor.lua", 48, 20},
    {"Butterfly", "Data/Scripts/Enemies/Butterfly/CConstructor.lua", 10, 13},
    {"Buzzshot", "Data/Scripts/Enemies/Buzzshot/CConstructor.lua", 26, 39},
    {"Dusterbot", "Data/Scripts/Enemies/Dusterbot/CConstructor.lua", 37, 28},
    {"Flamingo", "Data/Scripts/Enemies/FlamingoBot/CConstructor.lua", 45, 90},
    {"Jellyfish", "Data/Scripts/Enemies/Jellyfish/CConstructor.lua", 23, 43},
    {"Sentinel", "Data/Scripts/Enemies/Sentinel/CConstructor.lua", 22, 21},
    {"SquirrelBomber", "Data/Scripts/Enemies/SquirrelBomber/CConstructor.lua", 36, 20},
    {"Terrorsprite", "Data/Scripts/Enemies/Terrorsprite/CConstructor.lua", 25, 27},
    {"Unibot", "Data/Scripts/Enemies/Unibot/CConstructor.lua", 52, 65},
    {"Tick", "Data/Scripts/Enemies/Tick/CConstructor.lua", 31, 25},
    {"Wasp", "Data/Scripts/Enemies/Wasp/CConstructor.lua", 57, 31},
    {"DrillJumper", "Data/Scripts/Enemies/DrillJumper/CConstructor.lua", 26, 33},
    {"Killbot", "Data/Scripts/Enemies/Killbot/CConstructor.lua", 62, 62},
    {"Dragonfly", "Data/Scripts/Enemies/Dragonfly/CConstructor.lua", 62, 62},
    {"Earthbot", "Data/Scripts/Enemies/Earthbot/CConstructor.lua", 57, 67},
    {"WheelBot", "Data/Scripts/Enemies/WheelBot/CConstructor.lua", 62, 62},
    {"Electrishrimp", "Data/Scripts/Enemies/Electrishrimp/CConstructor.lua", 62, 62},
    {"GreatBlight", "Data/Scripts/Enemies/GreatBlight/CConstructor.lua", 62, 62},
    {"Enemy8", "Data/Scripts/Enemies/Enemy8/CConstructor.lua", 62, 62},
    {"StalactiteBaseA", "Data/Scripts/Enemies/StalactiteBases/StalactiteBaseA/CConstructor.lua", 62, 62},
    {"StalactiteBaseB", "Data/Scripts/Enemies/StalactiteBases/StalactiteBaseB/CConstructor.lua", 62, 62},
    {"DuoShooter", "Data/Scripts/Enemies/DuoShooter/CConstructor.lua", 62, 62},
    {"Hummingbird", "Data/Scripts/Enemies/Hummingbird/CConstructor.lua", 32, 37},
    {"Springer", "Data/Scripts/Enemies/Springer/CConstructor.lua", 48, 29},
    {"Bat", "Data/Scripts/Enemies/Bat/CConstructor.lua", 40, 80},
    {"Axepony", "Data/Scripts/Enemies/Axepony/CConstructor.lua", 47, 64},
    {"FlyingSquirrel", "Data/Scripts/Enemies/FlyingSquirrel/CConstructor.lua", 32, 32},
    {"EquiTerra", "Data/Scripts/Enemies/EquiTerra/CConstructor.lua", 55, 66},
};

// Set through SetSpawnManager and null until then; GetSpawnManager hands back whatever was last
// set.
SpawnManager *gSpawnManager = nullptr;

// The deleter the list gets for each point, so an owning list destroys the point as an
// EnemySpawnTrigger when it clears.
void DeleteSpawnPoint(void *point)
{
    delete static_cast<EnemySpawnTrigger *>(point);
}

// Both bounds are inclusive and are converted to integers first: for a box from 60.0 to 110.0,
// both 60 and 110 are within.
bool Within(int32_t value, float low, float high)
{
    return value >= ScriptArgs::ToInteger<int32_t>(low) && value <= ScriptArgs::ToInteger<int32_t>(high);
}

// A record's position as a world coordinate: the archive may hold any integer.
float RecordCoordinate(int32_t value)
{
    return ScriptArgs::ToCoordinate(static_cast<double>(value));
}

// Visits every point with the list's iterator stack, which nested walks and
// removals leave intact; a visit returning true ends the walk.
template <typename Visit> void ForEachPoint(NamedList &points, Visit visit)
{
    // PushIterator gives the first point, or null on an empty list; an early exit pops the
    // iterator it pushed.
    for (void *point = points.PushIterator(); point; point = points.AutoIterate())
        if (visit(static_cast<EnemySpawnTrigger *>(point)))
        {
            points.PopIterator();
            return;
        }
}
} // namespace

SpawnManager *GetSpawnManager()
{
    return gSpawnManager;
}

void SetSpawnManager(SpawnManager *manager)
{
    gSpawnManager = manager;
}

// Writes AutoSpawn, then the index as two digits, then a terminator, filling all 12 bytes: index 7
// gives AutoSpawn07 and index 42 gives AutoSpawn42.
void MakeAutoSpawnName(int32_t index, char (&name)[12])
{
    std::memcpy(name, "AutoSpawn", 9);
    name[9] = static_cast<char>('0' + index / 10);
    name[10] = static_cast<char>('0' + index % 10);
    name[11] = '\0';
}

// --- Spawn point --------------------------------------------------------------------------------

EnemySpawnTrigger::EnemySpawnTrigger()
{
    mType = kSpawnTypeCode;
    SetTriggerEnabled(true);
    // Level scripts fill a hand-made spawn point's entries with DataList_SetData.
    GetDataList()->SetStrict(false);
    // The condition hands ShouldSpawn the active camera view and the action runs Spawn; both cast
    // back from ProxyTrigger, so they rely on being set on an EnemySpawnTrigger.
    SetCondition([](ProxyTrigger &self)
                 { return static_cast<EnemySpawnTrigger &>(self).ShouldSpawn(GetActiveCameraView()); });
    SetAction([](ProxyTrigger &self) { static_cast<EnemySpawnTrigger &>(self).Spawn(); });
}

// Reads a float entry; a missing entry, or one of another kind, gives the fallback instead.
float EnemySpawnTrigger::GetFloat(const char *name, float fallback) const
{
    DataList *data = const_cast<EnemySpawnTrigger *>(this)->GetDataList();
    DataKind kind;
    if (!data->GetKind(name, kind) || kind != DataKind::Float)
        return fallback;
    return *static_cast<float *>(data->GetData(name));
}

// Gives the entry's text, or null when the entry is missing or not a string; the pointer points
// into the data list, so Spawn copies it before running a script.
const char *EnemySpawnTrigger::GetText(const char *name) const
{
    DataList *data = const_cast<EnemySpawnTrigger *>(this)->GetDataList();
    DataKind kind;
    if (!data->GetKind(name, kind) || kind != DataKind::String)
        return nullptr;
    return static_cast<const char *>(data->GetData(name));
}

void EnemySpawnTrigger::SetFloat(const char *name, float value)
{
    GetDataList()->AddFloat(name, value, true);
}

// Creates the entry as 0 only when no entry of any kind has that name; an existing entry, even a
// string, is left alone.
void EnemySpawnTrigger::EnsureFloat(const char *name)
{
    DataKind kind;
    if (!GetDataList()->GetKind(name, kind))
        SetFloat(name, 0.0f);
}

// Nothing spawns without an EnemyName entry, or while an entity of that name exists. Otherwise
// RespawnTimer drops by one per check and blocks spawning while it is above zero, so a timer of 60
// needs 60 checks before the view test runs.
bool EnemySpawnTrigger::ShouldSpawn(const ViewRect &view)
{
    EnsureFloat("IsActivated");
    const char *enemyName = GetText("EnemyName");
    if (!enemyName)
        return false;
    EntityManager *entities = Global().rEntityManager;
    if (entities && entities->FindByName(enemyName))
        return false;
    EnsureFloat("RespawnTimer");
    const float timer = GetFloat("RespawnTimer", 0.0f) - 1.0f;
    SetFloat("RespawnTimer", timer);
    if (timer > 0.0f)
        return false;

    // The trigger box is compared in whole pixels against four strips lying 10 to 30 pixels
    // outside the view: left, top, right and bottom.
    const FloatBox box{GetTriggerLeft(), GetTriggerTop(), GetTriggerRight(), GetTriggerBottom()};
    const IntBox area = TruncateBox(box);
    const float L = view.left, T = view.top, R = view.right, B = view.bottom;
    struct Strip
    {
        FloatBox rect;
        float line;
        bool horizontal; // the line is an x, tested against the box's left and right
    };
    // Each strip's line is its outer edge. With the view's left at 100, the left strip spans x 70
    // to 90 and its line is x 70; a trigger box from x 60 to 110 with matching rows overlaps the
    // strip (near) and contains 70 (crossed).
    const Strip strips[] = {
        {{L - 30, T - 20, L - 10, B + 20}, L - 30, true},
        {{L - 20, T - 30, R + 20, T - 10}, T - 30, false},
        {{R + 10, T - 20, R + 30, B + 20}, R + 30, true},
        {{L - 20, B + 10, R + 20, B + 30}, B + 30, false},
    };
    bool near = false, crossed = false;
    for (const Strip &strip : strips)
    {
        if (!BoxesOverlap(TruncateBox(strip.rect), area))
            continue;
        near = true;
        const int32_t line = ScriptArgs::ToInteger<int32_t>(strip.line);
        if (strip.horizontal ? Within(line, box.left, box.right) : Within(line, box.top, box.bottom))
            crossed = true;
    }

    // IsActivated works as a latch. The first check that finds the outer line crossed spawns the
    // enemy and sets it. A box that meets only the inner part of a strip sets it without spawning,
    // so crossing the line afterwards spawns nothing. It clears only once the box touches none of
    // the four strips.
    float activated = GetFloat("IsActivated", 0.0f);
    bool spawn = false;
    if (crossed && activated == 0.0f)
    {
        activated = 1.0f;
        spawn = true;
    }
    else if (!crossed && !near && activated == 1.0f)
    {
        activated = 0.0f;
    }
    else if (!crossed && near && activated == 0.0f)
    {
        activated = 1.0f;
    }
    SetFloat("IsActivated", activated);
    return spawn;
}

// Gives up unless the name, the constructor path, both spawn positions and the CanRespawn entry
// all exist; once HasSpawned is 1, it spawns again only while CanRespawn is nonzero.
void EnemySpawnTrigger::Spawn()
{
    const char *enemyName = GetText("EnemyName");
    const char *constructor = GetText("PathToConstructorScript");
    DataKind kind;
    DataList *data = GetDataList();
    if (!enemyName || !constructor || !data->GetKind("SpawnPositionX", kind) || !data->GetKind("SpawnPositionY", kind))
        return;
    EnsureFloat("HasSpawned");
    if (!data->GetKind("CanRespawn", kind))
        return;
    if (GetFloat("HasSpawned", 0.0f) == 1.0f && GetFloat("CanRespawn", 0.0f) == 0.0f)
        return;
    EntityManager *entities = Global().rEntityManager;
    DataLibrary *library = Global().rDataLibrary;
    if (!entities || !library)
        return;
    const float x = GetFloat("SpawnPositionX", 0.0f), y = GetFloat("SpawnPositionY", 0.0f);
    // Copies: the constructor script may change this spawn point's entries.
    const std::string name = enemyName, script = constructor;
    auto *enemy = new Enemy(name.c_str());
    const int32_t enemyID = enemy->GetID();
    enemy->SetSpawnPointCoordinates(x, y);
    enemy->SetSpawnPointID(GetID());
    entities->Register(enemy->GetName(), enemy);
    // The enemy is registered and made the active entity before its constructor runs, so the
    // script runs with it as the active entity.
    library->PushActiveEntity(enemy);
    enemy = nullptr; // the constructor may destroy it: found again by identifier below
    if (LuaManager *lua = Global().rLuaManager)
    {
        // A placed enemy has no arguments; left alone, its constructor would see
        // those of whatever script ran last and could take itself for a hatched one.
        lua->SetArgumentCount(0);
        const ScopedNoticeAsker asker(std::string("spawn point ") + (GetName() ? GetName() : name.c_str()));
        lua->ExecuteFile(script.c_str());
    }
    library->PopActiveEntity();
    // HasSpawned is set even when there is no Lua manager or the constructor destroyed the enemy.
    // The position is applied only if the identifier still finds the enemy, and it is applied
    // after the constructor, so the spawn position overrides any position the script set.
    SetFloat("HasSpawned", 1.0f);
    if (RootEntity *spawned = entities->FindByID(enemyID))
        spawned->SetPositionAutoCenter(x, y, 0.0f);
}

// --- Manager ------------------------------------------------------------------------------------

// The presets data defined belong to one spawn manager's life.
SpawnManager::SpawnManager()
{
    DefinedPresets::Clear();
}

SpawnManager::~SpawnManager()
{
    DefinedPresets::Clear();
}

// Gives only the built-in table; presets defined by data are reached through FindPreset.
std::span<const EnemyPreset> SpawnManager::Presets()
{
    return kPresets;
}

// A null name gives null; built-in names are matched exactly, case included, before DefinedPresets
// is asked.
const EnemyPreset *SpawnManager::FindPreset(const char *name)
{
    if (!name)
        return nullptr;
    for (const EnemyPreset &preset : kPresets)
        if (std::strcmp(preset.presetName, name) == 0)
            return &preset;
    return DefinedPresets::Find(name);
}

// Fails without changing anything on an unknown preset or on a null point or enemy name. Otherwise
// the point spawns enemyName from the preset's script at (x, y), may respawn, and gets a trigger
// box of the preset's size starting at (x, y): Tick at (100, 200) gets the box 100, 200 to 131,
// 225.
bool SpawnManager::ApplyPreset(const char *presetName, EnemySpawnTrigger *point, const char *enemyName, float x,
                               float y)
{
    const EnemyPreset *preset = FindPreset(presetName);
    if (!preset || !point || !enemyName)
        return false;
    DataList *data = point->GetDataList();
    data->AddText("EnemyName", enemyName, true);
    data->AddText("PathToConstructorScript", preset->constructorScript, true);
    point->SetFloat("SpawnPositionX", x);
    point->SetFloat("SpawnPositionY", y);
    point->SetFloat("CanRespawn", 1.0f);
    point->SetTriggerBox(x, y, x + preset->boxWidth, y + preset->boxHeight);
    return true;
}

// The list takes ownership, keyed by the point's name, and deletes the point with
// DeleteSpawnPoint; a null point is ignored.
void SpawnManager::AddSpawnPoint(EnemySpawnTrigger *point)
{
    if (point)
        mSpawnPoints.AddTailWithDeleter(point->GetName(), point, DeleteSpawnPoint);
}

// Nothing happens for a non-positive count or null records; a count above kMaxSpawnRecords loads
// no records at all rather than some of them.
void SpawnManager::LoadSpawnRecords(int32_t count, const SpawnRecord *records)
{
    if (count <= 0 || !records)
        return;
    if (count > kMaxSpawnRecords)
    {
        std::fprintf(stderr, "SpawnManager: Error, %i spawn records are above the limit of %i; none were loaded.\n",
                     count, kMaxSpawnRecords);
        return;
    }
    for (int32_t i = 0; i < count; i++)
    {
        auto *point = new EnemySpawnTrigger();
        char name[12];
        // The point and the enemy it spawns are both named after the record's index, so the fourth
        // record gives AutoSpawn03.
        MakeAutoSpawnName(i, name);
        // Record names come from the archive: never trust the terminator.
        char preset[sizeof(records[i].name) + 1] = {};
        // The zeroed buffer is one byte longer than the record's name, so all 32 bytes can be
        // copied and the string still ends.
        std::memcpy(preset, records[i].name, sizeof(records[i].name));
        point->SetName(name);
        if (ApplyPreset(preset, point, name, RecordCoordinate(records[i].x), RecordCoordinate(records[i].y)))
        {
            AddSpawnPoint(point);
            continue;
        }
        // An unknown preset frees the point here, because the list never took it; the next record
        // still loads.
        delete point;
        // The name comes from the archive: no control bytes reach the terminal or the screen.
        const std::string printable = NetPacket::Printable(preset);
        std::fprintf(stderr, "SpawnManager: Error processing %s to %s\n", printable.c_str(), name);
        const MapManager *map = Global().rMapManager;
        // The message names the map manager's current map, or (none) when there is no map manager
        // or no map name.
        const char *level = map && map->GetMapName() ? map->GetMapName() : "(none)";
        PostScreenError("Level %s: unknown preset %s in spawn record %s", level, printable.c_str(), name);
    }
}

void SpawnManager::Clear()
{
    // Outside any Update, the owning list deletes every point at once.
    if (mUpdateDepth == 0)
    {
        mSpawnPoints.Clear();
        return;
    }
    // A constructor script cleared the points while one of them is spawning: they
    // stay alive, out of the list, until the walk ends.
    ForEachPoint(mSpawnPoints,
                 [this](EnemySpawnTrigger *point)
                 {
                     mRemoved.emplace_back(point);
                     return false;
                 });
    // Ownership is switched off only for this Clear, so the list drops the points without deleting
    // them while mRemoved keeps them; the list then owns whatever is added next.
    mSpawnPoints.SetOwnsData(false);
    mSpawnPoints.Clear();
    mSpawnPoints.SetOwnsData(true);
}

void SpawnManager::VisitSpawnPoints(const std::function<void(const EnemySpawnTrigger &)> &visit) const
{
    ForEachPoint(mSpawnPoints,
                 [&](EnemySpawnTrigger *point)
                 {
                     visit(*point);
                     return false;
                 });
}

EnemySpawnTrigger *SpawnManager::GetSpawnPointAt(int32_t index) const
{
    return static_cast<EnemySpawnTrigger *>(mSpawnPoints.GetDataAt(index));
}

EnemySpawnTrigger *SpawnManager::FindByID(int32_t id) const
{
    EnemySpawnTrigger *found = nullptr;
    // The visit returns the found point, which converts to true and ends the walk; a miss resets
    // found to null, so the result is null when no identifier matches.
    ForEachPoint(mSpawnPoints,
                 [&](EnemySpawnTrigger *point) { return (found = point->GetID() == id ? point : nullptr); });
    return found;
}

// Restarts the countdown that ShouldSpawn runs down; an unknown identifier does nothing.
void SpawnManager::StartRespawnTimer(int32_t spawnPointID)
{
    if (EnemySpawnTrigger *point = FindByID(spawnPointID))
        point->SetFloat("RespawnTimer", kRespawnTicks);
}

void SpawnManager::Update()
{
    // With the list's iterator, which survives what a constructor script may do
    // meanwhile: points added at the tail are reached, a cleared list ends the walk
    // (the cleared points live on in mRemoved until it is over).
    mUpdateDepth++;
    ForEachPoint(mSpawnPoints,
                 [](EnemySpawnTrigger *point)
                 {
                     point->Update();
                     return false;
                 });
    // Only the outermost Update frees the cleared points, so nested Updates leave them alive until
    // the outer walk is done.
    if (--mUpdateDepth == 0)
        mRemoved.clear();
}

void SpawnManager::Render()
{
    OptionsManager *options = Global().rOptionsManager;
    // The points are drawn only while the ShowHitboxes option is on; with no options manager
    // nothing is drawn.
    if (!options || !options->GetOptionBool("ShowHitboxes"))
        return;
    ForEachPoint(mSpawnPoints,
                 [](EnemySpawnTrigger *point)
                 {
                     point->Render();
                     return false;
                 });
}
