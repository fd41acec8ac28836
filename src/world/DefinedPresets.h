#pragma once
// Enemy presets that content defines beside the built-in table, by name, with a
// constructor script and a spawn box - usually from Data/Scripts/Enemies/Presets.lua
// at boot - so that a level's spawn lines can name enemy kinds made from data alone.
// They live as long as the spawn manager: a new one starts with none.
#include "world/SpawnManager.h"

#include <string>
#include <vector>

namespace DefinedPresets
{
inline constexpr size_t kMaxNameLength = 31;    // a spawn record holds no longer name
inline constexpr size_t kMaxScriptLength = 255; // as the built-in table's paths
inline constexpr int32_t kMaxCount = 1024;
inline constexpr float kMaxBoxSide = 4096.0f;

// Adds the preset, or replaces one that data defined before (a reloaded Presets.lua
// keeps working). False with the reason in error for a built-in name, an empty or
// too long name or path, a box side outside 1..4096 pixels or a full table.
bool Define(const char *name, const char *constructorScript, float width, float height, std::string &error);
const EnemyPreset *Find(const char *name);
// In the order of their first definition.
std::vector<const EnemyPreset *> All();
void Clear();

// The known preset (built-in or defined) nearest to a misspelt name, or empty when
// none is near enough to be a likely meaning.
std::string NearestName(const char *name);

// The script that defines them at boot, run when it exists (after the built-in
// presets, so it can never shadow one).
inline constexpr const char *kPresetScript = "Data/Scripts/Enemies/Presets.lua";
void RunPresetScript();
} // namespace DefinedPresets
