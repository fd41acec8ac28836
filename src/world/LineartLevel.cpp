/*
 * Builds a level out of a grid of chunks. FromArchive reads the MAPINFO header (grid size, chunk
 * size, three lump-name prefixes), and Precache then loads each chunk's back and front pictures
 * and its CLIP mask. SetSolidPixels instead replaces every chunk with a mask cut from one flat
 * array. Each tick, Stream uploads the chunks near the view as textures and unloads those idle too
 * long, reading raw pixels back first. Render draws the uploaded chunks through display lists
 * cached per chunk. IsSolid answers collision from the masks, which, like mChunks itself, are
 * stored column by column (index x * height + y).
 */
#include "world/LineartLevel.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/ImageData.h"
#include "resources/ImageOpacity.h"
#include "resources/LoadInterrupt.h"
#include "resources/TextureUpload.h"
#include "resources/TindleLumpManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
// FromArchive accepts a MAPINFO lump only when its first byte is this value.
constexpr uint8_t kLineArtMapType = 1;
// Chunk lump names carry three digits per coordinate.
constexpr uint32_t kMaxGridSide = 1000;
// Used for both sides when the header gives zero for either side.
constexpr uint32_t kDefaultChunkSize = 256;
// A collision mask's sides are 16-bit: no chunk wider or taller can be covered,
// and with at most 1000 chunks a side the level's pixels stay within int32.
constexpr uint32_t kMaxChunkSide = 65535;

const char *ArchiveName(const TindleLumpManager &archive)
{
    return archive.OpenPath() ? archive.OpenPath() : "(archive)";
}

// The chunk's picture layer as read, or null with a message naming the archive,
// the lump and the fault when it can never be uploaded: refused once here, it is
// not retried (and reported) at every tick the chunk is in view.
std::unique_ptr<ImageData> Uploadable(std::unique_ptr<ImageData> image, const TindleLumpManager &archive,
                                      const std::string &lump, int32_t maxTextureSize, const char *consequence)
{
    // A missing lump comes in as null and passes through without a message.
    if (!image)
        return image;
    const std::string fault = UploadFault(image->compression, image->textureWidth, image->textureHeight,
                                          image->GetPixelBytes(), maxTextureSize);
    if (fault.empty())
        return image;
    DebugForcePrint("[Fail ImageLump] %s: %s: %s; %s.\n", ArchiveName(archive), lump.c_str(), fault.c_str(),
                    consequence);
    return nullptr;
}

// Prefix "BK", column 12 and row 5 give "BK012005". With the grid capped at 1000 a side, each
// number stays at three digits. A prefix holds at most 255 bytes (one-byte length), so 300 bytes
// hold prefix, six digits and terminator.
std::string ChunkLumpName(const std::string &prefix, uint32_t column, uint32_t row)
{
    char name[300];
    std::snprintf(name, sizeof name, "%s%03u%03u", prefix.c_str(), column, row);
    return name;
}

// A one-byte length followed by that many bytes. A zero length reads nothing more and yields an
// empty string.
bool ReadPrefixedString(VirtualFile &file, std::string &text)
{
    uint8_t length = 0;
    if (!file.ReadU8(length))
        return false;
    text.assign(length, '\0');
    return length == 0 || file.Read(text.data(), 1, length);
}

// Keeps the loading screen quiet for a scope, restoring what it was before:
// streaming uploads during play must not draw loading frames.
class LoadScreenSuppression
{
public:
    // Restoring the earlier state rather than false lets this nest inside a scope that had already
    // suppressed the screen.
    LoadScreenSuppression() : mScreen(Global().rLoadInterrupt)
    {
        if (mScreen)
        {
            mWas = mScreen->IsSuppressed();
            mScreen->SetSuppressed(true);
        }
    }
    ~LoadScreenSuppression()
    {
        if (mScreen)
            mScreen->SetSuppressed(mWas);
    }

private:
    LoadInterrupt *mScreen;
    bool mWas = false;
};
} // namespace

