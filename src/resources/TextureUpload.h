#pragma once
// Uploading pixel data into OpenGL textures: raw RGBA, the four S3TC block formats
// (handed to the driver as stored), or a single colour. Every upload applies the
// six texture parameters and then advances the loading screen.
#include "resources/TextureParameters.h"

#include <cstdint>

// Returns the texture name, or 0 when nothing was uploaded. texture 0 makes a new
// one. dataSize is the number of bytes data holds; an upload never reads past it.
uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize);
// The same with a parameter set in force for this upload only.
uint32_t UploadTexture(const void *data, int32_t width, int32_t height, uint32_t texture, uint8_t compression,
                       int64_t dataSize, const TextureParameters &parameters);

// Called after every upload (the loading screen); null for none.
using UploadHook = void (*)();
void SetUploadHook(UploadHook hook);
// While suppressed, uploads do not call the hook.
void SetUploadHookSuppressed(bool suppressed);
