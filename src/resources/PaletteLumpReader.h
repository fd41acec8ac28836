#pragma once
// Reads the body of a PALETTE lump, from the byte behind its type tag. Counts are
// checked against what is left of the file before anything is allocated; a lump
// that claims more is reported with the archive's name and gives null.
#include "resources/PaletteData.h"

#include <memory>

class VirtualFile;

// Without base colours the variants' names are still consumed but no variant is
// kept, as a palette of no colours has nothing to swap. A variant name longer
// than the format allows is refused as corrupt.
std::unique_ptr<PaletteData> ReadPaletteLump(VirtualFile &file, const char *archivePath, const char *lumpName);
