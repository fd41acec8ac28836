#include "resources/TextureUpload.h"

#include "platform/GLEntryPoints.h"
#include "resources/ImageCompressionInfo.h"

#include <cstdio>

namespace
{
UploadHook gHook = nullptr;
bool gHookSuppressed = false;

constexpr GLenum kCompressedFormats[] = {
    0x83F0, // code 3: DXT1 without alpha
    0x83F1, // code 4: DXT1 with alpha
    0x83F2, // code 5: DXT3
    0x83F3, // code 6: DXT5
};

void ApplyParameters(const TextureParameters &p)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, p.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, p.baseLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, p.maxLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, p.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, p.wrapT);
}
} // namespace

void SetUploadHook(UploadHook hook)
{
    gHook = hook;
}

void SetUploadHookSuppressed(bool suppressed)
{
    gHookSuppressed = suppressed;
}

uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize)
{
    if (!data || width <= 0 || height <= 0 || dataSize <= 0)
        return 0;
    if (compression > 7)
    {
        std::fprintf(stderr, "Warning: %i is not a valid compression flag!\n", compression);
        return 0;
    }
    if (!IsUploadableCompression(compression))
        return 0;
    // Data shorter than its size and format claim would make the driver read past it.
    if (static_cast<uint64_t>(dataSize) < RequiredPixelBytes(compression, width, height))
    {
        std::fprintf(stderr, "Warning: %lli bytes are too few for a %i x %i texture of format %s\n",
                     static_cast<long long>(dataSize), width, height, ImageCompressionName(compression));
        return 0;
    }

    glBindTexture(GL_TEXTURE_2D, 0);
    GLuint name = texture;
    if (name == 0)
        glGenTextures(1, &name);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelZoom(1.0f, -1.0f);
    ApplyParameters(CurrentTextureParameters());

    switch (static_cast<ImageCompression>(compression))
    {
    case ImageCompression::RawRGBA:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        break;
    case ImageCompression::SingleColour:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        break;
    default:
        if (GL().CompressedTexImage2D)
            GL().CompressedTexImage2D(GL_TEXTURE_2D, 0, kCompressedFormats[compression - 3], width, height, 0,
                                      static_cast<GLsizei>(RequiredPixelBytes(compression, width, height)), data);
        break;
    }

    if (gHook && !gHookSuppressed)
        gHook();
    return name;
}

uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize, const TextureParameters &parameters)
{
    TextureParameters &current = CurrentTextureParameters();
    const TextureParameters saved = current;
    current = parameters;
    const uint32_t name = UploadTexture(data, width, height, texture, compression, dataSize);
    current = saved;
    return name;
}
