#pragma once
// Whether an image uploads as a texture without a single texel that is not fully
// opaque, so that drawing it needs neither blending nor the alpha test. Decided
// from the stored pixels of every format: raw and single-colour data by their
// alpha bytes, DXT1 without alpha is opaque by format, and DXT1 with alpha, DXT3
// and DXT5 by the alpha of every texel of every block.
#include <cstdint>

struct ImageData;

// False for data that makes no texture (an unknown format, too few bytes).
bool IsFullyOpaque(const ImageData &image);
