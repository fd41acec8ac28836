#pragma once
// PaletteData: what a PALETTE lump holds, read into plain values: the base
// colours and the named variants of them, each variant exactly as long as the
// base table. The Palette that drives the swap shader is built from this record.
#include <cstdint>
#include <string>
#include <vector>

struct PaletteColour
{
    // Channels in 0..1: the stored byte divided by 255. Alpha is always 1.
    float red, green, blue, alpha;
};

struct PaletteVariant
{
    std::string name;
    std::vector<PaletteColour> colours;
};

struct PaletteData
{
    std::vector<PaletteColour> baseColours;
    // In lump order. A palette without base colours has no variants.
    std::vector<PaletteVariant> variants;
};
