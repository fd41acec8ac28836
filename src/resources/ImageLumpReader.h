#pragma once
// Reads the body of an IMAGE lump, from the byte behind its type tag. Every length
// is checked against what is left of the file before anything is read; a lump
// that claims more is reported with the archive's name and gives null. The
// archive and lump names are used only in messages.
#include "resources/ImageData.h"

#include <memory>

class VirtualFile;

// Compression 0 gives a record without pixels (all sizes zero), as stored lumps
// of that kind have no upload. Pixel data too short for the texture size and
// format it claims is refused, because the upload would read past it.
std::unique_ptr<ImageData> ReadImageLump(VirtualFile &file, const char *archivePath, const char *lumpName);
