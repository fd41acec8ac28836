#pragma once
// OptionsManager: the registry of named, typed settings. Built-ins are defined at
// boot; scripts define more (debug categories, "ShowHitboxes", "GodMode", ...).
// Lookups take the first entry of a name, so a second definition never wins.
#include "core/NamedList.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class OptionType : int32_t
{
    None = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
};

union OptionCell
{
    bool b;
    int32_t i;
    float f;
};

struct OptionEntry
{
    OptionCell *cell;
    OptionType type;
};

constexpr int32_t kOptionFailInt = -700;
constexpr float kOptionFailFloat = -700.0f;

class OptionsManager
{
public:
    OptionsManager();

    void DefineOption(const char *name, OptionCell *cell, OptionType type);
    // Defines an option whose cell the manager allocates (script-defined options).
    void DefineOwnedOption(const char *name, OptionType type, OptionCell value);

    bool GetOptionBool(const char *name);
    int32_t GetOptionInt(const char *name);
    float GetOptionFloat(const char *name);
    void SetOptionBool(const char *name, bool value);
    void SetOptionInt(const char *name, int32_t value);
    void SetOptionFloat(const char *name, float value);
    // The entry a lookup finds, or null; sets the error flag when missing.
    const OptionEntry *Find(const char *name);

    void ApplyConfiguration();
    void PrintStatusReport(int32_t maxTextureSize) const;

    bool HadError() const { return mError; }
    int32_t GetCount() const { return mOptions.GetCount(); }

private:
    OptionCell *Lookup(const char *name, OptionType type);

    NamedList mOptions{true};
    OptionCell mBuiltins[32]{};
    std::vector<std::unique_ptr<OptionCell>> mScriptCells;
    bool mError = false;
};
