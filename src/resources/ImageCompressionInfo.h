#pragma once
// The pixel formats an IMAGE lump may hold, with their names (for tools and
// messages) and the number of bytes an upload of each reads.
#include <cstdint>

enum class ImageCompression : uint8_t
{
    Invalid = 0,
    RawRGBA = 1,
    Unused = 2,
    DXT1 = 3,
    DXT1Alpha = 4,
    DXT3 = 5,
    DXT5 = 6,
    SingleColour = 7,
};

// A short lower-case name ("rgba", "dxt5", ...); "invalid" for codes with no upload.
const char *ImageCompressionName(uint8_t code);
// True for the codes that produce a texture.
bool IsUploadableCompression(uint8_t code);
// How many pixel bytes an upload of a width x height texture in this format reads:
// 4 per pixel raw, 8 or 16 per 4 x 4 block compressed, 4 for a single colour
// (which ignores the size). 0 for codes with no upload.
uint64_t RequiredPixelBytes(uint8_t code, uint32_t width, uint32_t height);