LineartChunk::LineartChunk() = default;
LineartChunk::~LineartChunk() = default;

// Column-major: in a mask 4 pixels tall, pixel (2, 1) is entry 2 * 4 + 1 = 9.
bool LineartChunk::IsMaskSolid(uint32_t x, uint32_t y) const
{
    // A mask smaller than its chunk leaves the rest of the chunk free.
    return x < maskWidth && y < maskHeight && mask[static_cast<size_t>(x) * maskHeight + y] != 0;
}

// mChunks starts as columns * rows null entries, indexed column * mRows + row like GetChunk.
LineartLevel::LineartLevel(uint32_t columns, uint32_t rows, uint32_t chunkWidth, uint32_t chunkHeight)
    : mColumns(columns), mRows(rows), mChunkWidth(chunkWidth ? chunkWidth : kDefaultChunkSize),
      mChunkHeight(chunkHeight ? chunkHeight : kDefaultChunkSize)
{
    mChunks.resize(static_cast<size_t>(mColumns) * mRows);
}

// Frees each held chunk's display lists and textures.
LineartLevel::~LineartLevel()
{
    for (auto &chunk : mChunks)
        if (chunk)
            UnloadChunk(*chunk);
}

// Null both outside the grid and for a cell whose chunk was never kept.
LineartChunk *LineartLevel::GetChunk(uint32_t column, uint32_t row) const
{
    if (column >= mColumns || row >= mRows)
        return nullptr;
    return mChunks[static_cast<size_t>(column) * mRows + row].get();
}

std::unique_ptr<LineartLevel> LineartLevel::FromArchive(TindleLumpManager &archive, const char *lumpName)
{
    DebugPushPrint(false, "[Begin GetLineartLevel] %s\n", lumpName ? lumpName : "(null)");
    if (!archive.IsOpen() || !lumpName)
    {
        DebugPopPrint("[Fail GetLineartLevel] Error in TLF file\n");
        return nullptr;
    }
    DebugPrint("Finding map type in %s\n", lumpName);
    VirtualFile &file = archive.GetFile();
    uint8_t type = 0;
    // The printed type stays 0 when the seek or the read failed.
    if (!archive.SeekToLump(lumpName, "MAPINFO") || !file.ReadU8(type) || type != kLineArtMapType)
    {
        DebugPrint("Map type %i\n", type);
        DebugPopPrint("[Fail GetLineartLevel] Map is the wrong type\n");
        return nullptr;
    }
    DebugPrint("Map type %i\n", type);

    // Field order in MAPINFO: columns, rows, a skipped word, chunk width, chunk height, another
    // skipped word, then the back, front and collision prefixes, one byte and one text. The byte
    // and text are only stored.
    uint32_t columns = 0, rows = 0, unused = 0, chunkWidth = 0, chunkHeight = 0;
    std::string back, front, collision, text;
    uint8_t byte = 0;
    const bool read = file.ReadU32(columns) && file.ReadU32(rows) && file.ReadU32(unused) && file.ReadU32(chunkWidth) &&
                      file.ReadU32(chunkHeight) && file.ReadU32(unused) && ReadPrefixedString(file, back) &&
                      ReadPrefixedString(file, front) && ReadPrefixedString(file, collision) && file.ReadU8(byte) &&
                      ReadPrefixedString(file, text);
    // A grid beyond what chunk names can address is a corrupt lump, not a huge level.
    if (!read || columns > kMaxGridSide || rows > kMaxGridSide)
    {
        DebugForcePrint("[Fail GetLineartLevel] %s: the MAPINFO lump %s is corrupt\n",
                        archive.OpenPath() ? archive.OpenPath() : "(archive)", lumpName);
        DebugPopPrint("[Fail GetLineartLevel] Map is the wrong type\n");
        return nullptr;
    }
    const char *path = ArchiveName(archive);
    if (chunkWidth > kMaxChunkSide || chunkHeight > kMaxChunkSide)
    {
        DebugForcePrint("[Fail GetLineartLevel] %s: the MAPINFO lump %s gives chunks of %u x %u pixels, more than "
                        "the %u a collision mask can cover\n",
                        path, lumpName, chunkWidth, chunkHeight, kMaxChunkSide);
        DebugPopPrint("[Fail GetLineartLevel] Map is the wrong type\n");
        return nullptr;
    }
    // An empty grid is only warned about: the level is built, and Render returns at once for it.
    if (columns == 0 || rows == 0)
        DebugForcePrint("Warning, %s: the MAPINFO lump %s gives a grid of %u x %u chunks: the level is empty\n", path,
                        lumpName, columns, rows);
    // Chunk sides are taken only as a pair: 512 x 0 becomes 256 x 256, not 512 x 256.
    const bool sized = chunkWidth != 0 && chunkHeight != 0;
    if (!sized && (chunkWidth != 0 || chunkHeight != 0))
        DebugForcePrint("Warning, %s: the MAPINFO lump %s gives chunks of %u x %u pixels: both sides stay at %u\n",
                        path, lumpName, chunkWidth, chunkHeight, kDefaultChunkSize);
    auto level = std::make_unique<LineartLevel>(columns, rows, sized ? chunkWidth : 0, sized ? chunkHeight : 0);
    level->mBackPrefix = back;
    level->mFrontPrefix = front;
    level->mCollisionPrefix = collision;
    level->mUnusedByte = byte;
    level->mUnusedText = text;
    DebugPopPrint("[Complete GetLineartLevel]\n");
    return level;
}

