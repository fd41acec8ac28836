/*
 * Keeps one table, living for the whole process, of enemy presets defined by data beside
 * SpawnManager's built-in ones. Define checks a name, script path and box, then adds a new entry
 * or rewrites the entry already holding that name. Find and All hand out pointers to each entry's
 * EnemyPreset view, whose text pointers point into that entry's own strings. Clear empties the
 * table and so invalidates every pointer handed out. NearestName offers the closest built-in or
 * defined name for a misspelling, and RunPresetScript executes kPresetScript when it is there.
 */
#include "world/DefinedPresets.h"

#include "core/GlobalState.h"
#include "scripting/LuaManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>

namespace
{
// view's name and script pointers are c_str() of this entry's own strings, so Define rebuilds view
// after every assignment to them.
struct DefinedPreset
{
    std::string name, script;
    EnemyPreset view{};
};

// A deque keeps every preset where it is while more are added: spawn code holds
// the pointers FindPreset hands out.
std::deque<DefinedPreset> &Table()
{
    static std::deque<DefinedPreset> table;
    return table;
}

bool IsBuiltIn(const char *name)
{
    for (const EnemyPreset &preset : SpawnManager::Presets())
        if (std::strcmp(preset.presetName, name) == 0)
            return true;
    return false;
}

// Edits between two names, a change of case alone costing nothing: "flamingo"
// is plainly "Flamingo".
size_t Distance(const std::string &a, const std::string &b)
{
    // Two rolling rows of the edit-distance table. For example, "Flamngo" against "Flamingo" costs
    // 1 (one insertion), and "FLAMINGO" against "Flamingo" costs 0.
    std::vector<size_t> row(b.size() + 1), next(b.size() + 1);
    for (size_t j = 0; j <= b.size(); j++)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); i++)
    {
        next[0] = i;
        for (size_t j = 1; j <= b.size(); j++)
        {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (same ? 0 : 1)});
        }
        std::swap(row, next);
    }
    return row[b.size()];
}

// NaN and infinities fail isfinite, so only finite sides from 1 to kMaxBoxSide pass.
bool GoodSide(float side)
{
    return std::isfinite(side) && side >= 1.0f && side <= DefinedPresets::kMaxBoxSide;
}
} // namespace

namespace DefinedPresets
{
bool Define(const char *name, const char *constructorScript, float width, float height, std::string &error)
{
    if (!name || !*name || std::strlen(name) > kMaxNameLength)
    {
        error = "a preset name has 1 to 31 characters";
        return false;
    }
    if (IsBuiltIn(name))
    {
        error = std::string(name) + " is one of the built-in presets and cannot be redefined";
        return false;
    }
    if (!constructorScript || !*constructorScript || std::strlen(constructorScript) > kMaxScriptLength)
    {
        error = "preset " + std::string(name) + " needs a constructor script path of 1 to 255 characters";
        return false;
    }
    if (!GoodSide(width) || !GoodSide(height))
    {
        error = "preset " + std::string(name) + " needs a box of 1 to 4096 pixels each way";
        return false;
    }
    // Redefining a name rewrites its entry in place, which keeps All's order of first definition.
    // The count limit below therefore applies only to new names.
    DefinedPreset *entry = nullptr;
    for (DefinedPreset &preset : Table())
        if (preset.name == name)
            entry = &preset;
    if (!entry)
    {
        if (static_cast<int32_t>(Table().size()) >= kMaxCount)
        {
            error = "no room for preset " + std::string(name) + ": 1024 are defined already";
            return false;
        }
        entry = &Table().emplace_back();
        entry->name = name;
    }
    entry->script = constructorScript;
    // Built after script is assigned, because the assignment may move the string's characters.
    entry->view = {entry->name.c_str(), entry->script.c_str(), width, height};
    return true;
}

const EnemyPreset *Find(const char *name)
{
    if (!name)
        return nullptr;
    for (const DefinedPreset &preset : Table())
        if (preset.name == name)
            return &preset.view;
    return nullptr;
}

std::vector<const EnemyPreset *> All()
{
    std::vector<const EnemyPreset *> all;
    for (const DefinedPreset &preset : Table())
        all.push_back(&preset.view);
    return all;
}

// Every pointer from Find or All dangles after this.
void Clear()
{
    Table().clear();
}

std::string NearestName(const char *name)
{
    if (!name)
        return {};
    std::vector<const char *> names;
    for (const EnemyPreset &preset : SpawnManager::Presets())
        names.push_back(preset.presetName);
    for (const DefinedPreset &preset : Table())
        names.push_back(preset.name.c_str());
    const std::string wanted = name;
    // A third of the name may be wrong, and at least two letters of a short one.
    const size_t allowed = std::max<size_t>(2, wanted.size() / 3);
    std::string best;
    size_t bestDistance = allowed + 1;
    for (const char *known : names)
        if (const size_t distance = Distance(wanted, known); distance < bestDistance)
        {
            best = known;
            bestDistance = distance;
        }
    return best;
}

void RunPresetScript()
{
    LuaManager *lua = Global().rLuaManager;
    std::error_code error;
    // Outside tarball mode a missing file skips the run silently; in tarball mode the script is
    // always attempted.
    if (!lua || (!lua->IsTarballMode() && !std::filesystem::is_regular_file(kPresetScript, error)))
        return;
    lua->SetArgumentCount(0);
    // Silent on success: the boot trace stays as it was without the script.
    lua->ExecuteFile(kPresetScript);
}
} // namespace DefinedPresets
