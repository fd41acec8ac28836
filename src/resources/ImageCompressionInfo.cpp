/*
 * Maps each compression code to a name and an upload size through one table indexed by code; codes
 * past its end read as invalid.
 */
#include "resources/ImageCompressionInfo.h"

#include <array>

namespace
{
struct CompressionInfo
{
    const char *name;
    // Bytes per pixel for raw data, per 4 x 4 block for S3TC, 0 when not uploadable.
    uint32_t unitBytes;
    bool blocks;
};

// Indexed by the ImageCompression values, in the same order.
constexpr std::array<CompressionInfo, 8> kCompressions = {{
    {"invalid", 0, false},
    {"rgba", 4, false},
    {"unused", 0, false},
    {"dxt1", 8, true},
    {"dxt1a", 8, true},
    {"dxt3", 16, true},
    {"dxt5", 16, true},
    {"colour", 4, false},
}};
} // namespace

const char *ImageCompressionName(uint8_t code)
{
    return code < kCompressions.size() ? kCompressions[code].name : "invalid";
}

bool IsUploadableCompression(uint8_t code)
{
    return code < kCompressions.size() && kCompressions[code].unitBytes != 0;
}

uint64_t RequiredPixelBytes(uint8_t code, uint32_t width, uint32_t height)
{
    if (!IsUploadableCompression(code))
        return 0;
    const CompressionInfo &info = kCompressions[code];
    if (code == static_cast<uint8_t>(ImageCompression::SingleColour))
        return info.unitBytes;
    // Partial blocks round up: DXT5 at 10 x 6 needs 3 * 2 blocks of 16 bytes, 96 in all, where raw
    // RGBA needs 240.
    if (info.blocks)
        return (static_cast<uint64_t>(width) + 3) / 4 * ((static_cast<uint64_t>(height) + 3) / 4) * info.unitBytes;
    return static_cast<uint64_t>(width) * height * info.unitBytes;
}
