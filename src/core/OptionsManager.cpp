/*
 * Keeps named, typed settings in a NamedList that owns their OptionEntry records. Each entry
 * points at a cell kept elsewhere: the mBuiltins array for built-ins, a heap cell in mScriptCells
 * for owned options, or a cell given by the caller. Typed getters and setters find the first entry
 * of a name and check its type. A missing name or a wrong type sets a lasting error flag; getters
 * then return -700, or false for booleans, and setters change nothing. ApplyConfiguration can then
 * turn on a set of debug categories together.
 */
#include "core/OptionsManager.h"

#include <cstdio>

namespace
{
struct BuiltinOption
{
    const char *name;
    OptionType type;
    int32_t defaultValue; // booleans as 0/1
};

// Defined in this order; users override them in "Configuration.lua".
constexpr BuiltinOption kBuiltins[] = {
    {"Fullscreen", OptionType::Bool, 0},
    {"MemoryMode", OptionType::Bool, 0},
    {"BlockDepthBuffer", OptionType::Bool, 0},
    {"BlockStencilBuffer", OptionType::Bool, 0},
    {"OnlyLoadCrucialCharacters", OptionType::Bool, 0},
    {"StartWinX", OptionType::Int, 0},
    {"StartWinY", OptionType::Int, 0},
    {"WinSizeX", OptionType::Int, 800},
    {"WinSizeY", OptionType::Int, 600},
    {"UseNoFBOsOnEntities", OptionType::Bool, 0},
    {"ForceImmediateUpload", OptionType::Bool, 0},
    {"ForcePowerOfTwo", OptionType::Bool, 0},
    {"MusicVolume", OptionType::Int, 75},
    {"SoundVolume", OptionType::Int, 100},
    {"UseAntiAliasing", OptionType::Bool, 0},
    {"DisableLighting", OptionType::Bool, 0},
    {"BlockExtraneousSprites", OptionType::Bool, 0},
    {"ForceLinearFilter", OptionType::Bool, 0},
    {"LimitNPCDepths", OptionType::Bool, 0},
    {"NoAudioSuppression", OptionType::Bool, 0},
    {"ForceDirectAspectRatios", OptionType::Bool, 0},
    {"ShowLuaStartupDebug", OptionType::Bool, 0},
    {"ShowStdStartupDebug", OptionType::Bool, 0},
    {"ShowOrbitDebug", OptionType::Bool, 0},
    {"ShowManagerDebug", OptionType::Bool, 0},
    {"ShowClassDebug", OptionType::Bool, 0},
    {"ShowLoadDebug", OptionType::Bool, 0},
    {"ShowSaveDebug", OptionType::Bool, 0},
    {"ShowLuaFormulaDebug", OptionType::Bool, 0},
    {"ForceAllDebug", OptionType::Bool, 0},
};

// "ShowLoadDebug" is deliberately not switched on by "ForceAllDebug".
constexpr const char *kForcedByAllDebug[] = {
    "ShowLuaStartupDebug", "ShowStdStartupDebug", "ShowOrbitDebug", "ShowManagerDebug",
    "ShowClassDebug",      "ShowSaveDebug",       "ShowLuaFormulaDebug",
};

void DeleteEntry(void *entry)
{
    delete static_cast<OptionEntry *>(entry);
}
} // namespace

// The constructor fills one cell of the 32-element mBuiltins per table row, so the table may not
// grow past 32 rows.
static_assert(sizeof(kBuiltins) / sizeof(kBuiltins[0]) <= 32, "room for every built-in option");

OptionsManager::OptionsManager()
{
    int32_t index = 0;
    for (const BuiltinOption &option : kBuiltins)
    {
        // Cells are filled in table order, so row k of kBuiltins uses mBuiltins[k]; no row is
        // Float, so each cell is set through b or i.
        OptionCell &cell = mBuiltins[index++];
        if (option.type == OptionType::Bool)
            cell.b = option.defaultValue != 0;
        else
            cell.i = option.defaultValue;
        DefineOption(option.name, &cell, option.type);
    }
}

void OptionsManager::DefineOption(const char *name, OptionCell *cell, OptionType type)
{
    if (!name || !cell || type == OptionType::None)
        return;
    // Names starting "X|" are stored as just "X". The list deletes the entry record through
    // DeleteEntry on removal, but never the cell it points at.
    mOptions.AddTailWithDeleter(name[0] == 'X' && name[1] == '|' ? "X" : name, new OptionEntry{cell, type}, DeleteEntry);
}

void OptionsManager::DefineOwnedOption(const char *name, OptionType type, OptionCell value)
{
    if (!name || type == OptionType::None)
        return;
    // Each cell sits on the heap under a unique_ptr, so its address stays fixed as the vector
    // grows, keeping the entry's pointer valid; a duplicate name still gets a cell, but lookups
    // find the earlier entry.
    mScriptCells.push_back(std::make_unique<OptionCell>(value));
    DefineOption(name, mScriptCells.back().get(), type);
}

const OptionEntry *OptionsManager::Find(const char *name)
{
    auto *entry = static_cast<const OptionEntry *>(mOptions.GetDataByName(name));
    // The flag is set here and nowhere cleared, so HadError reports any failure since
    // construction.
    if (!entry)
        mError = true;
    return entry;
}

OptionCell *OptionsManager::Lookup(const char *name, OptionType type)
{
    const OptionEntry *entry = Find(name);
    // Find has already flagged a missing name; a type mismatch is flagged here, e.g.
    // GetOptionInt("Fullscreen") returns -700 because that option is Bool.
    if (!entry || entry->type != type)
    {
        mError = true;
        return nullptr;
    }
    return entry->cell;
}

bool OptionsManager::GetOptionBool(const char *name)
{
    OptionCell *cell = Lookup(name, OptionType::Bool);
    return cell ? cell->b : false;
}

int32_t OptionsManager::GetOptionInt(const char *name)
{
    OptionCell *cell = Lookup(name, OptionType::Int);
    return cell ? cell->i : kOptionFailInt;
}

float OptionsManager::GetOptionFloat(const char *name)
{
    OptionCell *cell = Lookup(name, OptionType::Float);
    return cell ? cell->f : kOptionFailFloat;
}

void OptionsManager::SetOptionBool(const char *name, bool value)
{
    if (OptionCell *cell = Lookup(name, OptionType::Bool))
        cell->b = value;
}

void OptionsManager::SetOptionInt(const char *name, int32_t value)
{
    if (OptionCell *cell = Lookup(name, OptionType::Int))
        cell->i = value;
}

void OptionsManager::SetOptionFloat(const char *name, float value)
{
    if (OptionCell *cell = Lookup(name, OptionType::Float))
        cell->f = value;
}

void OptionsManager::ApplyConfiguration()
{
    // Only ever sets categories to true; with ForceAllDebug false nothing changes and each
    // category keeps its own value.
    if (!GetOptionBool("ForceAllDebug"))
        return;
    for (const char *name : kForcedByAllDebug)
        SetOptionBool(name, true);
}

// Reports only the texture size passed in; no option values are printed.
void OptionsManager::PrintStatusReport(int32_t maxTextureSize) const
{
    std::fprintf(stderr, "\n== Program Status Report: ==\n");
    std::fprintf(stderr, " Max texture size: %i\n", maxTextureSize);
    std::fprintf(stderr, "==     End of Report      ==\n\n");
}
