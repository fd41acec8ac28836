#pragma once
// ImageData: what an IMAGE lump holds, decoded from the archive but not yet a
// texture. The pixels are kept exactly as stored (raw or block-compressed); the
// bitmap code uploads them. Owns everything: closing the archive never
// invalidates a record already read.
#include "resources/ImageCompressionInfo.h"
#include "resources/TextureParameters.h"

#include <cstdint>
#include <vector>

struct ImageHitbox
{
    uint16_t left, top, right, bottom;
};

struct ImageData
{
    std::vector<uint8_t> pixels;
    uint32_t offsetX = 0, offsetY = 0;
    uint32_t textureWidth = 0, textureHeight = 0;
    uint32_t fullWidth = 0, fullHeight = 0;
    // Texture to upload into; 0 asks for a new one.
    uint32_t existingTexture = 0;
    uint8_t compression = 0;
    // At most 255: the lump stores the count in one byte.
    std::vector<ImageHitbox> hitboxes;
    // A copy of the current set taken when the lump is read; callers may change it
    // before the upload.
    TextureParameters textureParameters = CurrentTextureParameters();

    uint32_t GetPixelBytes() const { return static_cast<uint32_t>(pixels.size()); }
};
