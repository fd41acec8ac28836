#include "world/MapManager.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/ScreenNotices.h"
#include "entities/EntityManager.h"
#include "entities/MechSuit.h"
#include "entities/RootEntity.h"
#include "gui/GUIManager.h"
#include "platform/GLEntryPoints.h"
#include "platform/PacketStream.h"
#include "player/PlayerPony.h"
#include "resources/LoadInterrupt.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfFormat.h"
#include "scripting/LuaManager.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/Collision.h"
#include "world/LevelLoadReport.h"
#include "world/MovementSwitches.h"
#include "world/SpawnManager.h"
#include "world/TransitionExecutors.h"
#include "world/TransitionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr uint8_t kLineArtMapType = 1;
// Every path built from a map name must fit the 256-byte buffers map paths are made in.
constexpr size_t kMaxMapName = 227;
constexpr float kShakeCycles = 62.83185f; // 20 pi: ten full swings per shake

bool CanOpen(const std::string &path)
{
    if (FILE *file = std::fopen(path.c_str(), "rb"))
    {
        std::fclose(file);
        return true;
    }
    return false;
}
} // namespace

std::string LevelArchivePath(const char *name)
{
    const std::string level = std::string("Data/Maps/") + name + ".tlf";
    if (CanOpen(level))
        return level;
    std::string arena = std::string(kArenaDirectory) + name + ".tlf";
    return CanOpen(arena) ? arena : level;
}

namespace
{
// The map manager owns the mech; the entity manager's entry only lists it.
void KeepMech(void *)
{
}
} // namespace

MapManager::MapManager() = default;

MapManager::~MapManager()
{
    DropMech();
}

void MapManager::CreateMechIfPlaced()
{
    if (mMechSuit || mMechX < 0 || mMechY < 0)
        return;
    mMechSuit = std::make_unique<MechSuit>();
    mMechSuit->Place(static_cast<float>(mMechX), static_cast<float>(mMechY));
    if (EntityManager *entities = Global().rEntityManager)
        entities->Register("MechSuit", mMechSuit.get(), KeepMech);
}

void MapManager::DropMech()
{
    if (!mMechSuit)
        return;
    if (EntityManager *entities = Global().rEntityManager)
    {
        if (PlayerPony *player = entities->GetPlayer(); player && player->GetMechSuit() == mMechSuit.get())
            player->LeaveMech();
        entities->Detach(mMechSuit.get());
    }
    mMechSuit.reset();
}

BackgroundPack *MapManager::CreateBackgroundPack(const char *name)
{
    auto pack = std::make_unique<BackgroundPack>();
    BackgroundPack *made = pack.get();
    mBackgroundPacks.emplace_back(name ? name : "", std::move(pack));
    return made;
}

BackgroundPack *MapManager::GetBackgroundPack(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(mBackgroundPacks.size()))
        return nullptr;
    return mBackgroundPacks[static_cast<size_t>(index)].second.get();
}

void MapManager::RenderBackgroundPacks()
{
    const ViewRect view = GetActiveCameraView();
    for (const auto &[name, pack] : mBackgroundPacks)
        pack->Render(view);
}

void MapManager::SetLevel(std::unique_ptr<LineartLevel> level)
{
    mLevel = std::move(level);
    mLevelWidth = mLevelHeight = 0;
    if (mLevel)
        mLevel->SizeInPixels(mLevelWidth, mLevelHeight);
}

void MapManager::GetLevelSize(uint32_t &width, uint32_t &height) const
{
    width = mLevelWidth;
    height = mLevelHeight;
}

