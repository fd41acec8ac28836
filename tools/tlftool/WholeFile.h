#pragma once
// The tool's one way to read a file it was pointed at: all of it, as bytes.
#include <string>

// False when the file cannot be opened or a read fails.
bool ReadWholeFile(const std::string &path, std::string &text);
