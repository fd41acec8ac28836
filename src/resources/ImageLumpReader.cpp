/*
 * Parses an IMAGE lump body in this order: compression byte, six 32-bit sizes, a pixel byte count,
 * the pixels, a hitbox count byte, then the hitboxes. After the first byte, each failure reports
 * through ReportArchiveFault and yields null. The pixel length is tested twice, first against the
 * bytes left in the file and then against what the claimed texture size and format need.
 */
#include "resources/ImageLumpReader.h"

#include "core/DebugLog.h"
#include "resources/ArchiveFault.h"
#include "resources/TlfFormat.h"
#include "resources/VirtualFile.h"

std::unique_ptr<ImageData> ReadImageLump(VirtualFile &file, const char *archivePath, const char *lumpName)
{
    auto image = std::make_unique<ImageData>();
    if (!file.ReadU8(image->compression))
    {
        ReportArchiveFault(archivePath, "lump %s ends before its image header", lumpName);
        return nullptr;
    }
    DebugPrint("Compress type %i\n", image->compression);
    // This case returns the record with only its compression set, not null, and reads nothing more
    // of the lump.
    if (image->compression == static_cast<uint8_t>(ImageCompression::Invalid))
    {
        DebugForcePrint("Compression error in %s\n", lumpName);
        return image;
    }

    uint32_t pixelBytes = 0;
    bool complete = file.ReadU32(image->fullWidth) && file.ReadU32(image->fullHeight) && file.ReadU32(image->offsetX) &&
                    file.ReadU32(image->offsetY) && file.ReadU32(image->textureWidth) &&
                    file.ReadU32(image->textureHeight);
    if (complete)
        DebugPrint("Statistcs read %i %i\n", static_cast<int32_t>(image->fullWidth),
                   static_cast<int32_t>(image->fullHeight));
    if (!complete || !file.ReadU32(pixelBytes))
    {
        ReportArchiveFault(archivePath, "lump %s ends inside its image header", lumpName);
        return nullptr;
    }
    DebugPrint("Raw data to read: %s %i bytes\n", lumpName, static_cast<int32_t>(pixelBytes));
    if (pixelBytes > file.GetRemaining())
    {
        ReportArchiveFault(archivePath, "lump %s claims %u pixel bytes, only %u remain in the file", lumpName,
                           pixelBytes, file.GetRemaining());
        return nullptr;
    }
    // Held in 64 bits, as RequiredPixelBytes returns it, so comparing with the 32-bit count
    // truncates nothing.
    uint64_t needed = RequiredPixelBytes(image->compression, image->textureWidth, image->textureHeight);
    if (needed > pixelBytes)
    {
        ReportArchiveFault(archivePath, "lump %s holds %u pixel bytes, its %ux%u %s texture needs %llu", lumpName,
                           pixelBytes, image->textureWidth, image->textureHeight,
                           ImageCompressionName(image->compression), static_cast<unsigned long long>(needed));
        return nullptr;
    }
    // The two checks above guarantee that all pixelBytes bytes are present, so the read's result
    // is not tested.
    image->pixels.resize(pixelBytes);
    file.Read(image->pixels.data(), 1, pixelBytes);
    DebugPrint("Data read successfully\n");

    uint8_t hitboxCount = 0;
    if (!file.ReadU8(hitboxCount))
    {
        ReportArchiveFault(archivePath, "lump %s ends before its hitbox count", lumpName);
        return nullptr;
    }
    // Checked before resizing, so the four 16-bit reads per box below cannot run past the end of
    // the file.
    if (static_cast<uint32_t>(hitboxCount) * kImageHitboxSize > file.GetRemaining())
    {
        ReportArchiveFault(archivePath, "lump %s claims %u hitboxes, only %u bytes remain in the file", lumpName,
                           hitboxCount, file.GetRemaining());
        return nullptr;
    }
    image->hitboxes.resize(hitboxCount);
    for (ImageHitbox &box : image->hitboxes)
    {
        file.ReadU16(box.left);
        file.ReadU16(box.top);
        file.ReadU16(box.right);
        file.ReadU16(box.bottom);
    }
    return image;
}
