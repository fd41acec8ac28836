#pragma once
// How lumps map to files and back, shared by pack and extract so that packing
// what extract wrote rebuilds the same archive.
#include <string>

// A lump's stored bytes, tag included.
constexpr const char *kRawLumpExtension = ".lump";
constexpr const char *kPngExtension = ".png";
constexpr const char *kScriptExtension = ".lua";
// The tag pack gives script lumps; the engine never reads it.
constexpr const char *kDefaultScriptTag = "SCRIPT";

bool EndsWith(const std::string &text, const std::string &suffix);
// A lump name that is safe as a path below the output directory: not empty, not
// absolute, no empty, "." or ".." parts, no zero bytes. Archives come from anyone.
bool IsSafeFileName(const std::string &name);
