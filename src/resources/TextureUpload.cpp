/*
 * Validates pixel data and uploads it into an OpenGL 2D texture, reporting why it refuses.
 * UploadFault runs much the same checks without a context, so loaders can report a bad image once.
 * UploadTexture checks its input, binds a texture, applies CurrentTextureParameters and uploads by
 * format. The second overload swaps a parameter set into the shared current set around one call. A
 * file-scope hook, which can be suppressed, runs after each successful upload.
 */
#include "resources/TextureUpload.h"

#include "platform/GLEntryPoints.h"
#include "resources/ImageCompressionInfo.h"

#include <climits>
#include <cstdio>

namespace
{
UploadHook gHook = nullptr;
bool gHookSuppressed = false;

// UploadTexture indexes this by compression minus 3, and the codes it treats as compressed run
// from 3 to 6.
constexpr GLenum kCompressedFormats[] = {
    0x83F0, // code 3: DXT1 without alpha
    0x83F1, // code 4: DXT1 with alpha
    0x83F2, // code 5: DXT3
    0x83F3, // code 6: DXT5
};

// Acts on whatever texture is bound to GL_TEXTURE_2D, so it must follow the bind.
void ApplyParameters(const TextureParameters &p)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, p.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, p.baseLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, p.maxLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, p.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, p.wrapT);
}

// Whether the missing compressed-upload entry point has been reported: it is a
// property of the context, not of any one texture, so it is said once.
bool gReportedNoCompressedUpload = false;

// Queried on each upload; if the query leaves size untouched the result is 0, which both size
// checks treat as no limit.
int32_t MaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}
} // namespace

// Checks run in order and the first failure decides the text: flag range, upload support, a size
// that fits int32, the context limit, then byte count. Width and height are cast to 32 bits only
// after the range check has passed. A negative dataSize is caught before its unsigned cast.
std::string UploadFault(uint8_t compression, int64_t width, int64_t height, int64_t dataSize, int32_t maxSize)
{
    char text[160];
    if (compression > 7)
        std::snprintf(text, sizeof text, "compression code %i is not a valid compression flag", compression);
    else if (!IsUploadableCompression(compression))
        std::snprintf(text, sizeof text, "compression code %i has no texture upload", compression);
    else if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        std::snprintf(text, sizeof text, "its texture size %lli x %lli is not a size", static_cast<long long>(width),
                      static_cast<long long>(height));
    // A single colour becomes a 1 x 1 texture whatever size it claims.
    else if (maxSize > 0 && compression != static_cast<uint8_t>(ImageCompression::SingleColour) &&
             (width > maxSize || height > maxSize))
        std::snprintf(text, sizeof text, "its %lli x %lli texture exceeds the largest texture size %i",
                      static_cast<long long>(width), static_cast<long long>(height), maxSize);
    else if (dataSize < 0 ||
             static_cast<uint64_t>(dataSize) <
                 RequiredPixelBytes(compression, static_cast<uint32_t>(width), static_cast<uint32_t>(height)))
        std::snprintf(text, sizeof text, "%lli pixel bytes are too few for a %lli x %lli %s texture",
                      static_cast<long long>(dataSize), static_cast<long long>(width), static_cast<long long>(height),
                      ImageCompressionName(compression));
    else
        return {};
    // Copies the buffer into the returned string; success has already returned an empty one.
    return text;
}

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
    // Null data, a non-positive size or no bytes return 0 without any message.
    if (!data || width <= 0 || height <= 0 || dataSize <= 0)
        return 0;
    if (compression > 7)
    {
        std::fprintf(stderr, "Warning: %i is not a valid compression flag!\n", compression);
        return 0;
    }
    // Codes without an upload are refused silently here; UploadFault is where they get named.
    if (!IsUploadableCompression(compression))
        return 0;
    // Data shorter than its size and format claim would make the driver read past it.
    if (static_cast<uint64_t>(dataSize) < RequiredPixelBytes(compression, width, height))
    {
        std::fprintf(stderr, "Warning: %lli bytes are too few for a %i x %i texture of format %s\n",
                     static_cast<long long>(dataSize), width, height, ImageCompressionName(compression));
        return 0;
    }

    // Codes 3 to 6 go through the runtime-loaded GL().CompressedTexImage2D.
    const bool compressed = compression >= 3 && compression <= 6;
    if (compressed && !GL().CompressedTexImage2D)
    {
        // Without the entry point the texture would be a name with no image.
        if (!gReportedNoCompressedUpload)
            std::fprintf(stderr, "Warning: glCompressedTexImage2D is not available: compressed textures cannot be "
                                 "uploaded.\n");
        // Set on every such refusal, but the warning prints only the first time.
        gReportedNoCompressedUpload = true;
        return 0;
    }
    const int32_t maxSize = MaxTextureSize();
    // A single colour skips the limit because it is uploaded as 1 x 1, and a maxSize of 0 leaves
    // the limit unchecked.
    if (compression != static_cast<uint8_t>(ImageCompression::SingleColour) && maxSize > 0 &&
        (width > maxSize || height > maxSize))
    {
        std::fprintf(stderr, "Warning: a %i x %i texture exceeds the largest texture size %i\n", width, height,
                     maxSize);
        return 0;
    }

    // Unbinds first. A caller-given name is reused, and 0 gets a fresh one; the new name is left
    // bound with texturing on.
    glBindTexture(GL_TEXTURE_2D, 0);
    GLuint name = texture;
    if (name == 0)
        glGenTextures(1, &name);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are read tightly packed, with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelZoom(1.0f, -1.0f);
    ApplyParameters(CurrentTextureParameters());

    switch (static_cast<ImageCompression>(compression))
    {
    case ImageCompression::RawRGBA:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        break;
    case ImageCompression::SingleColour:
        // Only one RGBA pixel, four bytes, is read from data, whatever width and height claim.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        break;
    default:
        // Passes the required byte count rather than dataSize, so any bytes after the image are
        // not handed to the driver.
        GL().CompressedTexImage2D(GL_TEXTURE_2D, 0, kCompressedFormats[compression - 3], width, height, 0,
                                  static_cast<GLsizei>(RequiredPixelBytes(compression, width, height)), data);
        break;
    }

    // Reached only when every check passed and the image was handed over.
    if (gHook && !gHookSuppressed)
        gHook();
    return name;
}

uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize, const TextureParameters &parameters)
{
    // Saves the shared set, installs the given one and restores it after the call. Every path of
    // the inner upload returns normally, so a refused upload also restores it.
    TextureParameters &current = CurrentTextureParameters();
    const TextureParameters saved = current;
    current = parameters;
    const uint32_t name = UploadTexture(data, width, height, texture, compression, dataSize);
    current = saved;
    return name;
}
