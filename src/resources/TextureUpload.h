#pragma once
// Uploading pixel data into OpenGL textures: raw RGBA, the four S3TC block formats
// (handed to the driver as stored), or a single colour. Every upload applies the
// six texture parameters and then advances the loading screen.
#include "resources/TextureParameters.h"

#include <cstdint>
#include <string>

// Returns the texture name, or 0 when nothing was uploaded. texture 0 makes a new
// one. dataSize is the number of bytes data holds; an upload never reads past it.
uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize);
// The same with a parameter set in force for this upload only.
uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize, const TextureParameters &parameters);

// Why pixel data of this format, size and length can never become a texture, or
// empty when it can. maxSize is the largest texture side the context takes; 0
// leaves that limit unchecked (no display to ask). Loaders use it to report a
// bad image once, when it is read, instead of at every failed upload.
std::string UploadFault(uint8_t compression, int64_t width, int64_t height, int64_t dataSize, int32_t maxSize);

// Called after every upload (the loading screen); null for none.
using UploadHook = void (*)();
void SetUploadHook(UploadHook hook);
// While suppressed, uploads do not call the hook.
void SetUploadHookSuppressed(bool suppressed);
