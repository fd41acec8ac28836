#pragma once
// Bitmap: one OpenGL texture plus the placement the art pipeline stores with each
// image: where the stored pixels sit inside the full image (so trimmed sprites
// line up), the full size (so mirrored sprites stay in the same frame), and a list
// of hit points.
#include "resources/ResourceRef.h"

#include <cstdint>
#include <memory>
#include <vector>

struct ImageData;

struct BitmapPoint
{
    int32_t first = 0, second = 0; // the two words as stored
};

class Bitmap : public Watchable
{
public:
    Bitmap() = default;
    // Wraps an existing texture; sizes come from its level 0. Owns the texture.
    explicit Bitmap(uint32_t texture);
    ~Bitmap();
    Bitmap(const Bitmap &) = delete;
    Bitmap &operator=(const Bitmap &) = delete;

    // A file that does not decode gives a bitmap without texture.
    static std::unique_ptr<Bitmap> LoadFile(const char *path);
    static std::unique_ptr<Bitmap> FromPixels(const uint8_t *rgba, int32_t width, int32_t height);
    // Uploads with the data's own parameters and compression; placement from the data.
    static std::unique_ptr<Bitmap> FromImageData(const ImageData &image);

    void ReplaceTexture(uint32_t texture, bool owns);
    // Takes the other bitmap's texture, sizes, placement and points, leaving it
    // empty: a picture edited on disk is swapped in under everyone who holds this one.
    void TakeContentFrom(Bitmap &other);
    uint32_t GetTexture() const { return mTexture; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    int32_t GetFullWidth() const { return mFullWidth; }
    int32_t GetFullHeight() const { return mFullHeight; }
    int32_t GetOffsetX() const { return mOffsetX; }
    int32_t GetOffsetY() const { return mOffsetY; }
    void SetPlacement(int32_t offsetX, int32_t offsetY, int32_t fullWidth, int32_t fullHeight);

    void AllocatePoints(int32_t count);
    void SetPoint(int32_t index, int32_t first, int32_t second);
    BitmapPoint GetPoint(int32_t index) const;
    int32_t GetPointCount() const { return static_cast<int32_t>(mPoints.size()); }

    // Where Draw puts the stored pixels for a flip (0 as stored, 1 left-right, 2 top-bottom, 3 both).
    void PlacementFor(float x, float y, int32_t flip, float &outX, float &outY) const;
    void Draw(float x, float y, int32_t flip) const;
    void DrawRegion(float regionW, float regionH, float x, float y, int32_t flags) const;
    void DrawScaledRegion(float regionW, float regionH, float x, float y, float w, float h, int32_t flags) const;
    void DrawRotated(float pivotX, float pivotY, float x, float y, float angle, int32_t flags) const;
    // Rotates about the bitmap's centre.
    void DrawRotated(float x, float y, float angle, int32_t flags) const;
    void TranslateByOffset() const;
    void TranslateBackByOffset() const;
    void DrawPlainQuad() const;

private:
    void TakeSizeFromTexture();

    int32_t mOffsetX = 0, mOffsetY = 0;
    int32_t mWidth = 0, mHeight = 0;
    int32_t mFullWidth = 0, mFullHeight = 0;
    bool mOwnsTexture = false;
    uint32_t mTexture = 0;
    std::vector<BitmapPoint> mPoints;
};

// The DataLibrary deleter for bitmaps.
void DeleteBitmap(void *bitmap);