// Source rows are (width + 7) / 8 bytes, lowest bit first. With width 10 a row is 2 bytes, and
// pixel (9, y) is bit 1 of byte y * 2 + 1. The size test multiplies in 64 bits. On any failure the
// mask is left empty with both sides 0.
bool LineartLevel::BuildMask(LineartChunk &chunk, uint32_t width, uint32_t height, const uint8_t *bits,
                             uint32_t byteCount)
{
    chunk.mask.clear();
    chunk.maskWidth = chunk.maskHeight = 0;
    const uint32_t rowBytes = (width + 7) / 8;
    if (width == 0 || height == 0 || !bits || static_cast<uint64_t>(rowBytes) * height > byteCount)
        return false;
    chunk.maskWidth = width;
    chunk.maskHeight = height;
    chunk.mask.assign(static_cast<size_t>(width) * height, 0);
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
            chunk.mask[static_cast<size_t>(x) * height + y] = (bits[y * rowBytes + x / 8] >> (x % 8)) & 1u;
    return true;
}

void LineartLevel::Precache(TindleLumpManager &archive)
{
    DebugPushPrint(false, "[Begin Level Precache]\n");
    DebugPrint("Names %s %s %s\n", mBackPrefix.c_str(), mFrontPrefix.c_str(), mCollisionPrefix.c_str());
    DebugPrint("Sizes %i %i\n", static_cast<int>(mColumns), static_cast<int>(mRows));
    VirtualFile &file = archive.GetFile();
    const char *path = ArchiveName(archive);
    // 0 is passed as the limit when there is no display manager.
    const int32_t maxTextureSize = Global().rDisplayManager ? DisplayManager::GetMaxTextureSize() : 0;
    for (uint32_t i = 0; i < mColumns; i++)
        for (uint32_t j = 0; j < mRows; j++)
        {
            auto chunk = std::make_unique<LineartChunk>();
            const std::string backName = ChunkLumpName(mBackPrefix, i, j);
            const std::string frontName = ChunkLumpName(mFrontPrefix, i, j);
            const std::string clipName = ChunkLumpName(mCollisionPrefix, i, j);

            DebugPushPrint(false, "[Begin ImageLump] %s\n", backName.c_str());
            chunk->backImage = Uploadable(archive.ReadImageData(backName.c_str()), archive, backName, maxTextureSize,
                                          "the chunk has no picture");
            // The front layer is optional, so its absence is kept quiet, and quiet reporting is
            // switched off again right after.
            archive.SetQuietMissingImage(true);
            chunk->frontImage = Uploadable(archive.ReadImageData(frontName.c_str()), archive, frontName, maxTextureSize,
                                           "the chunk has no front layer");
            archive.SetQuietMissingImage(false);
            // A front layer without a back picture is dropped, because DrawChunk draws nothing for
            // a chunk without backBitmap.
            if (!chunk->backImage)
                chunk->frontImage.reset();
            // Judged once here so that DrawChunk can turn blending off for fully opaque back
            // pictures.
            chunk->backOpaque = chunk->backImage && IsFullyOpaque(*chunk->backImage);
            DebugPopPrint("[Complete ImageLump]\n");

            DebugPushPrint(false, "[Begin ClipLump] %s\n", clipName.c_str());
            uint8_t unused = 0;
            uint16_t width = 0, height = 0;
            uint32_t byteCount = 0;
            // CLIP header: one byte, 16-bit width and height, 32-bit byte count. The bits
            // themselves are read in place from the file's buffer at the current position.
            if (archive.SeekToLump(clipName.c_str(), "CLIP") && file.ReadU8(unused) && file.ReadU16(width) &&
                file.ReadU16(height) && file.ReadU32(byteCount))
            {
                // The byte count is checked against what remains first, so BuildMask never reads
                // past the buffer. A mask larger than its chunk is kept with only a warning;
                // IsSolid never asks for a pixel outside the chunk.
                if (byteCount > file.GetRemaining())
                    DebugForcePrint("[Fail ClipLump] %s: %s claims %u bytes, only %u remain\n", path, clipName.c_str(),
                                    byteCount, file.GetRemaining());
                else if (width == 0 || height == 0)
                    DebugForcePrint("[Fail ClipLump] %s: %s holds a %u x %u mask: the chunk has no collision\n", path,
                                    clipName.c_str(), width, height);
                else if (!BuildMask(*chunk, width, height, file.GetBytes().data() + file.GetPosition(), byteCount))
                    DebugForcePrint("[Fail ClipLump] %s: %s is too short for a %u x %u mask\n", path, clipName.c_str(),
                                    width, height);
                else if (width > mChunkWidth || height > mChunkHeight)
                    DebugForcePrint("Warning, %s: %s holds a %u x %u mask for a %u x %u chunk: the part outside the "
                                    "chunk is never used\n",
                                    path, clipName.c_str(), width, height, mChunkWidth, mChunkHeight);
                DebugPopPrint("[Complete ClipLump]\n");
            }
            else
            {
                // Tells an absent lump from a malformed one. The pushed print scope is then closed
                // without a completion line.
                if (archive.FindLump(clipName.c_str()) < 0)
                    DebugForcePrint("[Fail ClipLump] %s Not found.\n", clipName.c_str());
                else
                    DebugForcePrint("[Fail ClipLump] %s: %s is not a CLIP lump or ends inside its header\n", path,
                                    clipName.c_str());
                DebugPopPrint(nullptr);
            }
            // A chunk with neither picture nor mask behaves exactly like none at all;
            // not keeping it spares a huge grid of absent lumps its memory.
            if (chunk->backImage || chunk->HasMask())
                mChunks[static_cast<size_t>(i) * mRows + j] = std::move(chunk);
        }
    DebugPopPrint("[Complete Level Precache]\n");
}

