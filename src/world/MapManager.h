#pragma once
// MapManager: turns a level name into a playable map - the archive, the line-art
// level, the spawn records, the map's script - and answers, for everything that
// moves, whether a pixel of the world is solid. It also keeps the per-map extras
// scripts set: player start, warp points, colour overlay, screen shake, zoom.
#include "world/BackgroundPack.h"
#include "world/LineartLevel.h"
#include "world/ViewRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SpawnRecord
{
    char name[32]; // zero-terminated preset name
    int32_t x, y;
};

struct WarpZone
{
    float x = 0.0f, y = 0.0f;
    float cameraX = -1.0f, cameraY = -1.0f; // -1: centre the view on the warp point
};

class MechSuit;
class TindleLumpManager;

// Where a level's archive lies: "Data/Maps/NAME.tlf", or, when there is none,
// the arena of that name in "Data/Maps/Arenas/" (test and benchmark levels the
// level select does not offer). The first path when neither exists.
std::string LevelArchivePath(const char *name);
constexpr const char *kArenaDirectory = "Data/Maps/Arenas/";

class MapManager
{
public:
    static constexpr int32_t kWarpZoneCount = 9;

    MapManager();
    ~MapManager();

    bool LoadMapFile(const char *name);
    void UnloadMap();
    void Update();
    void Render();

    bool HasLevel() const { return mLevel != nullptr; }
    LineartLevel *GetLevel() const { return mLevel.get(); }
    // Installs a level directly (tests and tools); replaces the current one.
    void SetLevel(std::unique_ptr<LineartLevel> level);
    void GetLevelSize(uint32_t &width, uint32_t &height) const;
    const char *GetMapName() const { return mMapName ? mMapName->c_str() : nullptr; }
    const std::vector<SpawnRecord> &GetSpawnRecords() const { return mSpawnRecords; }

    bool IsBlocked(int32_t x, int32_t y) const;

    // Reads the spawn records of the open archive's "BSpawnInfo" lump; none when the
    // lump is missing. A lump whose count disagrees with its bytes, or with a record
    // that does not fit, is reported naming the archive and gives none; corrupt, when
    // given, says which of the two it was.
    static std::vector<SpawnRecord> ReadSpawnLump(TindleLumpManager &archive, bool *corrupt = nullptr);

    float GetZoom() const { return mZoom; }
    void SetZoom(float zoom);

    void SetPlayerStart(float x, float y, float z);
    void GetPlayerStart(float &x, float &y, float &z) const;
    void SetWarpZone(int32_t index, float x, float y, float cameraX = -1.0f, float cameraY = -1.0f);
    const WarpZone *GetWarpZone(int32_t index) const;
    void SetOverlayColor(float r, float g, float b, float a);
    bool IsOverlayOn() const { return mOverlayOn; }
    void SetMechLocation(int32_t x, int32_t y);
    void GetMechLocation(int32_t &x, int32_t &y) const
    {
        x = mMechX;
        y = mMechY;
    }
    // The rideable mech, once a player start has created it; null otherwise.
    MechSuit *GetMechSuit() const { return mMechSuit.get(); }

    // Background packs, kept and drawn in creation order until the map is unloaded.
    BackgroundPack *CreateBackgroundPack(const char *name);
    int32_t GetBackgroundPackCount() const { return static_cast<int32_t>(mBackgroundPacks.size()); }
    BackgroundPack *GetBackgroundPack(int32_t index) const;
    // Once per frame, before anything else of the world, in screen coordinates.
    void RenderBackgroundPacks();
    void Shake(float magnitude, int32_t ticks);
    bool IsShaking() const { return mShaking; }
    void GetShakeOffset(float &dx, float &dy) const;
    // Replays the current map through a transition (the heroine's death).
    void RestartMap();

private:
    void ReadSpawnRecords();
    void RenderSpritesAboveOverlay(const ViewRect &view);
    void ExecLua(const char *name);
    void CreateMechIfPlaced();
    void DropMech();

    std::optional<std::string> mMapName, mPreviousMapName;
    // The camera boundaries the map's script set, given back on a restart (which
    // runs no script), so the view after a death is bounded as on a fresh load.
    std::optional<ViewRect> mScriptBoundaries;
    float mZoom = 1.0f;
    std::unique_ptr<LineartLevel> mLevel;
    uint32_t mLevelWidth = 0, mLevelHeight = 0;
    float mPlayerStartX = 50.0f, mPlayerStartY = 50.0f, mPlayerStartZ = 0.0f;
    bool mOverlayOn = false;
    float mOverlayColor[4] = {1.0f, 1.0f, 1.0f, 0.5f};
    WarpZone mWarpZones[kWarpZoneCount];
    int32_t mMechX = -1, mMechY = -1;
    std::unique_ptr<MechSuit> mMechSuit;
    std::vector<std::pair<std::string, std::unique_ptr<BackgroundPack>>> mBackgroundPacks;
    bool mShaking = false;
    float mShakeMagnitude = 0.0f;
    int32_t mShakeTimer = 0, mShakeDuration = 0;
    std::vector<SpawnRecord> mSpawnRecords;
};
