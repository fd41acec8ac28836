/*
 * Keeps a base colour table with named variants of the same length, and uploads a chosen variant
 * to the XPaletteSwap shader as pairs of source and destination colours. Variant lookups go
 * through a one-entry cache of name and index. SetColourCount clears that cache, and AddVariant
 * points it at the newest variant.
 */
#include "resources/Palette.h"

#include "core/GlobalState.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

Palette::Palette(const PaletteData &data) : mBase(data.baseColours), mVariants(data.variants) {}

void Palette::SetColourCount(int32_t count)
{
    // A count of zero or below leaves an empty table. New colours start as opaque black, and the
    // old variants are dropped along with the cache.
    mBase.assign(count > 0 ? static_cast<size_t>(count) : 0, PaletteColour{0, 0, 0, 1});
    mVariants.clear();
    mCachedName.clear();
    mCachedIndex = -1;
}

void Palette::SetBaseColour(int32_t index, const PaletteColour &colour)
{
    if (index >= 0 && index < GetColourCount())
        mBase[index] = colour;
}

void Palette::AddVariant(const char *name)
{
    // A variant copies the base length when it is created, so none can be added before the colours
    // exist.
    if (!name || mBase.empty())
        return;
    mVariants.push_back({name, std::vector<PaletteColour>(mBase.size(), PaletteColour{0, 0, 0, 1})});
    mCachedName = name;
    mCachedIndex = static_cast<int32_t>(mVariants.size()) - 1;
}

std::vector<PaletteColour> *Palette::FindVariant(const char *name)
{
    if (!name)
        return nullptr;
    // The cached index stays valid because variants are only appended, or cleared together with
    // the cache. With duplicate names the cache decides which one is found, and after AddVariant
    // that is the newest.
    if (mCachedIndex >= 0 && mCachedName == name)
        return &mVariants[mCachedIndex].colours;
    for (size_t i = 0; i < mVariants.size(); i++)
        if (mVariants[i].name == name)
        {
            mCachedName = name;
            mCachedIndex = static_cast<int32_t>(i);
            return &mVariants[i].colours;
        }
    return nullptr;
}

bool Palette::HasVariant(const char *name) const
{
    return name && std::any_of(mVariants.begin(), mVariants.end(), [&](const PaletteVariant &v) { return v.name == name; });
}

void Palette::SetVariantColour(const char *name, int32_t index, const PaletteColour &colour)
{
    std::vector<PaletteColour> *colours = FindVariant(name);
    if (colours && index >= 0 && index < static_cast<int32_t>(colours->size()))
        (*colours)[index] = colour;
}

bool Palette::ApplyVariant(const char *name)
{
    std::vector<PaletteColour> *colours = FindVariant(name);
    DisplayManager *display = Global().rDisplayManager;
    const GLEntryPoints &gl = GL();
    if (!colours || !display || !gl.GetUniformLocation || !gl.Uniform1i || !gl.Uniform4f)
        return false;
    display->UseProgram("XPaletteSwap");
    const GLuint program = display->GetProgram("XPaletteSwap");
    // The total is the full colour count, while the uniform arrays get at most kMaxSwapColours
    // pairs: with 200 colours, indices 0 to 127.
    gl.Uniform1i(gl.GetUniformLocation(program, "uTotalColors"), GetColourCount());
    const int32_t count = std::min(GetColourCount(), kMaxSwapColours);
    char uniform[32];
    for (int32_t i = 0; i < count; i++)
    {
        const PaletteColour &from = mBase[i];
        const PaletteColour &to = (*colours)[i];
        std::snprintf(uniform, sizeof uniform, "uSrcColor[%i]", i);
        // Alpha is sent as 1 for both colours, whatever alpha is stored.
        gl.Uniform4f(gl.GetUniformLocation(program, uniform), from.red, from.green, from.blue, 1.0f);
        std::snprintf(uniform, sizeof uniform, "uDstColor[%i]", i);
        gl.Uniform4f(gl.GetUniformLocation(program, uniform), to.red, to.green, to.blue, 1.0f);
    }
    return true;
}

void Palette::ReleaseVariant()
{
    if (DisplayManager *display = Global().rDisplayManager)
        display->UseProgram(nullptr);
}

void DeletePalette(void *palette)
{
    delete static_cast<Palette *>(palette);
}
