#pragma once
// The one report for a corrupt archive: every reader that finds a directory, lump
// or field claiming more than the file holds says so here, naming the archive,
// and then refuses the data rather than read past it.
#include "core/DebugLog.h"

void ReportArchiveFault(const char *archivePath, const char *format, ...) ZX_PRINTF(2, 3);
