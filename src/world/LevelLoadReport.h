#pragma once
// What a level's spawns get wrong, said once as the level loads and naming it,
// instead of only (or never) when the view reaches the spawn point.
#include <vector>

class SpawnManager;
struct SpawnRecord;

// One line per spawn record whose preset nobody knows, with the likely meaning.
void ReportUnknownPresets(const char *level, const std::vector<SpawnRecord> &records);
// One line per spawn point whose constructor script is not there.
void ReportMissingConstructors(const char *level, const SpawnManager &spawns);