// solid is row-major, width * height. With 256-pixel chunks, local x 3 in column 1 reads px 259,
// and pixels beyond width or height stay free. Every cell gets a new mask-only chunk in place of
// whatever it held.
void LineartLevel::SetSolidPixels(uint32_t width, uint32_t height, const std::vector<uint8_t> &solid)
{
    for (uint32_t i = 0; i < mColumns; i++)
        for (uint32_t j = 0; j < mRows; j++)
        {
            auto chunk = std::make_unique<LineartChunk>();
            chunk->maskWidth = mChunkWidth;
            chunk->maskHeight = mChunkHeight;
            chunk->mask.assign(static_cast<size_t>(mChunkWidth) * mChunkHeight, 0);
            for (uint32_t x = 0; x < mChunkWidth; x++)
                for (uint32_t y = 0; y < mChunkHeight; y++)
                {
                    const uint32_t px = i * mChunkWidth + x, py = j * mChunkHeight + y;
                    if (px < width && py < height && solid[static_cast<size_t>(py) * width + px])
                        chunk->mask[static_cast<size_t>(x) * mChunkHeight + y] = 1;
                }
            mChunks[static_cast<size_t>(i) * mRows + j] = std::move(chunk);
        }
}

// x = -1 becomes 4294967295, so its column is far past mColumns and the result is solid. Inside
// the grid, a missing chunk or a chunk without a mask is free.
bool LineartLevel::IsSolid(int32_t x, int32_t y) const
{
    // As unsigned, negative coordinates lie far outside the grid: the world's edge is a wall.
    const uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    const uint32_t column = ux / mChunkWidth, row = uy / mChunkHeight;
    if (column >= mColumns || row >= mRows)
        return true;
    const LineartChunk *chunk = GetChunk(column, row);
    return chunk && chunk->HasMask() && chunk->IsMaskSolid(ux % mChunkWidth, uy % mChunkHeight);
}

