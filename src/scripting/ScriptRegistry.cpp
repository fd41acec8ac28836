#include "scripting/ScriptRegistry.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace
{
std::vector<ScriptFamily> &Families()
{
    static std::vector<ScriptFamily> families;
    return families;
}

// The anchor Markdown viewers give a heading: lower case, spaces to dashes.
std::string Anchor(const std::string &heading)
{
    std::string anchor;
    for (char c : heading)
    {
        if (c == ' ')
            anchor += '-';
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return anchor;
}
} // namespace

void RegisterScriptFamily(lua_State *L, const char *family, std::span<const ScriptFunction> functions)
{
    for (const ScriptFunction &entry : functions)
        lua_register(L, entry.name, entry.function);

    // A family may be registered in parts (the DataLibrary's image calls live with
    // the images); registering a function again replaces its record.
    auto &families = Families();
    auto existing = std::find_if(families.begin(), families.end(), [&](const ScriptFamily &f) { return f.name == family; });
    if (existing == families.end())
        existing = families.insert(families.end(), ScriptFamily{family, {}});
    for (const ScriptFunction &entry : functions)
    {
        auto same = std::find_if(existing->functions.begin(), existing->functions.end(),
                                 [&](const ScriptFunction &f) { return std::string(f.name) == entry.name; });
        if (same != existing->functions.end())
            *same = entry;
        else
            existing->functions.push_back(entry);
    }
}

const std::vector<ScriptFamily> &RegisteredScriptFamilies()
{
    return Families();
}

std::string GenerateScriptApiReference()
{
    std::ostringstream out;
    out << "# Script API reference\n\n"
        << "Generated from the engine's registration tables by `scriptdoc`; do not edit by hand.\n\n"
        << "Every function is a Lua global. A call never raises a Lua error: on misuse it prints a\n"
        << "message on standard error and returns its failure result (nothing, nil, 0, -1 or -700).\n"
        << "Calls that act on an object act on the DataLibrary's active object.\n\n"
        << "Rectangles are given either by their edges (left, top, right, bottom) or by a corner\n"
        << "and a size (x, y, width, height); each call's arguments below say which. A property\n"
        << "call lists its forms separated by \"/\"; \"—\" means the call takes no arguments.\n\n";
    for (const ScriptFamily &family : Families())
        out << "- [" << family.name << "](#" << Anchor(family.name) << ")\n";
    for (const ScriptFamily &family : Families())
    {
        out << "\n## " << family.name << "\n\n| Function | Arguments | What it does |\n|---|---|---|\n";
        for (const ScriptFunction &f : family.functions)
            out << "| `" << f.name << "` | " << (f.arguments && *f.arguments ? f.arguments : "—") << " | "
                << f.description << " |\n";
    }
    return out.str();
}
