#pragma once
// LineartLevel: a large hand-drawn picture in two depth layers, cut into a grid of
// equal chunks, each with a one-bit collision mask. All chunk pixels and masks are
// read into memory at map load; textures exist only for chunks near the camera,
// uploaded as they come near and dropped 300 ticks after they leave.
#include "world/ViewRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bitmap;
class TindleLumpManager;
struct ImageData;

struct LineartChunk
{
    LineartChunk();
    ~LineartChunk();

    uint32_t maskWidth = 0, maskHeight = 0;
    std::vector<uint8_t> mask; // column-major: mask[x * maskHeight + y], 1 = solid
    // A raw picture's pixels are empty while its texture exists: the texture holds
    // them until the unload reads them back.
    std::unique_ptr<ImageData> backImage, frontImage;
    std::unique_ptr<Bitmap> backBitmap, frontBitmap;
    uint32_t backList = 0, frontList = 0;
    int32_t idleTicks = -1; // -1 while without textures
    // The back picture has no texel that is not fully opaque: it is drawn without
    // blending and alpha test, which give the same pixels at a fraction of the cost.
    bool backOpaque = false;

    bool HasMask() const { return !mask.empty(); }
    bool IsMaskSolid(uint32_t x, uint32_t y) const;
};

struct ChunkRange
{
    int32_t firstColumn, firstRow, endColumn, endRow; // end exclusive
};

class LineartLevel
{
public:
    static constexpr int32_t kUnloadAfterTicks = 300;

    LineartLevel(uint32_t columns, uint32_t rows, uint32_t chunkWidth, uint32_t chunkHeight);
    ~LineartLevel();

    // Reads the MAPINFO lump of the open archive; null when it is missing, of
    // another map type, or corrupt.
    static std::unique_ptr<LineartLevel> FromArchive(TindleLumpManager &archive, const char *lumpName);
    // Reads every chunk's images and mask.
    void Precache(TindleLumpManager &archive);

    // Builds the masks from a picture of solid pixels (row-major, 1 = solid); for
    // tests and tools that need a level without an archive.
    void SetSolidPixels(uint32_t width, uint32_t height, const std::vector<uint8_t> &solid);
    // Builds a chunk's mask from CLIP bit data (rows top down, bit 0 leftmost).
    static bool BuildMask(LineartChunk &chunk, uint32_t width, uint32_t height, const uint8_t *bits, uint32_t byteCount);

    bool IsSolid(int32_t x, int32_t y) const;
    void SizeInPixels(uint32_t &width, uint32_t &height) const;
    ChunkRange RangeFor(const ViewRect &view) const;

    void Stream(const ViewRect &view);
    void Render(const ViewRect &view);
    int32_t CountUploadedChunks() const;

    uint32_t GetColumns() const { return mColumns; }
    uint32_t GetRows() const { return mRows; }
    uint32_t GetChunkWidth() const { return mChunkWidth; }
    uint32_t GetChunkHeight() const { return mChunkHeight; }
    LineartChunk *GetChunk(uint32_t column, uint32_t row) const;

private:
    void UploadChunk(LineartChunk &chunk, uint32_t column, uint32_t row);
    // Reads back the raw pictures the upload let go of, before the textures go.
    static void RestorePictures(LineartChunk &chunk);
    static void UnloadChunk(LineartChunk &chunk);
    void DrawChunk(LineartChunk &chunk, bool showMask) const;

    uint32_t mColumns, mRows;
    uint32_t mChunkWidth, mChunkHeight;
    std::string mBackPrefix, mFrontPrefix, mCollisionPrefix;
    uint8_t mUnusedByte = 0;
    std::string mUnusedText;
    std::vector<std::unique_ptr<LineartChunk>> mChunks; // column-major: [column * rows + row]
};
