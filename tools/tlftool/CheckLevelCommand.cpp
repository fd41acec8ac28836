/*
 * Runs the check-level subcommand. It parses the arguments, then builds a LevelCheckOptions for
 * each level archive named, using the shared --data and --source values, and hands it to
 * CheckLevel. Each finding that comes back is printed through FormatFinding to standard error. A
 * level with no findings is announced as clean on standard output. The exit status sums up all
 * levels, so one build sees every problem before it fails.
 */
#include "LevelChecker.h"
#include "ToolArguments.h"
#include "ToolCommands.h"

#include <cstdio>

namespace
{
constexpr const char *kHelp = R"(usage: tlftool check-level LEVEL.tlf... [--data DIR]... [--source FILE]

Finds what would go wrong with a level in the game, before play:
  - spawn records that name no preset (with the nearest known name), or lie
    outside the level or in solid ground (the mask at the record's point, where
    the enemy's top left corner goes);
  - constructor scripts of the spawns (records, SpawnManager_AddSpawnAuto,
    hand-made spawn points, Enemy_Create in the map script) that are missing
    or do not compile, and the logic, destruction and hit-reaction scripts and
    animations they name that are missing, do not compile or are registered by
    no boot script;
  - pictures and animation frames the boot scripts register that do not exist;
  - chunk pictures whose mask is missing or of another size;
  - map scripts that do not compile.
Scripts run in a sandbox with every engine call stubbed; nothing of the game runs.

  --data DIR     a directory laid out like the game directory (Bootstrap.lua,
                 Data/...); give several to search them in order, e.g. the
                 checked-in data/ first and the build's game directory after it.
                 Default: the current directory.
  --source FILE  the level's text source (a tile map's "@ Preset x y" lines or a
                 spawns.txt), so that spawn records are named by their line.
                 Default: Levels/NAME.txt, Levels/Arenas/NAME.txt or Levels/NAME/spawns.txt under a DIR.

Each problem is one line on standard error: "FILE:LINE: message" where a source
line is known, else "LEVEL.tlf: message". Several levels are checked one after
the other (--source then applies to each). Exits 1 when there is any problem;
each level without one is reported as "LEVEL.tlf: clean".
)";
}

int RunCheckLevelCommand(int argc, char **argv)
{
    // No flags are declared here. --data and --source take a value, and the values of --data are
    // read back in order by Values.
    ToolArguments args({}, {"--data", "--source"});
    if (!args.Parse(argc, argv))
        return UsageError("check-level", args.GetError().c_str());
    // Help is honoured only once parsing has succeeded, and it wins over a missing archive
    // argument.
    if (args.Has("--help") || args.Has("-h"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.Positional().empty())
        return UsageError("check-level", "give a level archive");
    // Every level is checked, so that one build shows every problem at once.
    bool clean = true;
    for (const std::string &archive : args.Positional())
    {
        // Options are rebuilt for each archive so that only the archive differs. Every level gets
        // the same data roots and the same --source, where empty means search the roots.
        LevelCheckOptions options;
        options.archive = archive;
        options.dataRoots = args.Values("--data");
        options.source = args.Value("--source", "");
        const std::vector<CheckFinding> findings = CheckLevel(options);
        for (const CheckFinding &finding : findings)
            std::fprintf(stderr, "%s\n", FormatFinding(finding, options.archive).c_str());
        if (findings.empty())
            std::printf("%s: clean\n", options.archive.c_str());
        // One level with findings makes the whole run exit 1. For example, with three levels where
        // the second fails, the third is still checked and printed, and the result is 1.
        clean = clean && findings.empty();
    }
    std::fflush(stdout);
    return clean ? 0 : 1;
}
