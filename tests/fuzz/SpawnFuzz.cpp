// Fuzz target: any bytes as the body of a level's spawn list (the SPAWNDAT lump
// after its tag), read as a map load reads it and turned into spawn points. The
// records come from the archive and are untrusted: beyond the sanitizers'
// checks, it traps when a read record has no terminator inside its name, when
// more points come out than records went in, or when a point is made from a
// name that is no preset.
#include "core/DebugLog.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"
#include "world/MapManager.h"
#include "world/SpawnManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int32_t logDepth = DebugGetStackDepth();
    std::vector<uint8_t> body;
    AppendTag(body, "SPAWNDAT");
    body.insert(body.end(), data, data + size);
    TlfWriter writer;
    writer.AddLump("BSpawnInfo", std::move(body));
    TindleLumpManager archive;
    archive.OpenFromMemory("Data/Maps/Fuzz.tlf", writer.Build());
    Require(archive.IsOpen());

    const std::vector<SpawnRecord> records = MapManager::ReadSpawnLump(archive);
    for (const SpawnRecord &record : records)
        Require(std::memchr(record.name, '\0', sizeof record.name) != nullptr);

    SpawnManager spawns;
    spawns.LoadSpawnRecords(static_cast<int32_t>(records.size()), records.data());
    Require(spawns.GetSpawnPointCount() <= static_cast<int32_t>(records.size()));
    for (int32_t i = 0; i < spawns.GetSpawnPointCount(); i++)
    {
        const EnemySpawnTrigger *point = spawns.GetSpawnPointAt(i);
        const char *script = point->GetText("PathToConstructorScript");
        Require(script != nullptr);
        bool known = false;
        for (const EnemyPreset &preset : SpawnManager::Presets())
            known = known || std::strcmp(preset.constructorScript, script) == 0;
        Require(known);
    }
    Require(DebugGetStackDepth() == logDepth);
    return 0;
}