bool MapManager::LoadMapFile(const char *name)
{
    if (!name)
        return false;
    GlobalState &g = Global();
    DebugPushPrint(true, "[LoadMapFile] Begin\n");
    DebugPrint("Pathname was %s\n", name);
    if (std::strlen(name) > kMaxMapName)
    {
        DebugForcePrint("[LoadMapFile] Failed, the map name %.40s... is longer than %zu bytes.\n", name, kMaxMapName);
        DebugPopPrint("[LoadMapFile] Failed, file i/o error.\n");
        return false;
    }
    LoadInterrupt *loading = g.rLoadInterrupt;
    if (loading)
        loading->SetSuppressed(true);
    auto finish = [&](const char *message, bool result)
    {
        DebugPopPrint("%s", message);
        if (loading)
            loading->SetSuppressed(false);
        return result;
    };

    const std::string path = LevelArchivePath(name);
    DebugPrint("Modified to %s\n", path.c_str());
    mPreviousMapName = mMapName;
    mMapName = name;

    TindleLumpManager *archive = g.rLumpManager;
    if (archive)
        archive->Open(path.c_str());
    if (!archive || !archive->IsOpen())
        return finish("[LoadMapFile] Failed, file i/o error.\n", false);

    // The map's script may add, replace or remove cameras: the active camera is
    // looked up afresh wherever it is used, never kept across the script.
    auto activeCamera = [&g]() -> Camera * { return g.rCameraManager ? g.rCameraManager->GetActiveCamera() : nullptr; };
    if (Camera *camera = activeCamera())
        camera->ResetForMapLoad();

    int32_t type = -1;
    uint8_t typeByte = 0;
    if (archive->SeekToLump("AMapInfo", "MAPINFO") && archive->GetFile().ReadU8(typeByte))
        type = typeByte;
    DebugPrint("Map type was %i\n", type);
    if (type == -1)
        return finish("[LoadMapFile] Failed, type was invalid or no MapInfo found.\n", false);

    // The size this load gives the camera: a map of another type builds no level,
    // so its camera gets no room, whatever level the previous map left in place.
    uint32_t levelWidth = 0, levelHeight = 0;
    if (type == kLineArtMapType)
    {
        DebugPrint("Map was 2D Line Art 2Depth\n");
        std::unique_ptr<LineartLevel> level = LineartLevel::FromArchive(*archive, "AMapInfo");
        if (!level)
            return finish("[LoadMapFile] Failed, problem loading level.\n", false);
        DebugPrint("Precaching level\n");
        level->Precache(*archive);
        DebugPrint("Storing sizes\n");
        SetLevel(std::move(level));
        levelWidth = mLevelWidth;
        levelHeight = mLevelHeight;
        DebugPrint("Finished 2D Line Art 2Depth\n");
    }
    else
    {
        // Nothing playable comes of another type: loading on would enter a black,
        // empty level. It fails as a missing MAPINFO does, and the caller goes back to
        // the level select; the previous level stays in place meanwhile.
        DebugForcePrint("[LoadMapFile] %s: lump AMapInfo gives map type %i; only type 1 builds a level.\n",
                        path.c_str(), type);
        return finish("[LoadMapFile] Failed, type was invalid or no MapInfo found.\n", false);
    }

    ReadSpawnRecords();

    if (EntityManager *entities = g.rEntityManager)
    {
        entities->VisitEntities(
            [](RootEntity &entity)
            {
                if (entity.GetType() == TypeCode::kEnemy)
                    entity.SetDestruct(true);
                return false;
            });
        entities->ResetAll();
    }

    mPlayerStartX = 50.0f;
    mPlayerStartY = 50.0f;

    // Loading the same map again (a restart) keeps its entities and special lists
    // and runs no script. Another map starts clean: what the old map's script made
    // (triggers, sprites, zones) goes, or it would pile up with every map change
    // and keep firing in maps it was never made for.
    if (!mPreviousMapName || *mPreviousMapName != name)
    {
        // The old map's mech goes with its entities; the new script places its own.
        DropMech();
        mMechX = mMechY = -1;
        if (g.rEntityManager)
        {
            g.rEntityManager->ClearLevel();
            g.rEntityManager->ResetSpecialLists();
        }
        DebugPrint("Executing Lua\n");
        ExecLua(name);
        DebugPrint("Complete!\n");
        // Now that the script has added its own points too; a restart changes none.
        if (SpawnManager *spawns = GetSpawnManager())
            ReportMissingConstructors(name, *spawns);
        const Camera *scripted = activeCamera();
        mScriptBoundaries.reset();
        if (scripted && scripted->HasBoundariesSet())
            mScriptBoundaries = scripted->GetBoundaries();
    }
    else if (Camera *restarted = activeCamera(); restarted && mScriptBoundaries)
    {
        restarted->SetBoundaries(
            static_cast<int32_t>(mScriptBoundaries->left), static_cast<int32_t>(mScriptBoundaries->top),
            static_cast<int32_t>(mScriptBoundaries->right), static_cast<int32_t>(mScriptBoundaries->bottom));
        restarted->SetBoundariesSet(true);
    }
    DebugPrint("Setting Camera\n");
    Camera *camera = activeCamera();
    if (camera && !camera->HasBoundariesSet())
        camera->SetBoundaries(0, 0, static_cast<int32_t>(levelWidth), static_cast<int32_t>(levelHeight));
    if (PlayerPony *player = g.rEntityManager ? g.rEntityManager->GetPlayer() : nullptr)
    {
        // Her respawn point (the last checkpoint, or where she last spawned) wins.
        float x = -1.0f, y = -1.0f;
        player->GetRespawnPoint(x, y);
        if (x != -1.0f && y != -1.0f)
        {
            mPlayerStartX = x;
            mPlayerStartY = y;
        }
        player->SetPositionAutoCenter(mPlayerStartX, mPlayerStartY, mPlayerStartZ);
        player->ResetForNewMap();
        player->GetRespawnCameraPoint(x, y);
        if (camera && x != -1.0f && y != -1.0f)
            camera->ForcePosition(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    if (g.rEntityManager)
        g.rEntityManager->ResetDoors();

    const bool done = finish("[LoadMapFile] Done\n", true);
    // A boss of the last map is not one of this map.
    if (g.rGUIManager)
        if (GUIBaseObject *bossBar = g.rGUIManager->FindObject(GUIManager::kBossHealthBar))
            bossBar->OnResetNotification(GUIEvent::kMapReset);
    // Input pressed during the load has no effect, but a request to close the
    // window that arrived meanwhile still ends the game.
    if (g.rEventQueue)
    {
        ALLEGRO_EVENT event;
        while (al_get_next_event(g.rEventQueue, &event))
            if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE)
                g.bQuit = true;
    }
    return done;
}

void MapManager::ReadSpawnRecords()
{
    TindleLumpManager &archive = *Global().rLumpManager;
    bool corrupt = false;
    std::vector<SpawnRecord> read = ReadSpawnLump(archive, &corrupt);
    // A record outside the level can never be reached by the view: a corrupt record.
    for (size_t i = 0; !corrupt && mLevel && i < read.size(); i++)
    {
        const SpawnRecord &record = read[i];
        if (record.x < 0 || record.y < 0 || static_cast<uint32_t>(record.x) > mLevelWidth ||
            static_cast<uint32_t>(record.y) > mLevelHeight)
        {
            DebugForcePrint("[Fail SpawnDatLump] %s: record %i of BSpawnInfo lies at %i, %i, outside the level of "
                            "%u x %u pixels; no spawn records were loaded.\n",
                            archive.OpenPath() ? archive.OpenPath() : "(archive)", static_cast<int>(i), record.x,
                            record.y, mLevelWidth, mLevelHeight);
            corrupt = true;
        }
    }
    if (corrupt)
        read.clear();
    // Only a map with spawn records replaces the spawn points of the last one; a map
    // whose records are corrupt keeps none of them, nor those of the last map.
    if (read.empty() && !corrupt)
        return;
    if (SpawnManager *spawns = GetSpawnManager())
    {
        spawns->Clear();
        spawns->LoadSpawnRecords(static_cast<int32_t>(read.size()), read.data());
    }
    ReportUnknownPresets(GetMapName(), read);
    mSpawnRecords = std::move(read);
}

namespace
{
// Where a lump's bytes end: at the start of the next lump in the file, or at the
// file's end. The directory gives no sizes.
uint32_t LumpEnd(const TindleLumpManager &archive, const char *name)
{
    const TlfEntry *self = archive.GetEntry(archive.FindLump(name));
    uint32_t end = archive.GetFile().GetSize();
    for (uint32_t i = 0; self && i < archive.EntryCount(); i++)
        if (const TlfEntry *other = archive.GetEntry(static_cast<int32_t>(i)); other->offset > self->offset)
            end = std::min(end, other->offset);
    return end;
}

// The least a record takes: its length byte and two coordinates.
constexpr uint32_t kMinSpawnRecordSize = 1 + 4 + 4;

// The lump's whole tag, printable: a lookup compares only the type's letters, so
// "SPAWNDATXY" passes it; the level's own lumps must carry the type and padding alone.
bool HasWholeTag(TindleLumpManager &archive, const char *name, const char *type, std::string &tag)
{
    const TlfEntry *entry = archive.GetEntry(archive.FindLump(name));
    VirtualFile &file = archive.GetFile();
    const uint32_t resume = file.GetPosition();
    char bytes[kLumpTagSize] = {};
    const bool read = entry && file.SetPosition(entry->offset) && file.Read(bytes, 1, kLumpTagSize);
    file.SetPosition(resume);
    tag = NetPacket::Printable(std::string(bytes, strnlen(bytes, kLumpTagSize)));
    const size_t length = std::strlen(type);
    for (size_t i = length; read && i < kLumpTagSize; i++)
        if (bytes[i] != '\0')
            return false;
    return read;
}
} // namespace

std::vector<SpawnRecord> MapManager::ReadSpawnLump(TindleLumpManager &archive, bool *corrupt)
{
    VirtualFile &file = archive.GetFile();
    const char *path = archive.OpenPath() ? archive.OpenPath() : "(archive)";
    if (corrupt)
        *corrupt = false;
    DebugPushPrint(true, "[Begin SpawnDatLump] %s\n", "BSpawnInfo");
    uint32_t count = 0;
    if (!archive.SeekToLump("BSpawnInfo", "SPAWNDAT") || !file.ReadU32(count))
    {
        DebugForcePrint("[Fail SpawnDatLump] %s Not found.\n", "BSpawnInfo");
        DebugPopPrint(nullptr);
        return {};
    }
    if (std::string tag; !HasWholeTag(archive, "BSpawnInfo", "SPAWNDAT", tag))
    {
        DebugForcePrint("[Fail SpawnDatLump] %s: BSpawnInfo is tagged \"%s\", not SPAWNDAT; no spawn records were "
                        "loaded.\n",
                        path, tag.c_str());
        DebugPopPrint(nullptr);
        if (corrupt)
            *corrupt = true;
        return {};
    }
    // The count is signed: a negative one creates nothing.
    const int32_t records = static_cast<int32_t>(count);
    DebugPrint("Number of spawns: %i\n", records);
    const uint32_t end = LumpEnd(archive, "BSpawnInfo");
    const uint32_t bytes = end > file.GetPosition() ? end - file.GetPosition() : 0;
    // A count that disagrees with the bytes after it makes every enemy vanish or
    // reads the next lump as records: the lump is corrupt, and said to be.
    const auto refuse = [&](const char *why, long long value)
    {
        DebugForcePrint("[Fail SpawnDatLump] %s: BSpawnInfo claims %i records, %s %lld; no spawn records were "
                        "loaded.\n",
                        path, records, why, value);
        DebugPopPrint(nullptr);
        if (corrupt)
            *corrupt = true;
        return std::vector<SpawnRecord>{};
    };
    if (records <= 0 && bytes > 0)
        return refuse("yet the bytes of records after the count number", bytes);
    if (records > SpawnManager::kMaxSpawnRecords)
        return refuse("above the limit of", SpawnManager::kMaxSpawnRecords);
    if (records > 0 && bytes / kMinSpawnRecordSize < static_cast<uint32_t>(records))
        return refuse("more than its bytes of records can hold:", bytes);
    std::vector<SpawnRecord> read;
    read.reserve(static_cast<size_t>(std::max(records, 0)));
    for (int32_t i = 0; i < records; i++)
    {
        SpawnRecord record{};
        uint8_t length = 0;
        uint32_t x = 0, y = 0;
        if (!file.ReadU8(length) || length > 31 || !file.Read(record.name, 1, length) || !file.ReadU32(x) ||
            !file.ReadU32(y) || file.GetPosition() > end)
        {
            DebugForcePrint("[Fail SpawnDatLump] %s: record %i of BSpawnInfo is corrupt.\n", path, i);
            DebugPopPrint(nullptr);
            if (corrupt)
                *corrupt = true;
            return {};
        }
        record.x = static_cast<int32_t>(x);
        record.y = static_cast<int32_t>(y);
        read.push_back(record);
    }
    if (records > 0 && file.GetPosition() != end)
        return refuse("fewer than its bytes hold; bytes left over:", end - file.GetPosition());
    DebugPopPrint("[Complete SpawnDatLump]\n");
    return read;
}

void MapManager::ExecLua(const char *name)
{
    DebugPushPrintS("Debug_MapManager", "[ExecLua] Begin\n");
    DebugPrint("Pathname was %s\n", name);
    const std::string candidates[] = {std::string("Data/Scripts/Maps/") + name + ".lua",
                                      std::string("Data/Scripts/Maps/") + name + "/0Init.lua"};
    for (const std::string &path : candidates)
    {
        DebugPrint("Checking %s\n", path.c_str());
        if (!CanOpen(path))
            continue;
        DebugPrint("Success!\n");
        const ScopedNoticeAsker asker(std::string("level ") + name);
        if (LuaManager *lua = Global().rLuaManager)
            lua->ExecuteLuaFile(path.c_str(), {{"N", -2.0}});
        DebugPopPrint("[ExecLua] Done\n");
        return;
    }
    DebugPrint("No matching script found in either standard location.\n");
    DebugPopPrint("[ExecLua] Done\n");
}

void MapManager::UnloadMap()
{
    SetLevel(nullptr);
    mBackgroundPacks.clear();
    if (mMapName)
    {
        const std::string clean = "Data/Scripts/Maps/" + *mMapName + " Clean.lua";
        std::fprintf(stderr, "Checking %s\n", clean.c_str());
        if (CanOpen(clean))
        {
            std::fprintf(stderr, "Exists.  Executing!\n");
            if (LuaManager *lua = Global().rLuaManager)
                lua->ExecuteFile(clean.c_str());
        }
    }
    mMapName.reset();
    mPreviousMapName.reset();
}

void MapManager::Update()
{
    if (mLevel)
        mLevel->Stream(GetActiveCameraView());
    if (mShaking && --mShakeTimer <= 0)
    {
        mShakeMagnitude = 0.0f;
        mShaking = false;
    }
}

// Effects stay visible through a tinted screen: every sprite is drawn once more,
// in world space, above the overlay.
void MapManager::RenderSpritesAboveOverlay(const ViewRect &view)
{
    EntityManager *entities = Global().rEntityManager;
    if (!entities)
        return;
    const std::unique_ptr<NamedList> sprites = entities->EntitiesOfType(TypeCode::kSpriteFirst);
    glPushMatrix();
    glTranslatef(-view.left, -view.top, 0.0f);
    for (int32_t i = 0; i < sprites->GetCount(); i++)
        static_cast<RootEntity *>(sprites->GetDataAt(i))->Render();
    glPopMatrix();
}

void MapManager::Render()
{
    const ViewRect view = GetActiveCameraView();
    if (mLevel)
        mLevel->Render(view);
    if (mOverlayOn)
    {
        glDepthMask(GL_FALSE);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glColor4f(mOverlayColor[0], mOverlayColor[1], mOverlayColor[2], mOverlayColor[3]);
        glBegin(GL_QUADS);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(480.0f, 0.0f);
        glVertex2f(480.0f, 360.0f);
        glVertex2f(0.0f, 360.0f);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        glDepthMask(GL_TRUE);
        RenderSpritesAboveOverlay(view);
    }
}

bool MapManager::IsBlocked(int32_t x, int32_t y) const
{
    if (!mLevel)
        return true;
    if (mLevel->IsSolid(x, y))
        return true;
    const EntityManager *entities = Global().rEntityManager;
    return entities && entities->IsPixelClaimed(x, y, gMovementSwitches.ladderTopsSolid);
}

bool IsBlocked(int32_t x, int32_t y)
{
    const MapManager *map = Global().rMapManager;
    return !map || map->IsBlocked(x, y);
}

void MapManager::SetZoom(float zoom)
{
    mZoom = zoom <= 0.4f ? 0.4f : zoom >= 2.0f ? 2.0f : zoom;
}

void MapManager::SetPlayerStart(float x, float y, float z)
{
    mPlayerStartX = x;
    mPlayerStartY = y;
    mPlayerStartZ = z;
    for (WarpZone &zone : mWarpZones)
        zone = WarpZone{x, y, -1.0f, -1.0f};
    if (EntityManager *entities = Global().rEntityManager)
    {
        PlayerPony *player = entities->GetPlayer();
        player->SetMapStartPoint(x, y, z);
        player->SetRespawnPoint(x, y);
        player->BeginSpawn();
    }
    CreateMechIfPlaced();
}

void MapManager::GetPlayerStart(float &x, float &y, float &z) const
{
    x = mPlayerStartX;
    y = mPlayerStartY;
    z = mPlayerStartZ;
}

void MapManager::SetWarpZone(int32_t index, float x, float y, float cameraX, float cameraY)
{
    if (index >= 0 && index < kWarpZoneCount)
        mWarpZones[index] = WarpZone{x, y, cameraX, cameraY};
}

const WarpZone *MapManager::GetWarpZone(int32_t index) const
{
    return index >= 0 && index < kWarpZoneCount ? &mWarpZones[index] : nullptr;
}

void MapManager::SetOverlayColor(float r, float g, float b, float a)
{
    mOverlayColor[0] = r;
    mOverlayColor[1] = g;
    mOverlayColor[2] = b;
    mOverlayColor[3] = a;
    mOverlayOn = a > 0.0f;
}

void MapManager::SetMechLocation(int32_t x, int32_t y)
{
    mMechX = x;
    mMechY = y;
}

void MapManager::Shake(float magnitude, int32_t ticks)
{
    if (magnitude < 0.0f || ticks <= 0)
        return;
    mShaking = true;
    mShakeMagnitude = magnitude;
    mShakeTimer = mShakeDuration = ticks;
}

void MapManager::GetShakeOffset(float &dx, float &dy) const
{
    dx = dy = 0.0f;
    if (!mShaking || mShakeDuration == 0)
        return;
    dx =
        std::sin(static_cast<float>(mShakeTimer) / static_cast<float>(mShakeDuration) * kShakeCycles) * mShakeMagnitude;
}

void MapManager::RestartMap()
{
    if (!mMapName)
    {
        DebugForcePrint("MapManager::RestartMap error, no map is loaded.\n");
        return;
    }
    if (!Global().rTransitionManager)
        return;
    // A slow fade to black, the same map again (its lists kept, its script not
    // run), the default fade back in. The manager takes the reload over.
    TransExec_CauseTransition replay(new TransExec_AnyToMap(mMapName->c_str()), 1.0f / 30.0f, 0.0f, true);
    replay.Run();
}