// With at most 1000 chunks of at most 65535 pixels a side, both products fit in 32 bits.
void LineartLevel::SizeInPixels(uint32_t &width, uint32_t &height) const
{
    width = mColumns * mChunkWidth;
    height = mRows * mChunkHeight;
}

// Adds a two-chunk margin on each side, with exclusive ends clamped to the grid. With 256-pixel
// chunks, left 600 and right 1400 give columns 2 - 2 = 0 to 5 + 2 = 7. A left edge of -100
// truncates to 0 and gives -2, which is clamped to 0.
ChunkRange LineartLevel::RangeFor(const ViewRect &view) const
{
    ChunkRange range{static_cast<int32_t>(view.left / static_cast<float>(mChunkWidth)) - 2,
                     static_cast<int32_t>(view.top / static_cast<float>(mChunkHeight)) - 2,
                     static_cast<int32_t>(view.right / static_cast<float>(mChunkWidth)) + 2,
                     static_cast<int32_t>(view.bottom / static_cast<float>(mChunkHeight)) + 2};
    range.firstColumn = std::max(range.firstColumn, 0);
    range.firstRow = std::max(range.firstRow, 0);
    range.endColumn = std::min(range.endColumn, static_cast<int32_t>(mColumns));
    range.endRow = std::min(range.endRow, static_cast<int32_t>(mRows));
    return range;
}

// Every loaded chunk ages first; idleTicks -1 marks an unloaded chunk, which ages no further. A
// chunk in range is then uploaded (nothing happens if it already is) and reset to 0, so a chunk
// stays in view without ever reaching the limit. Pixels are read back before the textures go, so
// the chunk can be uploaded again later.
void LineartLevel::Stream(const ViewRect &view)
{
    const ChunkRange range = RangeFor(view);
    for (auto &chunk : mChunks)
        if (chunk && chunk->idleTicks >= 0 && ++chunk->idleTicks > kUnloadAfterTicks)
        {
            RestorePictures(*chunk);
            UnloadChunk(*chunk);
            chunk->idleTicks = -1;
        }
    LoadScreenSuppression quiet;
    for (int32_t i = range.firstColumn; i < range.endColumn; i++)
        for (int32_t j = range.firstRow; j < range.endRow; j++)
            if (LineartChunk *chunk = GetChunk(i, j))
            {
                UploadChunk(*chunk, static_cast<uint32_t>(i), static_cast<uint32_t>(j));
                chunk->idleTicks = 0;
            }
}

