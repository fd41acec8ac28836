/*
 * Tests MapManager loading levels from archives written by LevelArchiveWorld. They cover collision
 * answers from masks, spawn records, map scripts run once per map and their clean-up script, and a
 * report naming the archive for each kind of corrupt lump. They also check that map changes leave
 * the entity count unchanged, that the loader bounds the camera active after the script, and the
 * shake, overlay, zoom and warp-zone extras and the MapM_ script calls. Small helpers build raw
 * lump bodies, handed to WriteLevel as extra lumps; LineWith picks out the reported line. Each
 * test builds its own world, so the globals it installs last only for that test.
 */
#include "player/PlayerPony.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/LevelArchiveWorld.h"
#include "world/MapScript.h"

#include <gmock/gmock.h>
#include <iterator>

using testing::HasSubstr;

namespace
{
// Two 8 x 8 chunks form a 16 x 8 level. There is one solid pixel at (8, 4), the first column of
// chunk 1, and the two bottom rows are solid across.
TestLevelSpec TwoChunks()
{
    TestLevelSpec spec;
    spec.solidRows = {
        "................", "................", "................", "................",
        "........#.......", "................", "################", "################",
    };
    return spec;
}
} // namespace

TEST(MapManagerLoading, ALevelIsReadAndItsMasksAnswerCollision)
{
    LevelArchiveWorld world;
    TestLevelSpec spec = TwoChunks();
    // Both records lie inside the 16 x 8 level, so both are kept.
    spec.spawns = {{"Wasp", 10, 2}, {"Beetle", 3, 7}};
    world.WriteLevel("Flat", spec);
    std::string err;
    ASSERT_TRUE(world.Load("Flat", &err)) << err;
    EXPECT_THAT(
        err, HasSubstr("[LoadMapFile] Begin\n Pathname was Flat\n Modified to Data/Maps/Flat.tlf\n Map type was 1\n"));
    EXPECT_THAT(err, HasSubstr(" Number of spawns: 2\n"));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Done\n"));

    uint32_t width, height;
    // 2 columns of 8 pixels make the width 16; 1 row of 8 makes the height 8.
    world.Map().GetLevelSize(width, height);
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 8u);
    // Probes check the lone pixel (8, 4) and its clear neighbours on either side, the solid bottom
    // rows, and one point just outside each edge, which is always blocked.
    struct Probe
    {
        int32_t x, y;
        bool blocked;
    } probes[] = {{0, 0, false}, {8, 4, true},  {7, 4, false}, {9, 4, false}, {3, 6, true},
                  {15, 7, true}, {-1, 2, true}, {16, 2, true}, {2, 8, true},  {2, -1, true}};
    for (const Probe &p : probes)
        EXPECT_EQ(world.Map().IsBlocked(p.x, p.y), p.blocked) << p.x << "," << p.y;

    ASSERT_EQ(world.Map().GetSpawnRecords().size(), 2u);
    // Records keep their file order, so index 1 is the second one written, Beetle.
    EXPECT_STREQ(world.Map().GetSpawnRecords()[1].name, "Beetle");
    EXPECT_EQ(world.Map().GetSpawnRecords()[1].x, 3);
}

TEST(MapManagerLoading, TheMapScriptRunsOnceUntilTheMapIsUnloaded)
{
    LevelArchiveWorld world;
    world.WriteLevel("Flat", TwoChunks());
    world.WriteLevel("Other", TwoChunks());
    world.WriteMapScript("Flat", "runs = (runs or 0) + 1\nargument = LM_GetScriptArgument(0)\n");
    world.Load("Flat");
    // Loading the map again at once is a restart, so the script does not run a second time and
    // runs stays 1.
    world.Load("Flat"); // a restart after death keeps the map's script state
    EXPECT_EQ(world.Eval("runs"), "1");
    // Eval returns text, so the value LM_GetScriptArgument(0) gave is compared as a formatted
    // number.
    EXPECT_EQ(world.Eval("argument"), "-2.000000");
    world.Load("Other");
    // Loading another map in between makes this a fresh load, so the script runs again.
    world.Load("Flat");
    EXPECT_EQ(world.Eval("runs"), "2");
    testing::internal::CaptureStderr();
    world.Map().UnloadMap();
    // With no "Flat Clean.lua" present, UnloadMap prints only the line naming the file it checked
    // for.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Checking Data/Scripts/Maps/Flat Clean.lua\n");
    EXPECT_FALSE(world.Map().HasLevel());
    // After unloading there is no level, so every point is solid.
    EXPECT_TRUE(world.Map().IsBlocked(1, 1)); // no level: everything is solid
    world.Load("Flat");
    EXPECT_EQ(world.Eval("runs"), "3");
}

