/*
 * Checks a built level archive together with the game data it relies on, without running the game.
 * A Checker reads the archive's MAPINFO, CLIP, IMAGE and SPAWNDAT lumps. It runs the boot, preset,
 * map and constructor scripts in a ScriptSandbox, which reports problems and the references each
 * script makes. Run fixes the order: boot scripts first so presets and animations are known, then
 * chunks so the solid masks exist, then records and the map script, which queue constructors, and
 * last the constructors, which may queue more. Findings accumulate in one list that CheckLevel
 * returns and FormatFinding prints.
 */
#include "LevelChecker.h"

#include "ScriptSandbox.h"
#include "resources/ArchiveFault.h"
#include "resources/TindleLumpManager.h"
#include "world/DefinedPresets.h"
#include "world/LineartLevel.h"
#include "world/SpawnManager.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace
{
constexpr uint8_t kLineArtType = 1;
// These are the builder's limits: chunk lumps carry three-digit indices, and CLIP sizes are
// 16-bit.
constexpr uint32_t kMaxGridSide = 1000;
constexpr uint32_t kMaxChunkSide = 65535;

struct MapInfo
{
    // Chunk sizes default to 256 and are replaced only when MAPINFO gives both sides as non-zero.
    uint32_t columns = 0, rows = 0, chunkWidth = 256, chunkHeight = 256;
    std::string back, front, clip;
};

struct Record
{
    std::string name;
    int32_t x = 0, y = 0;
};

// One spawn line of the text source, holding the file, its 1-based line number and the first word,
// which is compared with the record's preset name.
struct SourceLine
{
    std::string file;
    int line = 0;
    std::string preset;
};

// Uses the builder's naming, the prefix then column and row as three digits each: "LC" with 0 and
// 7 gives "LC000007".
std::string ChunkLump(const std::string &prefix, uint32_t column, uint32_t row)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%03u%03u", column, row);
    return prefix + digits;
}

// Reads a one-byte length and then that many bytes. A zero length reads nothing, so an empty
// string is not an error.
bool ReadPrefixed(VirtualFile &file, std::string &text)
{
    uint8_t length = 0;
    if (!file.ReadU8(length))
        return false;
    text.assign(length, '\0');
    return length == 0 || file.Read(text.data(), 1, length);
}

// The level's description, or a reason why there is none.
std::optional<MapInfo> ReadMapInfo(TindleLumpManager &archive, std::string &error)
{
    VirtualFile &file = archive.GetFile();
    uint8_t type = 0;
    if (!archive.SeekToLump("AMapInfo", "MAPINFO") || !file.ReadU8(type))
    {
        error = "there is no MAPINFO lump AMapInfo: the game cannot load the level";
        return std::nullopt;
    }
    if (type != kLineArtType)
    {
        error = "the MAPINFO lump gives map type " + std::to_string(type) + "; only type 1 builds a level";
        return std::nullopt;
    }
    MapInfo info;
    uint32_t unused = 0, width = 0, height = 0;
    uint8_t byte = 0;
    std::string text;
    // Any short read, and any grid or chunk size beyond the builder's limits, counts as corrupt.
    // This keeps the chunk vector sized later at no more than 1000 x 1000.
    if (!file.ReadU32(info.columns) || !file.ReadU32(info.rows) || !file.ReadU32(unused) || !file.ReadU32(width) ||
        !file.ReadU32(height) || !file.ReadU32(unused) || !ReadPrefixed(file, info.back) ||
        !ReadPrefixed(file, info.front) || !ReadPrefixed(file, info.clip) || !file.ReadU8(byte) ||
        !ReadPrefixed(file, text) || info.columns > kMaxGridSide || info.rows > kMaxGridSide || width > kMaxChunkSide ||
        height > kMaxChunkSide)
    {
        error = "the MAPINFO lump AMapInfo is corrupt";
        return std::nullopt;
    }
    // A zero width or height keeps the 256 defaults for both sides.
    if (width != 0 && height != 0)
    {
        info.chunkWidth = width;
        info.chunkHeight = height;
    }
    return info;
}