void LineartLevel::UploadChunk(LineartChunk &chunk, uint32_t column, uint32_t row)
{
    // Nothing to do when the chunk is already uploaded or has no picture.
    if (chunk.backBitmap || !chunk.backImage)
        return;
    // Data that can never become a texture is said once and let go, rather than
    // failing (and warning) again at every tick the chunk is in view. A level read
    // from an archive has been checked already; this catches images set directly.
    const int32_t maxTextureSize = DisplayManager::GetMaxTextureSize();
    auto keepUploadable = [&](std::unique_ptr<ImageData> &image, const char *consequence)
    {
        const std::string fault = UploadFault(image->compression, image->textureWidth, image->textureHeight,
                                              image->GetPixelBytes(), maxTextureSize);
        if (fault.empty())
            return true;
        DebugForcePrint("[Fail ImageLump] chunk %u %u: %s; %s.\n", column, row, fault.c_str(), consequence);
        image.reset();
        return false;
    };
    if (!keepUploadable(chunk.backImage, "the chunk has no picture"))
    {
        chunk.frontImage.reset();
        return;
    }
    if (chunk.frontImage)
        keepUploadable(chunk.frontImage, "the chunk has no front layer");
    // Linear when shrinking, nearest when enlarging, clamped at the edges. Gives null when the
    // bitmap got no texture.
    auto upload = [](ImageData &image)
    {
        image.textureParameters.minFilter = GL_LINEAR;
        image.textureParameters.magFilter = GL_NEAREST;
        image.textureParameters.wrapS = image.textureParameters.wrapT = GL_CLAMP_TO_EDGE;
        std::unique_ptr<Bitmap> bitmap = Bitmap::FromImageData(image);
        return bitmap->GetTexture() ? std::move(bitmap) : nullptr;
    };
    chunk.backBitmap = upload(*chunk.backImage);
    // The front layer is uploaded only over a back picture that succeeded.
    if (chunk.backBitmap && chunk.frontImage)
        chunk.frontBitmap = upload(*chunk.frontImage);
    // While uploaded, a raw picture lives in the texture only: keeping it in both
    // places doubled what the level's pictures cost. The unload reads it back.
    for (auto [image, bitmap] : {std::pair{chunk.backImage.get(), chunk.backBitmap.get()},
                                 std::pair{chunk.frontImage.get(), chunk.frontBitmap.get()}})
        if (image && bitmap && image->compression == static_cast<uint8_t>(ImageCompression::RawRGBA))
            std::vector<uint8_t>().swap(image->pixels);
}

