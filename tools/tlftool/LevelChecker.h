#pragma once
// The level checker: what would go wrong with a level archive in the game, found
// before play - spawn records that name no preset or lie outside the level or in
// rock, constructor, logic, destruction and hit-reaction scripts that are missing
// or do not compile, animations and pictures the scripts use that nobody
// registers, chunk pictures whose mask differs in size, map scripts that do not
// compile. Scripts are run in a sandbox (ScriptSandbox.h), never in the engine.
#include "DataTree.h"

#include <string>
#include <vector>

struct LevelCheckOptions
{
    std::string archive;
    std::vector<std::string> dataRoots; // searched in order; none means "."
    // The level's text source, whose spawn lines become the archive's records in
    // order; empty: Levels/NAME.txt or Levels/NAME/spawns.txt under a data root.
    std::string source;
};

std::vector<CheckFinding> CheckLevel(const LevelCheckOptions &options);
// "FILE:LINE: message", "FILE: message" or "ARCHIVE: message".
std::string FormatFinding(const CheckFinding &finding, const std::string &archive);