// The full size an IMAGE lump describes; false when there is no such image.
bool ImageSize(TindleLumpManager &archive, const std::string &lump, uint32_t &width, uint32_t &height)
{
    VirtualFile &file = archive.GetFile();
    uint8_t compression = 0;
    // FindLump runs before the seek, so a missing picture, which the builder omits for a clear
    // chunk, just returns false. Only the full size after the compression byte is read, never the
    // pixels.
    return archive.FindLump(lump.c_str()) >= 0 && archive.SeekToLump(lump.c_str(), "IMAGE") &&
           file.ReadU8(compression) && file.ReadU32(width) && file.ReadU32(height);
}

std::vector<Record> ReadRecords(TindleLumpManager &archive, std::vector<CheckFinding> &findings)
{
    VirtualFile &file = archive.GetFile();
    uint32_t count = 0;
    std::vector<Record> records;
    // A missing SPAWNDAT lump gives no records and no finding.
    if (!archive.SeekToLump("BSpawnInfo", "SPAWNDAT") || !file.ReadU32(count))
        return records;
    const int32_t total = static_cast<int32_t>(count);
    for (int32_t i = 0; i < total; i++)
    {
        uint8_t length = 0;
        uint32_t x = 0, y = 0;
        std::string name;
        // A name over 31 bytes or a short read is reported once with its index, and the loop ends
        // there. If record 3 of 10 is bad, 3 records are kept.
        if (!file.ReadU8(length) || length > 31 ||
            !(name.assign(length, '\0'), length == 0 || file.Read(name.data(), 1, length)) || !file.ReadU32(x) ||
            !file.ReadU32(y))
        {
            findings.push_back({"", 0,
                                "spawn record " + std::to_string(i) + " of " + std::to_string(total) +
                                    " is corrupt; the game reads none after it"});
            break;
        }
        // The name is cut at its first NUL byte, so a padded name still compares equal to its
        // preset.
        records.push_back({name.substr(0, name.find('\0')), static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
    return records;
}

// The spawn lines of the level's text source, in record order.
std::vector<SourceLine> ReadSourceLines(const std::string &path)
{
    std::vector<SourceLine> lines;
    std::ifstream in(path);
    // A spawns.txt has one spawn per line with '#' comments. Any other source is a tile map whose
    // spawn lines start with '@', so "@ Bat 40 80" gives preset Bat. Lines without a word are
    // skipped but still counted.
    const bool spawnList = std::filesystem::path(path).filename() == "spawns.txt";
    std::string text;
    for (int number = 1; std::getline(in, text); number++)
    {
        std::string body = text;
        if (spawnList)
            body = body.substr(0, body.find('#'));
        else if (body.empty() || body[0] != '@')
            continue;
        else
            body.erase(0, 1);
        std::istringstream words(body);
        std::string preset;
        if (words >> preset)
            lines.push_back({path, number, preset});
    }
    return lines;
}

// An explicit --source wins. Otherwise each root is tried in turn with three candidates: level
// Cave looks for Levels/Cave.txt, Levels/Arenas/Cave.txt and Levels/Cave/spawns.txt, and the first
// regular file wins. An empty result means there are no source lines.
std::string FindSource(const LevelCheckOptions &options, const std::string &level)
{
    if (!options.source.empty())
        return options.source;
    std::vector<std::string> roots = options.dataRoots;
    if (roots.empty())
        roots.push_back(".");
    for (const std::string &root : roots)
        for (const std::string &candidate : {"Levels/" + level + ".txt", "Levels/Arenas/" + level + ".txt", "Levels/" + level + "/spawns.txt"})
        {
            const std::filesystem::path path = std::filesystem::path(root) / candidate;
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error))
                return path.string();
        }
    return {};
}

std::string UnknownPreset(const std::string &name)
{
    // The suggestion is appended only when NearestName returns a non-empty name.
    const std::string nearest = DefinedPresets::NearestName(name.c_str());
    return "unknown preset \"" + name + "\"" + (nearest.empty() ? "" : " (did you mean \"" + nearest + "\"?)");
}

class Checker
{
  public:
    // mSandbox is built from mTree, so mTree must stay declared before it. mLevel is the archive's
    // file name without directory or extension: "Data/Maps/Cave.tlf" gives "Cave".
    explicit Checker(const LevelCheckOptions &options)
        : mOptions(options), mTree(options.dataRoots), mSandbox(mTree),
          mLevel(std::filesystem::path(options.archive).stem().string())
    {
    }

    std::vector<CheckFinding> Run()
    {
        TindleLumpManager archive;
        std::error_code error;
        // A missing path, or a file that does not open as an archive, ends the check with that
        // single finding, and no script runs.
        if (!std::filesystem::is_regular_file(mOptions.archive, error))
            return {{"", 0, "cannot be read"}};
        archive.Open(mOptions.archive.c_str());
        if (!archive.IsOpen())
            return {{"", 0, "is no sound archive: " + LastArchiveFault()}};

        BootScripts();
        CheckChunks(archive);
        CheckRecords(archive);
        CheckMapScript();
        CheckConstructors();
        return std::move(mFindings);
    }

  private:
    // Moves the sandbox's pending findings into this checker's list. It is called after each run,
    // so findings stay in the order the scripts ran.
    void Take()
    {
        for (CheckFinding &finding : mSandbox.TakeFindings())
            mFindings.push_back(std::move(finding));
    }

    // What the game registers at boot: pictures, animations and the presets of data.
    void BootScripts()
    {
        // Each boot script runs only if some root holds it. mBooted records that Startup.lua ran;
        // without that, the animation check in CheckConstructors is skipped.
        for (const char *script : {"Bootstrap.lua", "Data/Scripts/SetupFuncs.lua", "Data/Scripts/Startup.lua"})
            if (mTree.Find(script))
            {
                mSandbox.Run(script, {}, {}, "boot script");
                mBooted = mBooted || std::string(script) == "Data/Scripts/Startup.lua";
            }
        // Presets are cleared before the preset script runs, so a level checked earlier in the
        // same process leaves none behind.
        DefinedPresets::Clear();
        if (mTree.Find(DefinedPresets::kPresetScript))
            mSandbox.Run(DefinedPresets::kPresetScript, {}, {}, "preset script");
        // References collected by the boot and preset scripts are discarded, so only those from
        // the map script on are followed.
        mSandbox.TakeReferences();
        Take();
    }

    void CheckChunks(TindleLumpManager &archive)
    {
        std::string error;
        std::optional<MapInfo> info = ReadMapInfo(archive, error);
        if (!info)
        {
            mFindings.push_back({"", 0, error});
            return;
        }
        mInfo = *info;
        // Chunks are stored column-major, at index column * rows + row, matching the builder's
        // loop. A slot stays null where no mask was read.
        mChunks.resize(static_cast<size_t>(info->columns) * info->rows);
        VirtualFile &file = archive.GetFile();
        for (uint32_t i = 0; i < info->columns; i++)
            for (uint32_t j = 0; j < info->rows; j++)
            {
                const std::string clip = ChunkLump(info->clip, i, j);
                uint8_t unused = 0;
                uint16_t maskWidth = 0, maskHeight = 0;
                uint32_t bytes = 0;
                auto chunk = std::make_unique<LineartChunk>();
                // The mask counts only when the CLIP lump exists, its header reads, its byte count
                // fits in the rest of the file, and BuildMask accepts it.
                const bool hasMask = archive.FindLump(clip.c_str()) >= 0 && archive.SeekToLump(clip.c_str(), "CLIP") &&
                                     file.ReadU8(unused) && file.ReadU16(maskWidth) && file.ReadU16(maskHeight) &&
                                     file.ReadU32(bytes) && bytes <= file.GetRemaining() &&
                                     LineartLevel::BuildMask(*chunk, maskWidth, maskHeight,
                                                             file.GetBytes().data() + file.GetPosition(), bytes);
                for (const std::string &prefix : {info->back, info->front})
                {
                    const std::string picture = ChunkLump(prefix, i, j);
                    uint32_t width = 0, height = 0;
                    if (!ImageSize(archive, picture, width, height))
                        continue;
                    // A picture without a mask is reported, and so is one whose full size differs
                    // from its mask's, with both sizes given. A chunk with no pictures is not
                    // checked here.
                    if (!hasMask)
                        mFindings.push_back({"", 0,
                                             "chunk picture " + picture + " has no readable mask " + clip +
                                                 ": the heroine falls through that chunk"});
                    else if (width != maskWidth || height != maskHeight)
                        mFindings.push_back({"", 0,
                                             "chunk picture " + picture + " is " + std::to_string(width) + " x " +
                                                 std::to_string(height) + " pixels but its mask " + clip + " is " +
                                                 std::to_string(maskWidth) + " x " + std::to_string(maskHeight)});
                }
                if (hasMask)
                    mChunks[static_cast<size_t>(i) * info->rows + j] = std::move(chunk);
            }
        // This is set only once MAPINFO was read, so CheckRecords skips the bounds and solid
        // checks for a level without it.
        mHasLevel = true;
    }

    bool IsSolid(int32_t x, int32_t y) const
    {
        // Callers pass only points inside the level. With 256-pixel chunks, (300, 10) is column 1,
        // row 0, slot 1 * rows, at pixel (44, 10) of that mask. A slot without a mask is never
        // solid.
        const uint32_t column = static_cast<uint32_t>(x) / mInfo.chunkWidth;
        const uint32_t row = static_cast<uint32_t>(y) / mInfo.chunkHeight;
        const LineartChunk *chunk = mChunks[static_cast<size_t>(column) * mInfo.rows + row].get();
        return chunk && chunk->IsMaskSolid(static_cast<uint32_t>(x) % mInfo.chunkWidth,
                                           static_cast<uint32_t>(y) % mInfo.chunkHeight);
    }

    void CheckRecords(TindleLumpManager &archive)
    {
        const std::vector<Record> records = ReadRecords(archive, mFindings);
        const std::string source = FindSource(mOptions, mLevel);
        std::vector<SourceLine> lines = source.empty() ? std::vector<SourceLine>{} : ReadSourceLines(source);
        // A source that no longer matches the archive would point at the wrong lines.
        bool matches = lines.size() == records.size();
        for (size_t i = 0; matches && i < records.size(); i++)
            matches = lines[i].preset == records[i].name;
        // The level size is the full grid in 64-bit, so the product cannot wrap: 4 columns of 256
        // give 1024, even if the pictures were narrower.
        const int64_t width = static_cast<int64_t>(mInfo.columns) * mInfo.chunkWidth;
        const int64_t height = static_cast<int64_t>(mInfo.rows) * mInfo.chunkHeight;
        for (size_t i = 0; i < records.size(); i++)
        {
            const Record &record = records[i];
            const ScriptLocation where = matches ? ScriptLocation{lines[i].file, lines[i].line} : ScriptLocation{};
            const std::string what = "spawn record " + std::to_string(i) + " (" + record.name + " at " +
                                     std::to_string(record.x) + ", " + std::to_string(record.y) + "): ";
            const EnemyPreset *preset = SpawnManager::FindPreset(record.name.c_str());
            if (!preset)
            {
                mFindings.push_back({where.file, where.line, what + UnknownPreset(record.name)});
                continue;
            }
            // A known preset's constructor is queued even without MAPINFO, since the script checks
            // do not need the level.
            mConstructors.push_back({"constructor", preset->constructorScript, where});
            if (!mHasLevel)
                continue;
            // Bounds are tested before IsSolid, so a negative or far coordinate never indexes the
            // chunk list.
            if (record.x < 0 || record.y < 0 || record.x >= width || record.y >= height)
                mFindings.push_back({where.file, where.line,
                                     what + "lies outside the level, which is " + std::to_string(width) + " x " +
                                         std::to_string(height) + " pixels"});
            else if (IsSolid(record.x, record.y))
                mFindings.push_back(
                    {where.file, where.line, what + "lies in solid ground: the enemy's top left corner goes there"});
        }
        // The mismatch is reported once, against the source file, and only when it had lines. An
        // absent source, or one without spawn lines, reports nothing.
        if (!matches && !lines.empty())
            mFindings.push_back({source, 0,
                                 "its " + std::to_string(lines.size()) + " spawn lines do not match the archive's " +
                                     std::to_string(records.size()) + " records: rebuild the level"});
    }

    void CheckMapScript()
    {
        // The single-file script is preferred. The folder's 0Init.lua is used only when no root
        // holds the single file, and a level with neither is skipped.
        const std::string single = "Data/Scripts/Maps/" + mLevel + ".lua";
        const std::string folder = "Data/Scripts/Maps/" + mLevel + "/0Init.lua";
        const std::string script = mTree.Find(single) ? single : folder;
        if (!mTree.Find(script))
            return;
        mSandbox.Run(script, {"-2.000000"}, {}, "map script");
        Take();
        for (ScriptReference &reference : mSandbox.TakeReferences())
        {
            // Constructors named directly are queued as they are. A preset name from
            // SpawnManager_AddSpawnAuto becomes its preset's constructor, or is reported with the
            // nearest known name. Other reference kinds from the map script are dropped.
            if (reference.kind == "constructor")
                mConstructors.push_back(std::move(reference));
            else if (reference.kind == "preset")
            {
                if (const EnemyPreset *preset = SpawnManager::FindPreset(reference.value.c_str()))
                    mConstructors.push_back({"constructor", preset->constructorScript, reference.where});
                else
                    mFindings.push_back({reference.where.file, reference.where.line,
                                         "SpawnManager_AddSpawnAuto names an " + UnknownPreset(reference.value)});
            }
        }
    }

    // Each constructor is run once; what it names is checked once per place.
    void CheckConstructors()
    {
        // ran maps each constructor path to whether it ran or at least exists, said keeps each
        // place and value pair once, and compiled remembers the scripts already compiled.
        std::map<std::string, bool> ran;
        std::set<std::pair<std::string, std::string>> said;
        std::map<std::string, bool> compiled;
        const std::map<std::string, std::string> scriptKinds = {{"PathToLogicScript", "logic script"},
                                                                {"PathToDestructionScript", "destruction script"},
                                                                {"PathToHitReactionScript", "hit-reaction script"}};
        // The loop is indexed because constructors found below are appended to mConstructors
        // during it. The element is copied because that append may move it.
        for (size_t next = 0; next < mConstructors.size(); next++)
        {
            const ScriptReference constructor = mConstructors[next];
            if (auto found = ran.find(constructor.value); found != ran.end())
            {
                // A constructor already run is not run again. If it neither ran nor exists on
                // disk, each later reference gets its own "does not exist" finding, so every spawn
                // naming it is listed.
                if (!found->second && mTree.Find(constructor.value) == std::nullopt)
                    mFindings.push_back({constructor.where.file, constructor.where.line,
                                         "the constructor script " + constructor.value + " does not exist"});
                continue;
            }
            ran[constructor.value] = mSandbox.Run(constructor.value, {}, constructor.where, "constructor script") ||
                                     mTree.Find(constructor.value).has_value();
            Take();
            for (ScriptReference &reference : mSandbox.TakeReferences())
            {
                const std::string place = reference.where.file + ":" + std::to_string(reference.where.line);
                // The place is "file:line", so a script named from two lines is checked at both,
                // but one named twice from the same line is checked only once.
                if (!said.insert({place, reference.value}).second)
                    continue;
                if (reference.kind == "constructor")
                    mConstructors.push_back(std::move(reference));
                else if (auto kind = scriptKinds.find(reference.kind); kind != scriptKinds.end())
                {
                    // A script is compiled again while it is missing from every root, so each
                    // place naming a missing script is reported. One that exists is compiled once.
                    if (!compiled.count(reference.value) || !mTree.Find(reference.value))
                        compiled[reference.value] = mSandbox.Compile(reference.value, reference.where, kind->second);
                }
                else if (reference.kind == "animation" && mBooted && !mSandbox.Animations().count(reference.value))
                    mFindings.push_back({reference.where.file, reference.where.line,
                                         "the animation " + reference.value + " is registered by no boot script"});
            }
            // Take runs again to collect the findings from the Compile calls above.
            Take();
        }
    }

    const LevelCheckOptions &mOptions;
    DataTree mTree;
    ScriptSandbox mSandbox;
    std::string mLevel;
    std::vector<CheckFinding> mFindings;
    std::vector<ScriptReference> mConstructors;
    MapInfo mInfo;
    bool mHasLevel = false, mBooted = false;
    std::vector<std::unique_ptr<LineartChunk>> mChunks;
};
} // namespace

std::vector<CheckFinding> CheckLevel(const LevelCheckOptions &options)
{
    // The Checker is a temporary built and run in one expression, so the options reference it
    // holds never outlives this call.
    return Checker(options).Run();
}

std::string FormatFinding(const CheckFinding &finding, const std::string &archive)
{
    // There are three forms: "LEVEL.tlf: message" without a file, "FILE: message" for a line of 0
    // or below, and "FILE:LINE: message" otherwise.
    if (finding.file.empty())
        return archive + ": " + finding.message;
    if (finding.line <= 0)
        return finding.file + ": " + finding.message;
    return finding.file + ":" + std::to_string(finding.line) + ": " + finding.message;
}
