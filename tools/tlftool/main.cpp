// tlftool: builds, lists, unpacks and checks TLF lump archives with the engine's
// own reader, so that what the tool accepts the game reads the same way.
#include "ToolCommands.h"

#include <cstdio>
#include <cstring>

namespace
{
// main matches the command word against these names exactly, and PrintHelp lists them in this
// order.
const ToolCommand kCommands[] = {
    {"list", "list every lump: offset, size, type and name", RunListCommand},
    {"extract", "write one lump, several or all to files", RunExtractCommand},
    {"pack", "pack files or directories into a sorted archive", RunPackCommand},
    {"verify", "check an archive and name its first fault", RunVerifyCommand},
    {"build-level", "cut level pictures into a level archive", RunBuildLevelCommand},
    {"check-level", "find what would go wrong with a level in the game", RunCheckLevelCommand},
    {"import-tiled", "make a level and its map script from a Tiled map", RunImportTiledCommand},
};

void PrintHelp(std::FILE *out)
{
    std::fprintf(out, "usage: tlftool COMMAND [OPTIONS] [ARGUMENTS]\n\n"
                      "Builds, inspects and checks TLF lump archives.\n\ncommands:\n");
    for (const ToolCommand &command : kCommands)
        std::fprintf(out, "  %-11s %s\n", command.name, command.summary);
    std::fprintf(out, "\nRun \"tlftool COMMAND --help\" for the options of a command.\n");
}
} // namespace

int UsageError(const char *command, const char *message)
{
    // Appends a hint to that command's help so the user knows where to look.
    std::fprintf(stderr, "tlftool %s: %s (see \"tlftool %s --help\")\n", command, message, command);
    return 2;
}

int main(int argc, char **argv)
{
    // With no command the help goes to standard error with exit 2, unlike an explicit help
    // request, which goes to standard output with 0.
    if (argc < 2)
    {
        PrintHelp(stderr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "help") == 0)
    {
        PrintHelp(stdout);
        return 0;
    }
    for (const ToolCommand &command : kCommands)
    {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "tlftool: unknown command \"%s\"\n\n", argv[1]);
    PrintHelp(stderr);
    return 2;
}
