/*
 * Checks IsFullyOpaque against hand-built images: plain four-byte texels, a single colour, and
 * DXT1, DXT3 and DXT5 blocks laid out in the standard block formats. Small helpers build the pixel
 * bytes, Image wraps them with matching texture and full sizes, and one table-driven test compares
 * each case with its expected answer, naming the case when it fails.
 */
#include "resources/ImageOpacity.h"

#include "resources/ImageData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Sets the texture size and the full size to the same width and height, so no case tests a
// difference between the two.
ImageData Image(uint8_t compression, uint32_t width, uint32_t height, std::vector<uint8_t> pixels)
{
    ImageData image;
    image.compression = compression;
    image.textureWidth = image.fullWidth = width;
    image.textureHeight = image.fullHeight = height;
    image.pixels = std::move(pixels);
    return image;
}

// Four bytes per texel with alpha last, so the alpha of texel n is byte 4n + 3, and Raw(8, a)
// gives 32 bytes.
std::vector<uint8_t> Raw(uint32_t texels, uint8_t alpha)
{
    std::vector<uint8_t> pixels;
    for (uint32_t i = 0; i < texels; i++)
        pixels.insert(pixels.end(), {10, 20, 30, alpha});
    return pixels;
}

// Takes the bytes by value and returns the edited copy, so a case can flip one byte of a freshly
// built buffer inline.
std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

// DXT1 blocks: two 16-bit endpoints, then four bytes of 2-bit indices.
std::vector<uint8_t> Dxt1(uint16_t c0, uint16_t c1, uint8_t indexByte)
{
    // Endpoints are stored low byte first. Repeating the index byte gives all four rows the same
    // four 2-bit indices: 0xFF sets every index to 3, 0xAA every index to 2, 0xC0 only the fourth
    // texel of each row to 3, and 0x03 only the first.
    return {static_cast<uint8_t>(c0),
            static_cast<uint8_t>(c0 >> 8),
            static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8),
            indexByte,
            indexByte,
            indexByte,
            indexByte};
}

// A DXT5 block whose alpha half has endpoints a0, a1 and every texel at one index.
std::vector<uint8_t> Dxt5(uint8_t a0, uint8_t a1, uint32_t index)
{
    // Sixteen 3-bit indices make 48 bits, written as the six bytes after the two endpoints. The
    // colour half follows with endpoint 0xFFFF above 0, which is four-colour mode.
    uint64_t bits = 0;
    for (int texel = 0; texel < 16; texel++)
        bits |= static_cast<uint64_t>(index) << (3 * texel);
    std::vector<uint8_t> block = {a0, a1};
    for (int i = 0; i < 6; i++)
        block.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    const std::vector<uint8_t> colour = Dxt1(0xFFFF, 0, 0);
    block.insert(block.end(), colour.begin(), colour.end());
    return block;
}

std::vector<uint8_t> Dxt3(uint8_t alphaByte)
{
    // Eight bytes of 4-bit alpha, two texels per byte, so 0xFF puts every texel at 15.
    std::vector<uint8_t> block(8, alphaByte);
    const std::vector<uint8_t> colour = Dxt1(0xFFFF, 0, 0);
    block.insert(block.end(), colour.begin(), colour.end());
    return block;
}

struct OpacityCase
{
    std::string what;
    ImageData image;
    bool opaque;
};
} // namespace

