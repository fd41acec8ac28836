#pragma once
// The one report for a corrupt archive: every reader that finds a directory, lump
// or field claiming more than the file holds says so here, naming the archive,
// and then refuses the data rather than read past it.
#include "core/DebugLog.h"

#include <string>

void ReportArchiveFault(const char *archivePath, const char *format, ...) ZX_PRINTF(2, 3);
// The detail of the latest report (without the archive's name), for tools that
// name the fault in their own words; empty before the first.
const std::string &LastArchiveFault();
