/*
 * Builds lump bodies byte by byte, lowest byte first, each starting with a fixed-size type tag.
 * Images get their header, pixels and hitboxes, palettes get colour tables and named variants, and
 * scripts get length-prefixed text. The field order is the one ReadImageLump and ReadPaletteLump
 * consume.
 */
#include "resources/LumpEncoding.h"

#include "resources/TlfFormat.h"

#include <algorithm>
#include <cmath>

namespace
{
uint8_t ChannelByte(float channel)
{
    // Clamped, then rounded: 0.5 gives lround(127.5) = 128, and -0.2 gives 0.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void AppendColours(std::vector<uint8_t> &out, const std::vector<PaletteColour> &colours)
{
    for (const PaletteColour &colour : colours)
    {
        out.push_back(ChannelByte(colour.red));
        out.push_back(ChannelByte(colour.green));
        out.push_back(ChannelByte(colour.blue));
    }
}
} // namespace

void AppendU16(std::vector<uint8_t> &out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(std::vector<uint8_t> &out, uint32_t value)
{
    // Lowest byte first: 0x12345678 is written as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendTag(std::vector<uint8_t> &out, const std::string &type)
{
    for (uint32_t i = 0; i < kLumpTagSize; i++)
        out.push_back(i < type.size() ? static_cast<uint8_t>(type[i]) : 0);
}

std::vector<uint8_t> EncodeImageLump(const ImageData &image)
{
    std::vector<uint8_t> out;
    AppendTag(out, kImageLumpType);
    out.push_back(image.compression);
    // The stored pixel count comes from GetPixelBytes, while the bytes appended next are the whole
    // pixels vector.
    for (uint32_t value : {image.fullWidth, image.fullHeight, image.offsetX, image.offsetY, image.textureWidth,
                           image.textureHeight, image.GetPixelBytes()})
        AppendU32(out, value);
    out.insert(out.end(), image.pixels.begin(), image.pixels.end());
    // The count is one byte; further boxes could not be found again.
    size_t boxCount = std::min<size_t>(image.hitboxes.size(), kMaxImageHitboxes);
    out.push_back(static_cast<uint8_t>(boxCount));
    for (size_t i = 0; i < boxCount; i++)
    {
        const ImageHitbox &box = image.hitboxes[i];
        for (uint16_t value : {box.left, box.top, box.right, box.bottom})
            AppendU16(out, value);
    }
    return out;
}

std::vector<uint8_t> EncodePaletteLump(const PaletteData &palette)
{
    std::vector<uint8_t> out;
    AppendTag(out, kPaletteLumpType);
    AppendU32(out, static_cast<uint32_t>(palette.baseColours.size()));
    AppendColours(out, palette.baseColours);
    AppendU32(out, static_cast<uint32_t>(palette.variants.size()));
    for (const PaletteVariant &variant : palette.variants)
    {
        // The length has a one-byte prefix, so names are cut at 255 bytes.
        size_t nameLength = std::min<size_t>(variant.name.size(), 255);
        out.push_back(static_cast<uint8_t>(nameLength));
        out.insert(out.end(), variant.name.begin(), variant.name.begin() + nameLength);
        // Variant colours are written without a count; a reader takes their number from the base
        // table.
        AppendColours(out, variant.colours);
    }
    return out;
}

std::vector<uint8_t> EncodeScriptLump(const std::string &source, const std::string &tag)
{
    std::vector<uint8_t> out;
    AppendTag(out, tag);
    // Only the length prefix bounds the text; no terminator is written.
    AppendU32(out, static_cast<uint32_t>(source.size()));
    out.insert(out.end(), source.begin(), source.end());
    return out;
}