// Reads level 0 of the texture back as tightly packed RGBA (pack alignment 1), width * height * 4
// bytes. Only images whose pixels were freed and whose texture still exists are read back, so this
// must run before UnloadChunk.
void LineartLevel::RestorePictures(LineartChunk &chunk)
{
    for (auto [image, bitmap] : {std::pair{chunk.backImage.get(), chunk.backBitmap.get()},
                                 std::pair{chunk.frontImage.get(), chunk.frontBitmap.get()}})
    {
        if (!image || !bitmap || !image->pixels.empty())
            continue;
        image->pixels.resize(static_cast<size_t>(image->textureWidth) * image->textureHeight * 4);
        glBindTexture(GL_TEXTURE_2D, bitmap->GetTexture());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Keeps the images and the mask, so only the GPU side goes. The lists bind the bitmap's texture,
// so they are deleted along with it, and a list id of 0 means none.
void LineartLevel::UnloadChunk(LineartChunk &chunk)
{
    if (chunk.backList)
        glDeleteLists(chunk.backList, 1);
    if (chunk.frontList)
        glDeleteLists(chunk.frontList, 1);
    chunk.backList = chunk.frontList = 0;
    chunk.backBitmap.reset();
    chunk.frontBitmap.reset();
}

int32_t LineartLevel::CountUploadedChunks() const
{
    return static_cast<int32_t>(
        std::count_if(mChunks.begin(), mChunks.end(), [](const auto &chunk) { return chunk && chunk->backBitmap; }));
}

// Moves the world by the view's top-left and to depth -0.75. Each chunk is then moved to its pixel
// origin, drawn, and moved back. Blending and alpha test are the default state that DrawChunk
// switches off only for opaque backs.
void LineartLevel::Render(const ViewRect &view)
{
    if (mChunks.empty())
        return;
    OptionsManager *options = Global().rOptionsManager;
    const bool showMask = options && options->GetOptionBool("ShowHitboxes");
    DisplayManager::PushModelView();
    glTranslatef(-view.left, -view.top, -0.75f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const ChunkRange range = RangeFor(view);
    for (int32_t i = range.firstColumn; i < range.endColumn; i++)
        for (int32_t j = range.firstRow; j < range.endRow; j++)
            if (LineartChunk *chunk = GetChunk(i, j))
            {
                // Column 3 of 256-pixel chunks starts at x 768.
                const float dx = static_cast<float>(i * static_cast<int32_t>(mChunkWidth));
                const float dy = static_cast<float>(j * static_cast<int32_t>(mChunkHeight));
                glTranslatef(dx, dy, 0.0f);
                DrawChunk(*chunk, showMask);
                glTranslatef(-dx, -dy, 0.0f);
            }
    DisplayManager::PopModelView();
}

void LineartLevel::DrawChunk(LineartChunk &chunk, bool showMask) const
{
    if (!chunk.backBitmap)
        return;
    // The first draw compiles the quad into a display list while executing it, and later draws
    // replay that list. Because the list holds the texture bind and the bitmap offsets, it is
    // valid only as long as that bitmap.
    auto layer = [](uint32_t &list, const Bitmap &bitmap, float depthShift) {
        if (list)
        {
            glCallList(list);
            return;
        }
        list = glGenLists(1);
        glNewList(list, GL_COMPILE_AND_EXECUTE);
        glBindTexture(GL_TEXTURE_2D, bitmap.GetTexture());
        glTranslatef(static_cast<float>(bitmap.GetOffsetX()), static_cast<float>(bitmap.GetOffsetY()), depthShift);
        // Texture rows run top first, so v 0 is the quad's top edge.
        const float w = static_cast<float>(bitmap.GetWidth()), h = static_cast<float>(bitmap.GetHeight());
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(w, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(w, h);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(0.0f, h);
        glEnd();
        glTranslatef(-static_cast<float>(bitmap.GetOffsetX()), -static_cast<float>(bitmap.GetOffsetY()), -depthShift);
        glEndList();
    };
    // A fully opaque back picture needs no blending or alpha test; both are switched back on for
    // the front layer and later chunks.
    if (chunk.backOpaque)
    {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
    layer(chunk.backList, *chunk.backBitmap, 0.0f);
    if (chunk.backOpaque)
    {
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
    }
    // The front layer lies half a unit nearer the viewer: -0.25 against the back's -0.75.
    if (chunk.frontBitmap)
        layer(chunk.frontList, *chunk.frontBitmap, 0.5f);

    // With the ShowHitboxes option, each solid mask pixel is drawn as a blue point at its pixel
    // centre. Texturing and the white colour are restored afterwards.
    if (showMask && chunk.HasMask())
    {
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        glPointSize(1.0f);
        glBegin(GL_POINTS);
        for (uint32_t x = 0; x < chunk.maskWidth; x++)
            for (uint32_t y = 0; y < chunk.maskHeight; y++)
                if (chunk.mask[static_cast<size_t>(x) * chunk.maskHeight + y])
                    glVertex2f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
    }
}
