/*
 * Reads a 32-bit source length, checks it against the bytes left in the file, then copies that
 * many bytes into a new script named under Data/Scripts/.
 */
#include "resources/ScriptLumpReader.h"

#include "resources/ArchiveFault.h"
#include "resources/VirtualFile.h"

std::unique_ptr<TarballScript> ReadScriptLump(VirtualFile &file, const char *archivePath, const char *lumpName)
{
    uint32_t sourceLength = 0;
    if (!file.ReadU32(sourceLength))
    {
        ReportArchiveFault(archivePath, "lump %s ends before its source length", lumpName);
        return nullptr;
    }
    // Checked before the resize, so a corrupt length never allocates more than the file still
    // holds.
    if (sourceLength > file.GetRemaining())
    {
        ReportArchiveFault(archivePath, "lump %s claims %u source bytes, only %u remain in the file", lumpName,
                           sourceLength, file.GetRemaining());
        return nullptr;
    }
    auto script = std::make_unique<TarballScript>();
    script->path = std::string("Data/Scripts/") + lumpName;
    script->source.resize(sourceLength);
    file.Read(script->source.data(), 1, sourceLength);
    return script;
}
