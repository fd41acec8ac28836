#include "resources/ImageOpacity.h"

#include "resources/ImageCompressionInfo.h"
#include "resources/ImageData.h"

namespace
{
uint32_t Word16(const uint8_t *p)
{
    return p[0] | static_cast<uint32_t>(p[1]) << 8;
}

// A DXT1 colour block: only with the second endpoint not below the first does
// index 3 mean transparent black.
bool Dxt1BlockOpaque(const uint8_t *block)
{
    if (Word16(block) > Word16(block + 2))
        return true;
    for (int texel = 0; texel < 16; texel++)
        if (((block[4 + texel / 4] >> (2 * (texel % 4))) & 3u) == 3u)
            return false;
    return true;
}

// A DXT5 alpha block: two endpoints and sixteen 3-bit indices into the palette
// they span. With a0 > a1 the six inner values lie strictly between them; with
// a0 <= a1 there are four inner values, then 0 and 255.
bool Dxt5AlphaOpaque(const uint8_t *block)
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint64_t indices = 0;
    for (int i = 0; i < 6; i++)
        indices |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int texel = 0; texel < 16; texel++)
    {
        const uint32_t index = (indices >> (3 * texel)) & 7u;
        bool opaque;
        if (index == 0)
            opaque = a0 == 255;
        else if (index == 1)
            opaque = a1 == 255;
        else if (a0 > a1)
            opaque = false; // strictly between two values, one of them below 255
        else
            opaque = index == 7 || (index < 6 && a0 == 255 && a1 == 255);
        if (!opaque)
            return false;
    }
    return true;
}
} // namespace

bool IsFullyOpaque(const ImageData &image)
{
    const auto format = static_cast<ImageCompression>(image.compression);
    const uint64_t bytes = RequiredPixelBytes(image.compression, image.textureWidth, image.textureHeight);
    if (bytes == 0 || image.pixels.size() < bytes || image.textureWidth == 0 || image.textureHeight == 0)
        return false;
    const uint8_t *data = image.pixels.data();
    switch (format)
    {
    case ImageCompression::RawRGBA:
    case ImageCompression::SingleColour:
        for (uint64_t i = 3; i < bytes; i += 4)
            if (data[i] != 255)
                return false;
        return true;
    case ImageCompression::DXT1:
        return true;
    case ImageCompression::DXT1Alpha:
        for (uint64_t i = 0; i < bytes; i += 8)
            if (!Dxt1BlockOpaque(data + i))
                return false;
        return true;
    case ImageCompression::DXT3:
        for (uint64_t i = 0; i < bytes; i += 16)
            for (int b = 0; b < 8; b++)
                if (data[i + b] != 0xFF)
                    return false;
        return true;
    case ImageCompression::DXT5:
        for (uint64_t i = 0; i < bytes; i += 16)
            if (!Dxt5AlphaOpaque(data + i))
                return false;
        return true;
    default:
        return false;
    }
}
