#pragma once
// Reads the body of a script lump, from the byte behind its tag (script lumps may
// carry any tag). A source length past the end of the file is reported with the
// archive's name and gives null.
#include "resources/TarballScript.h"

#include <memory>

class VirtualFile;

std::unique_ptr<TarballScript> ReadScriptLump(VirtualFile &file, const char *archivePath, const char *lumpName);
