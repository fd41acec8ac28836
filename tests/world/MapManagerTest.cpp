#include "world/LevelArchiveWorld.h"

#include "world/MapScript.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
TestLevelSpec TwoChunks()
{
    TestLevelSpec spec;
    spec.solidRows = {
        "................",
        "................",
        "................",
        "................",
        "........#.......",
        "................",
        "################",
        "################",
    };
    return spec;
}
} // namespace

TEST(MapManagerLoading, ALevelIsReadAndItsMasksAnswerCollision)
{
    LevelArchiveWorld world;
    TestLevelSpec spec = TwoChunks();
    spec.spawns = {{"Wasp", 40, 12}, {"Beetle", -3, 7}};
    world.WriteLevel("Flat", spec);
    std::string err;
    ASSERT_TRUE(world.Load("Flat", &err)) << err;
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Begin\n Pathname was Flat\n Modified to Data/Maps/Flat.tlf\n Map type was 1\n"));
    EXPECT_THAT(err, HasSubstr(" Number of spawns: 2\n"));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Done\n"));

    uint32_t width, height;
    world.Map().GetLevelSize(width, height);
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 8u);
    struct Probe
    {
        int32_t x, y;
        bool blocked;
    } probes[] = {{0, 0, false}, {8, 4, true}, {7, 4, false}, {9, 4, false}, {3, 6, true}, {15, 7, true},
                  {-1, 2, true}, {16, 2, true}, {2, 8, true}, {2, -1, true}};
    for (const Probe &p : probes)
        EXPECT_EQ(world.Map().IsBlocked(p.x, p.y), p.blocked) << p.x << "," << p.y;

    ASSERT_EQ(world.Map().GetSpawnRecords().size(), 2u);
    EXPECT_STREQ(world.Map().GetSpawnRecords()[1].name, "Beetle");
    EXPECT_EQ(world.Map().GetSpawnRecords()[1].x, -3);
}

TEST(MapManagerLoading, TheMapScriptRunsOnceUntilTheMapIsUnloaded)
{
    LevelArchiveWorld world;
    world.WriteLevel("Flat", TwoChunks());
    world.WriteLevel("Other", TwoChunks());
    world.WriteMapScript("Flat", "runs = (runs or 0) + 1\nargument = LM_GetScriptArgument(0)\n");
    world.Load("Flat");
    world.Load("Flat"); // a restart after death keeps the map's script state
    EXPECT_EQ(world.Eval("runs"), "1");
    EXPECT_EQ(world.Eval("argument"), "-2.000000");
    world.Load("Other");
    world.Load("Flat");
    EXPECT_EQ(world.Eval("runs"), "2");
    testing::internal::CaptureStderr();
    world.Map().UnloadMap();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Checking Data/Scripts/Maps/Flat Clean.lua\n");
    EXPECT_FALSE(world.Map().HasLevel());
    EXPECT_TRUE(world.Map().IsBlocked(1, 1)); // no level: everything is solid
    world.Load("Flat");
    EXPECT_EQ(world.Eval("runs"), "3");
}

TEST(MapManagerLoading, ScriptsInAFolderAndTheCleanUpScript)
{
    LevelArchiveWorld world;
    world.WriteLevel("Deep", TwoChunks());
    std::filesystem::create_directories("Data/Scripts/Maps/Deep");
    std::ofstream("Data/Scripts/Maps/Deep/0Init.lua") << "from_folder = true";
    std::ofstream("Data/Scripts/Maps/Deep Clean.lua") << "cleaned = true";
    world.Load("Deep");
    EXPECT_EQ(world.Eval("from_folder"), "true");
    testing::internal::CaptureStderr();
    world.Map().UnloadMap();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Checking Data/Scripts/Maps/Deep Clean.lua\nExists.  Executing!\n");
    EXPECT_EQ(world.Eval("cleaned"), "true");
}

// A corrupt archive is reported and the game goes on: nothing is read outside the
// file. Truncating the file cuts its last lump (lumps are stored in name order).
TEST(MapManagerLoading, BrokenArchivesAreReportedAndRefused)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> lumps;
        bool front;       // adds front images, so an IMAGE lump is the last one
        size_t cutBytes;  // bytes cut off the end of the file
        bool loads;
        const char *message;
    };
    std::vector<uint8_t> shortClip = LevelArchiveWorld::Clip(8, 8, {0xFF, 0xFF});
    const std::vector<Case> cases = {
        {"wrong map type", {{"AMapInfo", LevelArchiveWorld::MapInfo(7, 2, 1, 8, 8)}}, false, 0, true, nullptr},
        {"grid too large", {{"AMapInfo", LevelArchiveWorld::MapInfo(1, 5000, 1, 8, 8)}}, false, 0, false,
         "the MAPINFO lump AMapInfo is corrupt"},
        {"short clip", {{"C000000", shortClip}}, false, 0, true, "C000000 is too short for a 8 x 8 mask"},
        {"clip cut off by the end of the file", {}, false, 4, true, "C001000 claims"},
        {"image cut off by the end of the file", {}, true, 100, true, "F001000"},
    };
    for (const Case &c : cases)
    {
        LevelArchiveWorld world;
        TestLevelSpec spec = TwoChunks();
        spec.withFront = c.front;
        world.WriteLevel("Broken", spec, c.lumps);
        if (c.cutBytes)
            std::filesystem::resize_file("Data/Maps/Broken.tlf",
                                         std::filesystem::file_size("Data/Maps/Broken.tlf") - c.cutBytes);
        std::string err;
        EXPECT_EQ(world.Load("Broken", &err), c.loads) << c.what << "\n" << err;
        if (c.message)
        {
            EXPECT_THAT(err, HasSubstr(c.message)) << c.what;
        }
    }
}

