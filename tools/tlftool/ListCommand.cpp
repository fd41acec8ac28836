/*
 * Implements the list command, which opens the archive and prints one row per directory entry, in
 * directory order. Each row shows the body's offset, its stored size, the trimmed type tag and the
 * name. IMAGE lumps also get their pixel format and texture size. ComputeLumpSizes runs once
 * before the loop and returns one size per entry, so sizes[i] belongs to entry i.
 */
#include "ArchiveLayout.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "resources/ImageCompressionInfo.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfFormat.h"

#include <cstdio>

namespace
{
constexpr const char *kHelp = R"(usage: tlftool list ARCHIVE

Lists the lumps of ARCHIVE in directory order, one a line: the body's offset,
its stored size in bytes (up to the next body or the end of the file, tag
included), its type tag and its name. IMAGE lumps also show their pixel
format and texture size. Bytes outside printable ASCII are shown as \xNN.
)";
}

int RunListCommand(int argc, char **argv)
{
    ToolArguments args({}, {});
    if (!args.Parse(argc, argv))
        return UsageError("list", args.GetError().c_str());
    if (args.Has("--help") || args.Has("-h"))
    {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.Positional().size() != 1)
        return UsageError("list", "give one archive");

    TindleLumpManager manager;
    manager.Open(args.Positional()[0].c_str());
    // A failed open ends the command with exit 1 and prints no message of its own here.
    if (!manager.IsOpen())
        return 1;
    std::vector<uint32_t> sizes = ComputeLumpSizes(manager);
    std::printf("%10s %10s  %-10s  %s\n", "offset", "size", "type", "name");
    for (uint32_t i = 0; i < manager.EntryCount(); i++)
    {
        const TlfEntry *entry = manager.GetEntry(static_cast<int32_t>(i));
        std::string type = TrimmedTag(LumpTag(manager, static_cast<int32_t>(i)));
        std::string detail;
        if (type == kImageLumpType)
        {
            // If the image cannot be decoded, the detail is simply left empty and the row is still
            // printed.
            if (std::unique_ptr<ImageData> image = manager.ReadImageData(entry->name.c_str()))
                detail = std::string("  (") + ImageCompressionName(image->compression) + " " +
                         std::to_string(image->textureWidth) + "x" + std::to_string(image->textureHeight) + ")";
        }
        // The tag and the name both pass through Printable, so a byte outside printable ASCII
        // shows as \xNN instead of reaching the terminal raw.
        std::printf("%10u %10u  %-10s  %s%s\n", entry->offset, sizes[i], Printable(type).c_str(),
                    Printable(entry->name).c_str(), detail.c_str());
    }
    return 0;
}
