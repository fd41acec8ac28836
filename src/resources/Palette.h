#pragma once
// Palette: a character's base colours and named variants of them. While a variant
// is applied, the palette-swap shader draws every texel of base colour i in the
// variant's colour i, so one set of images serves every colour scheme.
#include "resources/PaletteData.h"

#include <cstdint>
#include <string>
#include <vector>

class Palette
{
public:
    static constexpr int32_t kMaxSwapColours = 128;

    Palette() = default;
    explicit Palette(const PaletteData &data);

    // Discards everything; with count > 0 allocates that many base colours.
    void SetColourCount(int32_t count);
    int32_t GetColourCount() const { return static_cast<int32_t>(mBase.size()); }
    void SetBaseColour(int32_t index, const PaletteColour &colour);
    void AddVariant(const char *name);
    void SetVariantColour(const char *name, int32_t index, const PaletteColour &colour);
    bool HasVariant(const char *name) const;

    // Makes the swap program current with this variant's colours; false (and
    // nothing changed) for a name the palette does not have.
    bool ApplyVariant(const char *name);
    // Back to fixed-function drawing.
    static void ReleaseVariant();

private:
    std::vector<PaletteColour> *FindVariant(const char *name);

    std::vector<PaletteColour> mBase;
    std::vector<PaletteVariant> mVariants;
    std::string mCachedName;
    int32_t mCachedIndex = -1;
};

// The DataLibrary deleter for palettes.
void DeletePalette(void *palette);