TEST(MapManagerLoading, AMapInfoCutShortIsRefused)
{
    LevelArchiveWorld world;
    TlfWriter writer;
    std::vector<uint8_t> info = LevelArchiveWorld::MapInfo(1, 2, 1, 8, 8);
    info.resize(20);
    writer.AddLump("AMapInfo", info);
    writer.WriteFile("Data/Maps/Short.tlf");
    std::string err;
    EXPECT_FALSE(world.Load("Short", &err));
    EXPECT_THAT(err, HasSubstr("AMapInfo is corrupt"));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Failed, problem loading level.\n"));
}

TEST(MapManagerLoading, AMissingArchiveOrMapInfoFails)
{
    LevelArchiveWorld world;
    std::string err;
    EXPECT_FALSE(world.Load("Nowhere", &err));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Failed, file i/o error.\n"));
    TlfWriter writer;
    writer.AddLump("Something", LevelArchiveWorld::Clip(8, 8, std::vector<uint8_t>(8)));
    writer.WriteFile("Data/Maps/NoInfo.tlf");
    EXPECT_FALSE(world.Load("NoInfo", &err));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Failed, type was invalid or no MapInfo found.\n"));
}

TEST(MapManagerExtras, ShakeOverlayZoomAndWarpZones)
{
    MapManager map;
    map.Shake(4.0f, 0);
    map.Shake(-1.0f, 10);
    EXPECT_FALSE(map.IsShaking());
    map.Shake(4.0f, 8);
    float dx, dy;
    map.GetShakeOffset(dx, dy);
    EXPECT_NEAR(dx, 0.0f, 1e-3f); // sin(20 pi) at the start
    for (int i = 0; i < 7; i++)
        map.Update();
    EXPECT_TRUE(map.IsShaking());
    map.GetShakeOffset(dx, dy);
    EXPECT_NEAR(dx, std::sin(1.0f / 8.0f * 62.83185f) * 4.0f, 1e-4f);
    EXPECT_EQ(dy, 0.0f);
    map.Update();
    EXPECT_FALSE(map.IsShaking());

    map.SetOverlayColor(0, 0, 0, 0.5f);
    EXPECT_TRUE(map.IsOverlayOn());
    map.SetOverlayColor(0, 0, 0, -1.0f);
    EXPECT_FALSE(map.IsOverlayOn());

    map.SetZoom(0.1f);
    EXPECT_EQ(map.GetZoom(), 0.4f);
    map.SetZoom(3.0f);
    EXPECT_EQ(map.GetZoom(), 2.0f);

    map.SetPlayerStart(30, 40, 0);
    EXPECT_EQ(map.GetWarpZone(8)->x, 30.0f);
    EXPECT_EQ(map.GetWarpZone(8)->cameraX, -1.0f);
    map.SetWarpZone(9, 1, 2);
    EXPECT_EQ(map.GetWarpZone(9), nullptr);
}

TEST(MapScripts, CallsAndTheirMisuse)
{
    LevelArchiveWorld world;
    RegisterMapScripts(world.State());
    world.WriteLevel("Flat", TwoChunks());
    world.Load("Flat");
    EXPECT_EQ(world.Eval("MapM_GetWorldClip(8, 4)"), "true");
    EXPECT_EQ(world.Eval("MapM_GetWorldClip(7, 4)"), "false");
    world.Run("MapM_SetWarpZone(2, 10, 20, 30, 40)\nMapM_SetWarpZone(9, 1, 1)\nMapM_Shake(3, 0.01)");
    EXPECT_EQ(world.Map().GetWarpZone(2)->cameraY, 40.0f);
    EXPECT_FALSE(world.Map().IsShaking());
    world.Run("MapM_Shake(3, 0.5)");
    EXPECT_TRUE(world.Map().IsShaking());
    EXPECT_EQ(world.Run("MapM_SetWarpZone(1, 2, 3, 4)\nMapM_SetPlayerStart(1)\nMapM_Shake()\n"
                        "MapM_SetOverlayColor(1, 1)\nMapM_SetIronstridLocation(1)\nx = MapM_GetWorldClip(1)"),
              "MapM_SetWarpZone: Failed, invalid argument list\nMapM_SetPlayerStart: Failed, invalid argument list\n"
              "MapM_Shake: Failed, invalid argument list\nMapM_SetOverlayColor: Failed, invalid argument list\n"
              "MapM_SetIronstridLocation: Failed, invalid argument list\nMapM_GetWorldClip: Failed, invalid argument list\n");
}
