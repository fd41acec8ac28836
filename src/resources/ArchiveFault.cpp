/*
 * Keeps the latest corrupt-archive detail, cut to 511 characters, in one function-local string and
 * also prints it, prefixed with the archive's name or "(unnamed)".
 */
#include "resources/ArchiveFault.h"

#include <cstdarg>
#include <cstdio>

namespace
{
std::string &LastFault()
{
    static std::string fault;
    return fault;
}
} // namespace

void ReportArchiveFault(const char *archivePath, const char *format, ...)
{
    char detail[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(detail, sizeof(detail), format, args);
    va_end(args);
    LastFault() = detail;
    DebugForcePrint("TindleLumpManager:  Error, %s is corrupt: %s\n", archivePath ? archivePath : "(unnamed)", detail);
}

const std::string &LastArchiveFault()
{
    return LastFault();
}
