#pragma once
// Where each lump of an open archive lies. The directory stores only where a body
// starts, so a lump's stored size runs to the next body (in file order) or to the
// end of the file: exact for archives our writer made, whose bodies are contiguous.
#include "resources/TindleLumpManager.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

std::vector<uint32_t> ComputeLumpSizes(const TindleLumpManager &manager);
std::span<const uint8_t> LumpBody(const TindleLumpManager &manager, int32_t index, uint32_t size);
// The ten tag bytes as stored.
std::string LumpTag(const TindleLumpManager &manager, int32_t index);
// The tag without its padding (trailing zero bytes and spaces).
std::string TrimmedTag(const std::string &tag);
// Text for a terminal: bytes outside printable ASCII become \xNN.
std::string Printable(const std::string &text);
// True for names that read back as script lumps.
bool IsScriptName(const std::string &name);
