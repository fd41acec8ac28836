#pragma once
// The six texture parameters every upload applies, in the order they are applied.
// Image data read from an archive carries its own copy of the process-wide current
// set, so a caller may tune one upload without touching the others.
#include <cstdint>

struct TextureParameters
{
    int32_t minFilter;
    int32_t magFilter;
    int32_t baseLevel;
    int32_t maxLevel;
    int32_t wrapS;
    int32_t wrapT;
};

// Nearest filtering, level 0 only, clamped to the border.
TextureParameters DefaultTextureParameters();
// The process-wide current set; starts as the defaults.
TextureParameters &CurrentTextureParameters();