TEST(MapManagerLoading, ScriptsInAFolderAndTheCleanUpScript)
{
    LevelArchiveWorld world;
    world.WriteLevel("Deep", TwoChunks());
    // A folder named after the map is searched, and its 0Init.lua runs on load.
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

std::vector<uint8_t> ImageLump(uint8_t compression, uint32_t width, uint32_t height)
{
    ImageData image;
    image.compression = compression;
    image.fullWidth = image.textureWidth = width;
    image.fullHeight = image.textureHeight = height;
    // The size is computed in size_t so that width * height * 4 cannot wrap in 32 bits. Every byte
    // is 0x80, alpha included.
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0x80);
    return EncodeImageLump(image);
}

std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t offset, uint32_t value)
{
    // Writes value little-endian at offset: 0x7FFFFFFF becomes FF FF FF 7F. operator[] is
    // unchecked, so offset + 4 must not pass the end.
    for (size_t i = 0; i < 4; i++)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

// A SPAWNDAT lump claiming `claimed` records and holding `written` Wasps at (x, y).
std::vector<uint8_t> Spawns(uint32_t claimed, size_t written, uint32_t x = 10, uint32_t y = 2)
{
    std::vector<uint8_t> out;
    AppendTag(out, "SPAWNDAT");
    AppendU32(out, claimed);
    for (size_t i = 0; i < written; i++)
    {
        // Each record takes 13 bytes: a length byte, the four letters, then x and y. That is where
        // the 13 and 26 in the spawn messages come from.
        out.push_back(4);
        out.insert(out.end(), {'W', 'a', 's', 'p'});
        AppendU32(out, x);
        AppendU32(out, y);
    }
    return out;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep)
{
    // Shrinking keeps the first keep bytes and drops the rest.
    bytes.resize(keep);
    return bytes;
}

// The line of err that holds fragment, or empty.
std::string LineWith(const std::string &err, const std::string &fragment)
{
    const size_t at = err.find(fragment);
    if (at == std::string::npos)
        return {};
    // The line begins after the previous newline, or at 0. For err "a\nxyz\n" and the fragment
    // "y", at is 3, begin is 2 and the next newline is at 5, so the line is "xyz". With no newline
    // after the fragment, find gives npos and substr runs to the end.
    const size_t begin = err.rfind('\n', at) == std::string::npos ? 0 : err.rfind('\n', at) + 1;
    return err.substr(begin, err.find('\n', at) - begin);
}

// A corrupt level is reported and the game goes on: nothing is read outside the
// file, and every fault is named in a line that also names the archive, so a level
// maker knows which file to mend. Truncating the file cuts its last lump (lumps are
// stored in name order).
TEST(MapManagerLoading, EveryFaultOfABrokenLevelIsReportedWithItsArchive)
{
    // Each case writes TwoChunks with its extra lumps, then cuts or patches the file's bytes. It
    // checks whether the load succeeds, and that the line holding message also names the archive
    // path.
    struct Case
    {
        const char *what;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> lumps;
        bool front;                                       // adds front images, so an IMAGE lump is the last one
        size_t cutBytes;                                  // bytes cut off the end of the file
        // When both are set, keepBytes wins over cutBytes.
        size_t keepBytes;                                 // bytes kept from the start (0: all)
        std::vector<std::pair<size_t, uint32_t>> patches; // 32-bit words overwritten in the file
        bool loads;
        const char *message;
    };
    using L = LevelArchiveWorld;
    // An 8 x 8 image with compression 1. It is used as a valid IMAGE body and as a lump of the
    // wrong type where a CLIP is expected.
    const std::vector<uint8_t> raw = ImageLump(1, 8, 8);
    // loads says whether the level still loads despite the fault. Spawn faults refuse only the
    // records, so those loads succeed. The spawn counts are 32-bit: 0xFFFFFFFF is reported as -1
    // and 0x80000000 as -2147483648. 70000 records exceed the limit of 65536.
    const std::vector<Case> cases = {
        // Truncations.
        {"cut inside the directory", {}, false, 0, 30, {}, false, "is corrupt:"},
        {"shorter than the header", {}, false, 0, 10, {}, false, "cannot hold the header"},
        {"clip cut off by the end of the file", {}, false, 4, 0, {}, true, "C001000 claims"},
        {"image cut off by the end of the file", {}, true, 100, 0, {}, true, "lump F001000"},
        // Bad headers and lengths.
        {"lump count beyond the file", {}, false, 0, 0, {{16, 0xFFFFFFF0u}}, false, "the directory claims"},
        {"image claiming more pixels than the file holds",
         {{"B000000", Patched(raw, 35, 0xFFFFFF00u)}},
         false,
         0,
         0,
         {},
         true,
         "lump B000000 claims"},
        {"clip claiming more bytes than the file holds",
         {{"C000000", Patched(L::Clip(8, 8, std::vector<uint8_t>(8)), 15, 0x7FFFFFFFu)}},
         false,
         0,
         0,
         {},
         true,
         "C000000 claims 2147483647 bytes"},
        // A spawn count that disagrees with its lump, or a record the view can never
        // reach: the spawn records are refused as a whole, and said to be.
        {"spawn list cut short",
         {{"BSpawnInfo", Spawns(3, 1)}},
         false,
         0,
         0,
         {},
         true,
         "BSpawnInfo claims 3 records, more than its bytes of records can hold: 13"},
        {"spawn count 0 with records after it",
         {{"BSpawnInfo", Spawns(0, 2)}},
         false,
         0,
         0,
         {},
         true,
         "BSpawnInfo claims 0 records, yet the bytes of records after the count number 26"},
        {"negative spawn count",
         {{"BSpawnInfo", Spawns(0xFFFFFFFFu, 1)}},
         false,
         0,
         0,
         {},
         true,
         "BSpawnInfo claims -1 records, yet the bytes"},
        {"spawn count below its records",
         {{"BSpawnInfo", Spawns(1, 2)}},
         false,
         0,
         0,
         {},
         true,
         "BSpawnInfo claims 1 records, fewer than its bytes hold; bytes left over: 13"},
        {"spawn count above the limit",
         {{"BSpawnInfo", Spawns(70000, 1)}},
         false,
         0,
         0,
         {},
         true,
         "BSpawnInfo claims 70000 records, above the limit of 65536"},
        {"spawn at the highest integer",
         {{"BSpawnInfo", Spawns(1, 1, 0x7FFFFFFFu, 2)}},
         false,
         0,
         0,
         {},
         true,
         "record 0 of BSpawnInfo lies at 2147483647, 2, outside the level of 16 x 8 pixels"},
        {"spawn lump tagged with more than its type",
         {{"BSpawnInfo",
           []
           {
               std::vector<uint8_t> lump = Spawns(1, 1);
               // Bytes 8 and 9 are overwritten; the expected report quotes them as part of the
               // tag, "SPAWNDATXY".
               lump[8] = 'X', lump[9] = 'Y';
               return lump;
           }()}},
         false,
         0,
         0,
         {},
         true,
         "BSpawnInfo is tagged \"SPAWNDATXY\", not SPAWNDAT"},
        {"spawn at the lowest integer",
         {{"BSpawnInfo", Spawns(1, 1, 10, 0x80000000u)}},
         false,
         0,
         0,
         {},
         true,
         "record 0 of BSpawnInfo lies at 10, -2147483648, outside the level"},
        // Lumps carry no length: a cut lump runs on into the next one, and what the
        // reader finds there is refused.
        {"map information cut short",
         {{"AMapInfo", Cut(L::MapInfo(1, 2, 1, 8, 8), 20)}},
         false,
         0,
         0,
         {},
         false,
         "the MAPINFO lump AMapInfo"},
        // Bad map information values.
        {"wrong map type", {{"AMapInfo", L::MapInfo(7, 2, 1, 8, 8)}}, false, 0, 0, {}, false, "gives map type 7"},
        {"grid too large",
         {{"AMapInfo", L::MapInfo(1, 5000, 1, 8, 8)}},
         false,
         0,
         0,
         {},
         false,
         "the MAPINFO lump AMapInfo is corrupt"},
        {"no columns", {{"AMapInfo", L::MapInfo(1, 0, 1, 8, 8)}}, false, 0, 0, {}, true, "a grid of 0 x 1 chunks"},
        {"no rows", {{"AMapInfo", L::MapInfo(1, 2, 0, 8, 8)}}, false, 0, 0, {}, true, "a grid of 2 x 0 chunks"},
        {"one chunk side zero",
         {{"AMapInfo", L::MapInfo(1, 2, 1, 0, 8)}},
         false,
         0,
         0,
         {},
         true,
         "chunks of 0 x 8 pixels: both sides stay at 256"},
        {"absurd chunk size",
         {{"AMapInfo", L::MapInfo(1, 2, 1, 8, 4000000000u)}},
         false,
         0,
         0,
         {},
         false,
         "chunks of 8 x 4000000000 pixels, more than the 65535"},
        // Bad images.
        {"image of an unknown compression",
         {{"B000000", ImageLump(9, 8, 8)}},
         false,
         0,
         0,
         {},
         true,
         "B000000: compression code 9 is not a valid compression flag; the chunk has no picture"},
        {"image of the unused compression",
         {{"B001000", ImageLump(2, 8, 8)}},
         false,
         0,
         0,
         {},
         true,
         "B001000: compression code 2 has no texture upload"},
        {"image without compression",
         {{"B000000", ImageLump(0, 8, 8)}},
         false,
         0,
         0,
         {},
         true,
         "B000000: compression code 0 has no texture upload"},
        {"image of no width",
         {{"B000000", ImageLump(1, 0, 8)}},
         false,
         0,
         0,
         {},
         true,
         "B000000: its texture size 0 x 8 is not a size"},
        {"front image of no height",
         {{"F000000", ImageLump(1, 8, 0)}},
         false,
         0,
         0,
         {},
         true,
         "F000000: its texture size 8 x 0 is not a size; the chunk has no front layer"},
        {"picture lump of another type",
         {{"B000000", L::Clip(8, 8, std::vector<uint8_t>(8))}},
         false,
         0,
         0,
         {},
         true,
         "lump B000000 is not of type IMAGE"},
        // Bad clips.
        {"short clip",
         {{"C000000", L::Clip(8, 8, {0xFF, 0xFF})}},
         false,
         0,
         0,
         {},
         true,
         "C000000 is too short for a 8 x 8 mask"},
        {"clip of no width",
         {{"C000000", L::Clip(0, 8, std::vector<uint8_t>(8))}},
         false,
         0,
         0,
         {},
         true,
         "C000000 holds a 0 x 8 mask: the chunk has no collision"},
        {"clip larger than its chunk",
         {{"C001000", L::Clip(16, 8, std::vector<uint8_t>(16))}},
         false,
         0,
         0,
         {},
         true,
         "C001000 holds a 16 x 8 mask for a 8 x 8 chunk"},
        {"clip lump of another type", {{"C000000", raw}}, false, 0, 0, {}, true, "C000000 is not a CLIP lump"},
    };
    for (const Case &c : cases)
    {
        LevelArchiveWorld world;
        TestLevelSpec spec = TwoChunks();
        spec.withFront = c.front;
        world.WriteLevel("Broken", spec, c.lumps);
        const char *file = "Data/Maps/Broken.tlf";
        // resize_file truncates the archive: to keepBytes from the start, or else by cutBytes from
        // the end.
        if (c.cutBytes || c.keepBytes)
            std::filesystem::resize_file(file,
                                         c.keepBytes ? c.keepBytes : std::filesystem::file_size(file) - c.cutBytes);
        if (!c.patches.empty())
        {
            std::ifstream in(file, std::ios::binary);
            // The extra parentheses keep this a vector built from two iterators rather than a
            // function declaration.
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The input is closed before the same file is opened again for writing.
            in.close();
            for (const auto &[offset, value] : c.patches)
                bytes = Patched(bytes, offset, value);
            // Opening without append truncates, so the patched bytes replace the whole file.
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::string err;
        EXPECT_EQ(world.Load("Broken", &err), c.loads) << c.what << "\n" << err;
        // If message is absent, LineWith returns empty and the HasSubstr(file) check below fails,
        // so a missing report fails the case too.
        const std::string line = LineWith(err, c.message);
        EXPECT_THAT(line, HasSubstr(file)) << c.what << ": the fault is named with its archive\n" << err;
    }
}

TEST(MapManagerLoading, AMapInfoCutShortIsRefused)
{
    LevelArchiveWorld world;
    TlfWriter writer;
    std::vector<uint8_t> info = LevelArchiveWorld::MapInfo(1, 2, 1, 8, 8);
    // 20 bytes, the only lump in the archive, so nothing follows it for the reader to run into.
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
    // The archive opens but holds no lump named AMapInfo.
    writer.AddLump("Something", LevelArchiveWorld::Clip(8, 8, std::vector<uint8_t>(8)));
    writer.WriteFile("Data/Maps/NoInfo.tlf");
    EXPECT_FALSE(world.Load("NoInfo", &err));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Failed, type was invalid or no MapInfo found.\n"));
}

// What a map's script makes belongs to that map: changing maps back and forth
// keeps the entity and zone counts where one load of each map puts them, and the
// heroine stays first. A restart of the same map keeps everything.
TEST(MapManagerLoading, ChangingMapsLeavesNothingOfTheOldMapBehind)
{
    LevelArchiveWorld world;
    world.WriteLevel("East", TwoChunks());
    world.WriteLevel("West", TwoChunks());
    // The script makes two triggers, a ladder and a checkpoint. The expected count of 3 shows that
    // only the heroine and the two triggers are counted as entities.
    const char *script = "ZTrigger_Create('Gate')\nZTrigger_SetProperty('CallData', 'Nowhere.lua')\n"
                         "DL_PopActiveObject()\nPTrigger_Create('Probe')\nDL_PopActiveObject()\n"
                         "Ladder_Create('Rungs', 0, 0, 4, 8)\nCheckpoint_Create('Flag', 0, 0, 8, 8)\n"
                         "DL_PopActiveObject()\n";
    world.WriteMapScript("East", script);
    world.WriteMapScript("West", script);
    EntityManager &entities = *Global().rEntityManager;
    // A lambda, so the ladder count is read afresh after each load.
    auto ladders = [&] { return entities.GetSpecialList(SpecialList::kLadders)->GetCount(); };

    ASSERT_TRUE(world.Load("East"));
    const int32_t perMap = entities.GetEntityCount();
    EXPECT_EQ(perMap, 3) << "the heroine and the two triggers";
    ASSERT_TRUE(world.Load("East")) << "a restart";
    EXPECT_EQ(entities.GetEntityCount(), perMap) << "a restart keeps the map's entities";
    // i % 2 picks West for even i and East for odd i, so each of the 500 loads is a change of map.
    for (int i = 0; i < 500; i++)
    {
        ASSERT_TRUE(world.Load(i % 2 ? "East" : "West"));
        ASSERT_EQ(entities.GetEntityCount(), perMap) << "after change " << i;
        ASSERT_EQ(ladders(), 1) << "after change " << i;
    }
    // The heroine stays at index 0 through all the changes.
    EXPECT_EQ(entities.GetEntityAt(0), static_cast<RootEntity *>(entities.GetPlayer()));
    EXPECT_EQ(entities.GetSpecialList(SpecialList::kCheckpoints)->GetCount(), 1);
}

// A world with a camera manager, for the loader's camera steps.
class CameraLevelWorld : public LevelArchiveWorld
{
  public:
    // The base world is built first. mSaved takes the camera manager in place before the body
    // installs mCameras, and the destructor restores it.
    CameraLevelWorld() : mSaved(Global().rCameraManager) { Global().rCameraManager = &mCameras; }
    ~CameraLevelWorld() { Global().rCameraManager = mSaved; }
    CameraManager &Cameras() { return mCameras; }

  private:
    CameraManager mCameras;
    CameraManager *mSaved;
};

void ExpectBoundaries(const Camera &camera, float right, float bottom, const char *what)
{
    const ViewRect bounds = camera.GetBoundaries();
    EXPECT_EQ(bounds.left, 0.0f) << what;
    EXPECT_EQ(bounds.top, 0.0f) << what;
    EXPECT_EQ(bounds.right, right) << what;
    EXPECT_EQ(bounds.bottom, bottom) << what;
}

// A map script may replace the active camera and remove the old one: the loader
// bounds the camera that is active once the script has run.
TEST(MapManagerCamera, TheCameraActiveAfterTheScriptGetsTheLevelBounds)
{
    CameraLevelWorld world;
    world.WriteLevel("Flat", TwoChunks());
    // The script adds a camera Boss, activates it and removes Default. The bounds must therefore
    // go to whichever camera is active after the script.
    world.WriteMapScript("Flat", "CM_AddCamera('Boss', 0, 0, 480, 360)\nCM_SetActiveCamera('Boss')\n"
                                 "CM_RemoveCamera('Default')\n");
    std::string err;
    ASSERT_TRUE(world.Load("Flat", &err)) << err;
    Camera *active = world.Cameras().GetActiveCamera();
    ASSERT_NE(active, nullptr);
    // TwoChunks is 16 x 8 pixels, so the bounds are (0, 0, 16, 8).
    ExpectBoundaries(*active, 16.0f, 8.0f, "the script's camera has the level's size");
}

// A map of another type builds no level: nothing playable comes of it, so the load
// fails with the message of a missing MAPINFO (the caller goes back to the level
// select) and says why; the previous level stays for collision meanwhile.
TEST(MapManagerCamera, AMapOfAnotherTypeFailsToLoadAndKeepsThePreviousLevel)
{
    CameraLevelWorld world;
    world.WriteLevel("Flat", TwoChunks());
    // The same level, but its MAPINFO gives map type 7.
    world.WriteLevel("Odd", TwoChunks(), {{"AMapInfo", LevelArchiveWorld::MapInfo(7, 2, 1, 8, 8)}});
    ASSERT_TRUE(world.Load("Flat"));
    std::string err;
    EXPECT_FALSE(world.Load("Odd", &err));
    EXPECT_THAT(err, HasSubstr("Data/Maps/Odd.tlf: lump AMapInfo gives map type 7; only type 1 builds a level.\n"));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Failed, type was invalid or no MapInfo found.\n"));
    EXPECT_TRUE(world.Map().HasLevel()) << "the previous level stays";
    // The lone solid pixel of Flat still answers, so the previous level's collision is kept.
    EXPECT_TRUE(world.Map().IsBlocked(8, 4));
}

// A level's chunks are often taller than the picture its script bounds the
// camera to. After a death the map loads again without its script: the view
// must still be bounded as the script bounded it, or it sinks below the level
// and shows a black band there.
TEST(MapManagerCamera, AfterADeathTheViewIsWhereAFreshLoadAtTheCheckpointPutsIt)
{
    TestLevelSpec tall;
    tall.columns = 4;
    tall.rows = 2;
    tall.chunkWidth = tall.chunkHeight = 256;
    // 4 x 2 chunks of 256 pixels make a level 1024 x 512. The script bounds the camera to 1024 x
    // 368, shorter than the level.
    tall.withImages = false;
    auto script = [](const char *start)
    {
        return std::string("Camera_SetProperty('Boundaries', 0, 0, 1024, 368)\nMapM_SetPlayerStart(") + start +
               ", 0)\nCheckpoint_Create('Ledge', 600, 100, 64, 96)\n"
               "Checkpoint_SetProperty('Respawn Location', 616, 200)\nDL_PopActiveObject()\n";
    };
    // 200 updates let the camera reach its rest before its view is read.
    auto settle = [](CameraLevelWorld &world)
    {
        for (int32_t tick = 0; tick < 200; tick++)
            world.Cameras().Update();
        return world.Cameras().GetActiveCamera()->GetView();
    };

    ViewRect fresh;
    {
        CameraLevelWorld world;
        world.WriteLevel("Cliffs", tall);
        world.WriteMapScript("Cliffs", script("616, 200"));
        std::string err;
        ASSERT_TRUE(world.Load("Cliffs", &err)) << err;
        fresh = settle(world);
    }
    CameraLevelWorld world;
    world.WriteLevel("Cliffs", tall);
    // This world starts elsewhere, at 48, so the checkpoint position is reached only through the
    // respawn.
    world.WriteMapScript("Cliffs", script("48, 200"));
    ASSERT_TRUE(world.Load("Cliffs"));
    settle(world);
    // She fell into a pit: the view followed her down to the level's last chunk
    // row; her death loads the map again, with her respawn at the checkpoint.
    world.Cameras().GetActiveCamera()->ForcePosition(0, 152);
    PlayerPony &pella = *Global().rEntityManager->GetPlayer();
    pella.SetRespawnPoint(616.0f, 200.0f);
    std::string err;
    // Reloading the same map is a restart, so the script does not run. The test checks that the
    // boundaries are still 368.
    ASSERT_TRUE(world.Load("Cliffs", &err)) << err;
    const ViewRect again = settle(world);
    EXPECT_EQ(world.Cameras().GetActiveCamera()->GetBoundaries().bottom, 368.0f) << "the script's boundaries";
    // After settling, the view's top-left must match the fresh load's.
    EXPECT_EQ(std::make_pair(again.left, again.top), std::make_pair(fresh.left, fresh.top));
    EXPECT_LE(again.bottom, 368.0f) << "nothing below the level's picture";
}

TEST(MapManagerExtras, ShakeOverlayZoomAndWarpZones)
{
    MapManager map;
    // A duration of 0 and a negative strength both start no shake.
    map.Shake(4.0f, 0);
    map.Shake(-1.0f, 10);
    EXPECT_FALSE(map.IsShaking());
    map.Shake(4.0f, 8);
    float dx, dy;
    map.GetShakeOffset(dx, dy);
    // The sine's argument is 62.83185, about 20 pi, times a fraction. It is 1 at the start, giving
    // sin(20 pi) = 0, and 1/8 after seven of the eight ticks.
    EXPECT_NEAR(dx, 0.0f, 1e-3f); // sin(20 pi) at the start
    for (int i = 0; i < 7; i++)
        map.Update();
    EXPECT_TRUE(map.IsShaking());
    map.GetShakeOffset(dx, dy);
    EXPECT_NEAR(dx, std::sin(1.0f / 8.0f * 62.83185f) * 4.0f, 1e-4f);
    // The shake moves only horizontally, so dy stays 0.
    EXPECT_EQ(dy, 0.0f);
    map.Update();
    // The eighth update ends the shake.
    EXPECT_FALSE(map.IsShaking());

    map.SetOverlayColor(0, 0, 0, 0.5f);
    EXPECT_TRUE(map.IsOverlayOn());
    // A negative alpha turns the overlay off.
    map.SetOverlayColor(0, 0, 0, -1.0f);
    EXPECT_FALSE(map.IsOverlayOn());

    map.SetZoom(0.1f);
    // Zoom is clamped: 0.1 rises to 0.4 and 3.0 falls to 2.0.
    EXPECT_EQ(map.GetZoom(), 0.4f);
    map.SetZoom(3.0f);
    EXPECT_EQ(map.GetZoom(), 2.0f);

    map.SetPlayerStart(30, 40, 0);
    // The player start is kept as warp zone 8, with cameraX -1.
    EXPECT_EQ(map.GetWarpZone(8)->x, 30.0f);
    EXPECT_EQ(map.GetWarpZone(8)->cameraX, -1.0f);
    map.SetWarpZone(9, 1, 2);
    // Index 9 is refused, so there is no zone 9.
    EXPECT_EQ(map.GetWarpZone(9), nullptr);
}

TEST(MapScripts, CallsAndTheirMisuse)
{
    LevelArchiveWorld world;
    // The MapM_ calls are registered on this world's Lua state before any script uses them.
    RegisterMapScripts(world.State());
    world.WriteLevel("Flat", TwoChunks());
    world.Load("Flat");
    EXPECT_EQ(world.Eval("MapM_GetWorldClip(8, 4)"), "true");
    EXPECT_EQ(world.Eval("MapM_GetWorldClip(7, 4)"), "false");
    // The five-argument form sets the zone's camera point too. The call for zone 9 is ignored, and
    // a Shake of duration 0.01 starts nothing while 0.5 does.
    world.Run("MapM_SetWarpZone(2, 10, 20, 30, 40)\nMapM_SetWarpZone(9, 1, 1)\nMapM_Shake(3, 0.01)");
    EXPECT_EQ(world.Map().GetWarpZone(2)->cameraY, 40.0f);
    EXPECT_FALSE(world.Map().IsShaking());
    world.Run("MapM_Shake(3, 0.5)");
    EXPECT_TRUE(world.Map().IsShaking());
    // Each malformed call prints its own failure line, and the script goes on, so all six lines
    // appear in call order.
    EXPECT_EQ(
        world.Run("MapM_SetWarpZone(1, 2, 3, 4)\nMapM_SetPlayerStart(1)\nMapM_Shake()\n"
                  "MapM_SetOverlayColor(1, 1)\nMapM_SetIronstridLocation(1)\nx = MapM_GetWorldClip(1)"),
        "MapM_SetWarpZone: Failed, invalid argument list\nMapM_SetPlayerStart: Failed, invalid argument list\n"
        "MapM_Shake: Failed, invalid argument list\nMapM_SetOverlayColor: Failed, invalid argument list\n"
        "MapM_SetIronstridLocation: Failed, invalid argument list\nMapM_GetWorldClip: Failed, invalid argument list\n");
}
