/*
 * Maps the names of a fixed set of GL filtering and wrapping constants to their values for lookup
 * by name. BuildEnumerationTable fills a NamedList once, with one heap cell per value.
 * LookupEnumeration reads from that list and reports failure until the table has been built.
 */
#include "platform/GLEnumerations.h"

#include "core/NamedList.h"

#include <cstdlib>

namespace
{
struct Enumeration
{
    const char *name;
    int32_t value;
};

constexpr Enumeration kEnumerations[] = {
    {"GL_LINEAR", 9729},
    {"GL_NEAREST", 9728},
    {"GL_LINEAR_MIPMAP_LINEAR", 9987},
    {"GL_LINEAR_MIPMAP_NEAREST", 9985},
    {"GL_NEAREST_MIPMAP_LINEAR", 9986},
    {"GL_NEAREST_MIPMAP_NEAREST", 9984},
    {"GL_CLAMP_TO_EDGE", 33071},
    {"GL_CLAMP_TO_BORDER", 33069},
    {"GL_MIRRORED_REPEAT", 33648},
    {"GL_REPEAT", 10497},
};

NamedList *gTable = nullptr;
} // namespace

void BuildEnumerationTable()
{
    // Repeat calls keep the first table, so building twice adds no duplicate names.
    if (gTable)
        return;
    gTable = new NamedList(true);
    for (const Enumeration &e : kEnumerations)
    {
        auto *cell = static_cast<int32_t *>(std::malloc(sizeof(int32_t)));
        *cell = e.value;
        gTable->AddTail(e.name, cell);
    }
}

bool LookupEnumeration(const char *name, int32_t &value)
{
    auto *cell = gTable ? static_cast<int32_t *>(gTable->GetDataByName(name)) : nullptr;
    if (!cell)
        return false;
    value = *cell;
    return true;
}
