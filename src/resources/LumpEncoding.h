#pragma once
// Encoders for lump bodies, the inverse of the typed readers: used by the archive
// tool and by tests to build archives the engine then reads.
#include "resources/ImageData.h"
#include "resources/PaletteData.h"

#include <cstdint>
#include <string>
#include <vector>

void AppendU16(std::vector<uint8_t> &out, uint16_t value);
void AppendU32(std::vector<uint8_t> &out, uint32_t value);
// The type name padded with zero bytes to the tag size; longer names are cut.
void AppendTag(std::vector<uint8_t> &out, const std::string &type);

// Writes the fields as they are, so tests can encode images the reader refuses;
// only counts that one byte cannot hold are cut.
std::vector<uint8_t> EncodeImageLump(const ImageData &image);
// Channels are stored as bytes (value * 255, rounded); alpha is not stored.
std::vector<uint8_t> EncodePaletteLump(const PaletteData &palette);
std::vector<uint8_t> EncodeScriptLump(const std::string &source, const std::string &tag);
