/*
 * Implements "tlftool verify": takes exactly one archive path, opens it with the engine's lump
 * manager and prints either the first fault VerifyArchive reports or the lump count. Exit codes
 * are 0 for a sound archive, 1 for a fault and 2 through UsageError for a bad command line.
 */
#include "ArchiveVerifier.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "resources/ArchiveFault.h"
#include "resources/TindleLumpManager.h"

#include <cstdio>
#include <filesystem>

namespace
{
constexpr const char *kHelp = R"(usage: tlftool verify ARCHIVE

Checks ARCHIVE as strictly as the tool writes it:
  - the directory fits in the file and every lump's tag lies inside it;
  - names are unique, free of zero bytes and sorted in byte order (the order
    the engine's binary search needs);
  - every body starts behind the directory and ends before the next begins;
  - every tag is a printable type name followed only by padding;
  - IMAGE, PALETTE and script lumps (names ending in .lua) read with the
    engine's own readers, and images use a pixel format that can be uploaded.
Prints a summary and exits 0 when the archive is sound; otherwise names the
first fault on standard error and exits 1.
)";
}

int RunVerifyCommand(int argc, char **argv)
{
    // Empty sets leave only --help and -h accepted, so any other word starting with "-" makes
    // Parse fail.
    ToolArguments args({}, {});
    if (!args.Parse(argc, argv))
        return UsageError("verify", args.GetError().c_str());
    if (args.Has("--help") || args.Has("-h"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.Positional().size() != 1)
        return UsageError("verify", "give one archive");

    const std::string &path = args.Positional()[0];
    TindleLumpManager manager;
    manager.Open(path.c_str());
    std::string fault;
    std::error_code error;
    // When opening fails, a regular file is reported with LastArchiveFault(), while a missing path
    // or a directory gets "cannot be read". The error_code overload keeps is_regular_file from
    // throwing.
    if (!manager.IsOpen())
        fault = std::filesystem::is_regular_file(path, error) ? LastArchiveFault() : "cannot be read";
    else
        fault = VerifyArchive(manager);
    // An empty fault string means every check passed.
    if (!fault.empty())
    {
        std::fprintf(stderr, "tlftool verify: %s: %s\n", path.c_str(), fault.c_str());
        return 1;
    }
    std::printf("%s: %u lumps, sound\n", path.c_str(), manager.EntryCount());
    return 0;
}