TEST(ImageOpacity, EveryFormatIsOpaqueOnlyWhenNoTexelCanBeSeeThrough)
{
    std::vector<OpacityCase> cases;
    cases.push_back({"raw, all alpha 255", Image(1, 4, 2, Raw(8, 255)), true});
    // Byte 7 * 4 + 3 = 31 is the alpha of the eighth and last texel of the 4 x 2 image.
    cases.push_back({"raw, one texel at 254", Image(1, 4, 2, WithByte(Raw(8, 255), 7 * 4 + 3, 254)), false});
    // The same byte 31 as above, now fully clear.
    cases.push_back({"raw, the last texel clear", Image(1, 4, 2, WithByte(Raw(8, 255), 31, 0)), false});
    {
        // Bytes beyond the texture's size are never uploaded, so they do not count.
        std::vector<uint8_t> pixels = Raw(4, 255);
        const std::vector<uint8_t> tail = Raw(4, 0);
        pixels.insert(pixels.end(), tail.begin(), tail.end());
        // 2 x 2 texels take 16 bytes, so the clear texels sit in bytes 16 to 31.
        cases.push_back({"raw, opaque texture with clear slack", Image(1, 2, 2, pixels), true});
    }
    // A 4 x 4 image needs 64 bytes, but only 32 are given, so it does not count as opaque.
    cases.push_back({"raw, too few bytes", Image(1, 4, 4, Raw(8, 255)), false});
    // Four bytes describe the whole 64 x 64 image, and only their alpha decides the answer.
    cases.push_back({"single colour, opaque", Image(7, 64, 64, {1, 2, 3, 255}), true});
    cases.push_back({"single colour, half clear", Image(7, 64, 64, {1, 2, 3, 128}), false});
    cases.push_back({"dxt1 has no alpha", Image(3, 4, 4, Dxt1(0, 0xFFFF, 0xFF)), true});
    // Endpoint 0xFFFF above 0 selects four-colour mode, where index 3 is an opaque colour.
    cases.push_back({"dxt1a, four-colour block", Image(4, 4, 4, Dxt1(0xFFFF, 0, 0xFF)), true});
    // A first endpoint not above the second selects three-colour mode. Index 2 is still opaque
    // there.
    cases.push_back({"dxt1a, three-colour block without index 3", Image(4, 4, 4, Dxt1(0, 0xFFFF, 0xAA)), true});
    // In three-colour mode index 3 is transparent, and 0xC0 puts it on one texel per row.
    cases.push_back({"dxt1a, three-colour block using index 3", Image(4, 4, 4, Dxt1(0, 0xFFFF, 0xC0)), false});
    // Equal endpoints also select three-colour mode.
    cases.push_back({"dxt1a, equal endpoints using index 3", Image(4, 4, 4, Dxt1(5, 5, 0x03)), false});
    cases.push_back({"dxt3, every nibble 15", Image(5, 4, 4, Dxt3(0xFF)), true});
    // 0xEF gives byte 5 a high nibble of 14, so one texel is slightly see-through.
    cases.push_back({"dxt3, a nibble of 14", Image(5, 4, 4, WithByte(Dxt3(0xFF), 5, 0xEF)), false});
    cases.push_back({"dxt5, first endpoint 255", Image(6, 4, 4, Dxt5(255, 0, 0)), true});
    // In eight-value mode, where the first endpoint is above the second, index 1 is the second
    // endpoint, 254.
    cases.push_back({"dxt5, second endpoint 254", Image(6, 4, 4, Dxt5(255, 254, 1)), false});
    // Index 2 blends the endpoints as (6 * 255 + 0) / 7, which is about 219.
    cases.push_back({"dxt5, between 255 and 0", Image(6, 4, 4, Dxt5(255, 0, 2)), false});
    // A first endpoint not above the second selects six-value mode, where index 7 is 255 and index
    // 6 is 0.
    cases.push_back({"dxt5, six-value mode, index 7 is 255", Image(6, 4, 4, Dxt5(0, 10, 7)), true});
    cases.push_back({"dxt5, six-value mode, index 6 is 0", Image(6, 4, 4, Dxt5(255, 255, 6)), false});
    // Index 4 blends 255 with 255, so it is 255.
    cases.push_back({"dxt5, six-value mode between 255 and 255", Image(6, 4, 4, Dxt5(255, 255, 4)), true});
    {
        // Two blocks across: the second one has a clear texel.
        std::vector<uint8_t> pixels = Dxt3(0xFF);
        // 0x0F leaves the first texel of the second block at 15 and sets the second texel to 0.
        const std::vector<uint8_t> second = WithByte(Dxt3(0xFF), 0, 0x0F);
        pixels.insert(pixels.end(), second.begin(), second.end());
        cases.push_back({"dxt3, second block clear", Image(5, 8, 4, pixels), false});
    }
    cases.push_back({"invalid format", Image(0, 2, 2, Raw(4, 255)), false});
    cases.push_back({"unused format", Image(2, 2, 2, Raw(4, 255)), false});
    cases.push_back({"no pixels", Image(1, 0, 0, {}), false});

    for (const OpacityCase &c : cases)
        EXPECT_EQ(IsFullyOpaque(c.image), c.opaque) << c.what;
}
