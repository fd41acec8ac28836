#include "resources/ArchiveFault.h"

#include <cstdarg>
#include <cstdio>

void ReportArchiveFault(const char *archivePath, const char *format, ...)
{
    char detail[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(detail, sizeof(detail), format, args);
    va_end(args);
    DebugForcePrint("TindleLumpManager:  Error, %s is corrupt: %s\n", archivePath ? archivePath : "(unnamed)", detail);
}
