// Changing maps again and again, as a game that goes from level to level does:
// two small levels whose scripts each make two zone triggers, a proxy trigger and
// a ladder, loaded in turn. The "after" argument is how many changes ran before
// the timed ones: the time per change, the entities alive and the resident
// memory must not grow with it.
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "entities/EntityManager.h"
#include "platform/ControlManager.h"
#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptFamilies.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// A 4 x 2 level of 64-pixel chunks, each chunk with a B image lump and a C collision lump.
std::vector<uint8_t> SmallLevel()
{
    TlfWriter writer;
    std::vector<uint8_t> info;
    AppendTag(info, "MAPINFO");
    info.push_back(1);
    for (uint32_t value : {4u, 2u, 0u, 64u, 64u, 0u})
        AppendU32(info, value);
    for (char prefix : {'B', 'F', 'C'})
        info.insert(info.end(), {1, static_cast<uint8_t>(prefix)});
    info.insert(info.end(), {0, 0});
    writer.AddLump("AMapInfo", info);
    ImageData image;
    image.compression = 1;
    image.fullWidth = image.fullHeight = image.textureWidth = image.textureHeight = 64;
    // 64 x 64 pixels at four bytes each, 16384 bytes.
    image.pixels.assign(64 * 64 * 4, 0x80);
    std::vector<uint8_t> clip;
    AppendTag(clip, "CLIP");
    clip.push_back(0);
    AppendU16(clip, 64);
    AppendU16(clip, 64);
    // 64 bits a row is 8 bytes, so the mask is 8 x 64 = 512 bytes, every one 0x0F.
    AppendU32(clip, 8 * 64);
    clip.resize(clip.size() + 8 * 64, 0x0F);
    char name[16];
    for (uint32_t i = 0; i < 4; i++)
        for (uint32_t j = 0; j < 2; j++)
        {
            std::snprintf(name, sizeof name, "B%03u%03u", i, j);
            writer.AddLump(name, EncodeImageLump(image));
            std::snprintf(name, sizeof name, "C%03u%03u", i, j);
            writer.AddLump(name, clip);
        }
    return writer.Build();
}

// Reads the resident page count, the second number in /proc/self/statm, and scales it by the page
// size in kilobytes; with 4096-byte pages each page counts 4. Gives 0 if the file cannot be opened
// or parsed.
long ResidentKilobytes()
{
    long pages = 0, resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The managers a map load touches, in a scratch game directory, with standard
// error sent nowhere while it exists: every load writes its trace.
class MapChangeWorld
{
  public:
    MapChangeWorld()
        : mPrevious(std::filesystem::current_path()),
          mDirectory(std::filesystem::temp_directory_path() / ("zx-mapchange-" + std::to_string(getpid())))
    {
        // The directory name carries the process id, so two runs at once do not share files.
        std::filesystem::create_directories(mDirectory / "Data/Maps");
        std::filesystem::create_directories(mDirectory / "Data/Scripts/Maps");
        // Changing into it makes the relative Data/ paths below, and those the map loads use,
        // resolve inside it.
        std::filesystem::current_path(mDirectory);
        const std::vector<uint8_t> level = SmallLevel();
        // The same script serves both maps: two zone triggers with one 16 x 16 hitbox each, a
        // proxy trigger and a ladder, made again on every load.
        const char *script = "for i = 1, 2 do\n"
                             "  ZTrigger_Create('Door' .. i)\n"
                             "  ZTrigger_SetProperty('HitboxesTotal', 1)\n"
                             "  ZTrigger_SetProperty('Hitbox', 0, 0, 0, 16, 16)\n"
                             "  ZTrigger_SetProperty('CallData', 'Data/Scripts/Maps/Nothing.lua')\n"
                             "  DL_PopActiveObject()\n"
                             "end\n"
                             "PTrigger_Create('Probe')\nDL_PopActiveObject()\n"
                             "Ladder_Create('Rungs', 0, 0, 8, 64)\n";
        // East and West get identical bytes and scripts, so alternating between them really
        // changes maps while each load does the same work.
        for (const char *map : {"East", "West"})
        {
            std::ofstream(std::string("Data/Maps/") + map + ".tlf", std::ios::binary)
                .write(reinterpret_cast<const char *>(level.data()), static_cast<std::streamsize>(level.size()));
            std::ofstream(std::string("Data/Scripts/Maps/") + map + ".lua") << script;
        }
        // A copy of descriptor 2 is kept for the destructor, and stderr is flushed first so
        // anything already buffered reaches the real stream, not /dev/null.
        mStderr = dup(2);
        std::fflush(stderr);
        if (!std::freopen("/dev/null", "w", stderr))
            std::perror("bench: /dev/null");

        GlobalState &g = Global();
        g.rOptionsManager = new OptionsManager();
        g.rDataLibrary = new DataLibrary();
        g.rControlManager = new ControlManager();
        g.rLuaManager = new LuaManager();
        // Needs the Lua manager just made, and runs before any map script can call ZTrigger_Create
        // and the rest.
        RegisterAllScriptFamilies(g.rLuaManager->GetState());
        g.rLumpManager = new TindleLumpManager();
        g.rCameraManager = new CameraManager();
        g.rEntityManager = new EntityManager();
        g.rMapManager = new MapManager();
    }

    // Deletes the managers in the reverse of the constructor's order, then restores standard error
    // and leaves the directory before removing it.
    ~MapChangeWorld()
    {
        GlobalState &g = Global();
        delete g.rMapManager;
        delete g.rEntityManager;
        delete g.rCameraManager;
        delete g.rLumpManager;
        delete g.rLuaManager;
        delete g.rControlManager;
        delete g.rDataLibrary;
        delete g.rOptionsManager;
        ResetGlobalState();
        std::fflush(stderr);
        // Points descriptor 2 back at the saved copy; the copy is then closed so it does not stay
        // open.
        dup2(mStderr, 2);
        close(mStderr);
        std::filesystem::current_path(mPrevious);
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing out of a destructor.
        std::filesystem::remove_all(mDirectory, ignored);
    }

    // The count starts at 0, so the first change loads West and later ones alternate East, West.
    void Change() { Global().rMapManager->LoadMapFile(mChanges++ % 2 ? "East" : "West"); }

  private:
    std::filesystem::path mPrevious, mDirectory;
    int mStderr = -1;
    int64_t mChanges = 0;
};

void MapChange(benchmark::State &state)
{
    MapChangeWorld world;
    // The warm-up changes run before the timed loop and are not measured; both arguments are even,
    // so the timed changes also begin on West.
    for (int64_t i = 0; i < state.range(0); i++)
        world.Change();
    // Taken after the warm-up, so rss_growth_kb covers only the timed changes.
    const long residentBefore = ResidentKilobytes();
    for (auto _ : state)
        world.Change();
    // Read after the last change, so it counts what the final map load left alive.
    state.counters["entities"] = Global().rEntityManager->GetEntityCount();
    state.counters["rss_kb"] = static_cast<double>(ResidentKilobytes());
    state.counters["rss_growth_kb"] = static_cast<double>(ResidentKilobytes() - residentBefore);
}
// Iterations(500) fixes the number of timed changes, so the two runs differ only in how many
// changes came before.
BENCHMARK(MapChange)->Arg(0)->Arg(2000)->Iterations(500)->Unit(benchmark::kMillisecond);
} // namespace
