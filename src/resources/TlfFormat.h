#pragma once
// Sizes and limits of the TLF archive layout, shared by the reader, the writer and
// the tools so that they agree byte for byte. All integers are little-endian and
// nothing is padded or aligned.
#include <cstdint>

constexpr uint32_t kTlfHeaderSize = 16;
// Every archive this project writes begins with these bytes (then zeros up to the
// header's end); a file that does not is no archive of ours.
constexpr char kTlfSignature[] = "ZarvoxelX TLF";
constexpr uint32_t kTlfSignatureSize = sizeof(kTlfSignature) - 1;
// The lump count follows the header; the directory follows the count.
constexpr uint32_t kTlfDirectoryStart = kTlfHeaderSize + 4;
// Name length byte, then (for an empty name) offset and spare words.
constexpr uint32_t kTlfMinEntrySize = 1 + 4 + 4;
constexpr uint32_t kTlfMaxNameLength = 255;
// Every lump body starts with its type name, padded to this size.
constexpr uint32_t kLumpTagSize = 10;

// IMAGE lump: compression byte, six sizes and the pixel byte count.
constexpr uint32_t kImageHeaderSize = 1 + 7 * 4;
constexpr uint32_t kImageHitboxSize = 4 * 2;
constexpr uint32_t kMaxImageHitboxes = 255;
constexpr uint32_t kPaletteColourSize = 3;
constexpr uint32_t kMaxPaletteVariantName = 63;

constexpr const char *kImageLumpType = "IMAGE";
constexpr const char *kPaletteLumpType = "PALETTE";
