/*
 * Wraps one OpenGL texture with the size of its stored pixels, the full image size and the offset
 * those pixels sit at, plus a list of packed hit points. Textures come from an image file decoded
 * by Allegro, from raw RGBA bytes, or from an archive's ImageData. Each path uploads the pixels
 * and then hands the texture to ReplaceTexture, which frees any texture the bitmap owned and reads
 * the new size back from the texture. The draw methods shift the caller's position by the stored
 * offset, or by its mirror for Draw, and pass the texture to the free drawing functions.
 */
#include "resources/Bitmap.h"

#include "platform/GLEntryPoints.h"
#include "resources/ImageData.h"
#include "resources/TextureDraw.h"
#include "resources/TextureUpload.h"

#include <allegro5/allegro.h>
#include <cstring>

Bitmap::Bitmap(uint32_t texture)
{
    // mOwnsTexture starts false, so nothing is deleted before the given texture is adopted and
    // owned.
    ReplaceTexture(texture, true);
}

Bitmap::~Bitmap()
{
    // Frees the texture only when this bitmap owns it; a borrowed texture is left to whoever holds
    // it.
    ReplaceTexture(0, false);
}

void Bitmap::TakeSizeFromTexture()
{
    // Resets placement to the texture's own size at offset 0, so any placement wanted afterwards
    // must be set again, as FromImageData does.
    GetTextureSize(mTexture, mWidth, mHeight);
    mFullWidth = mWidth;
    mFullHeight = mHeight;
    mOffsetX = mOffsetY = 0;
}

void Bitmap::ReplaceTexture(uint32_t texture, bool owns)
{
    // The old texture is deleted before the new name is stored, and only when it was owned.
    if (mOwnsTexture && mTexture)
    {
        GLuint name = mTexture;
        glDeleteTextures(1, &name);
    }
    mTexture = texture;
    mOwnsTexture = owns;
    // Passing 0 keeps the old sizes and placement as they were.
    if (texture)
        TakeSizeFromTexture();
}

std::unique_ptr<Bitmap> Bitmap::LoadFile(const char *path)
{
    auto bitmap = std::make_unique<Bitmap>();
    // Allegro's new-bitmap flags and format are shared state, so they are saved here and restored
    // right after the load, before the early return below.
    const int oldFlags = al_get_new_bitmap_flags();
    const int oldFormat = al_get_new_bitmap_format();
    // A memory bitmap with bytes in R, G, B, A order lets the rows be copied straight into the
    // upload buffer.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP *image = path ? al_load_bitmap(path) : nullptr;
    al_set_new_bitmap_flags(oldFlags);
    al_set_new_bitmap_format(oldFormat);
    // A null path or a file that does not decode gives a bitmap with texture 0 rather than a null
    // pointer.
    if (!image)
        return bitmap;

    const int32_t width = al_get_bitmap_width(image);
    const int32_t height = al_get_bitmap_height(image);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ALLEGRO_LOCKED_REGION *region = al_lock_bitmap(image, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (region)
    {
        // Rows are copied one at a time because the locked pitch need not equal width * 4; a
        // 3-pixel-wide image packs each row into 12 bytes here.
        for (int32_t row = 0; row < height; row++)
            std::memcpy(&pixels[static_cast<size_t>(row) * width * 4],
                        static_cast<const uint8_t *>(region->data) + row * region->pitch, static_cast<size_t>(width) * 4);
        al_unlock_bitmap(image);
        // 0 and 1 sit where FromImageData passes the target texture and the compression code: a
        // new texture of raw RGBA.
        bitmap->ReplaceTexture(UploadTexture(pixels.data(), width, height, 0, 1, static_cast<int64_t>(pixels.size())),
                               true);
    }
    // When locking fails the bitmap keeps texture 0; the Allegro image is destroyed on both paths.
    al_destroy_bitmap(image);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::FromPixels(const uint8_t *rgba, int32_t width, int32_t height)
{
    auto bitmap = std::make_unique<Bitmap>();
    // Widened to 64 bits before multiplying, so large sizes do not overflow 32-bit arithmetic.
    const int64_t size = static_cast<int64_t>(width) * height * 4;
    bitmap->ReplaceTexture(UploadTexture(rgba, width, height, 0, 1, size), true);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::FromImageData(const ImageData &image)
{
    auto bitmap = std::make_unique<Bitmap>();
    const uint32_t texture =
        UploadTexture(image.pixels.data(), static_cast<int32_t>(image.textureWidth), static_cast<int32_t>(image.textureHeight),
                      image.existingTexture, image.compression, image.GetPixelBytes(), image.textureParameters);
    // A failed upload gives an empty bitmap with no placement and no points.
    if (!texture)
        return bitmap;
    bitmap->ReplaceTexture(texture, true);
    // A single-colour texture is 1 x 1 but still covers the size it was given.
    bitmap->mWidth = static_cast<int32_t>(image.textureWidth);
    bitmap->mHeight = static_cast<int32_t>(image.textureHeight);
    bitmap->SetPlacement(static_cast<int32_t>(image.offsetX), static_cast<int32_t>(image.offsetY),
                         static_cast<int32_t>(image.fullWidth), static_cast<int32_t>(image.fullHeight));
    // The list is sized first because SetPoint ignores indices past the count.
    bitmap->AllocatePoints(static_cast<int32_t>(image.hitboxes.size()));
    for (size_t i = 0; i < image.hitboxes.size(); i++)
    {
        // Each word packs two 16-bit values, low half first: left 5 and top 2 give 0x00020005.
        const ImageHitbox &box = image.hitboxes[i];
        // The two little-endian words the lump stores for the point, unchanged.
        bitmap->SetPoint(static_cast<int32_t>(i), static_cast<int32_t>(box.left | static_cast<uint32_t>(box.top) << 16),
                         static_cast<int32_t>(box.right | static_cast<uint32_t>(box.bottom) << 16));
    }
    return bitmap;
}

void Bitmap::TakeContentFrom(Bitmap &other)
{
    // Without this check the transfer would release the very texture it is about to take.
    if (&other == this)
        return;
    ReplaceTexture(0, false);
    mTexture = other.mTexture;
    mOwnsTexture = other.mOwnsTexture;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    SetPlacement(other.mOffsetX, other.mOffsetY, other.mFullWidth, other.mFullHeight);
    mPoints = std::move(other.mPoints);
    // Clearing the other bitmap's name and ownership keeps its destructor from deleting the
    // texture now held here; its sizes and placement are left unchanged.
    other.mTexture = 0;
    other.mOwnsTexture = false;
    other.mPoints.clear();
}

void Bitmap::SetPlacement(int32_t offsetX, int32_t offsetY, int32_t fullWidth, int32_t fullHeight)
{
    mOffsetX = offsetX;
    mOffsetY = offsetY;
    mFullWidth = fullWidth;
    mFullHeight = fullHeight;
}

void Bitmap::AllocatePoints(int32_t count)
{
    // A negative count gives an empty list; any existing points are replaced by zeroed ones.
    mPoints.assign(count > 0 ? static_cast<size_t>(count) : 0, BitmapPoint{});
}

void Bitmap::SetPoint(int32_t index, int32_t first, int32_t second)
{
    // Out-of-range indices are ignored.
    if (index >= 0 && index < GetPointCount())
        mPoints[index] = {first, second};
}

BitmapPoint Bitmap::GetPoint(int32_t index) const
{
    // An out-of-range index reads as a zero point.
    return index >= 0 && index < GetPointCount() ? mPoints[index] : BitmapPoint{};
}

void Bitmap::PlacementFor(float x, float y, int32_t flip, float &outX, float &outY) const
{
    const bool mirrorX = flip == 1 || flip == 3;
    const bool mirrorY = flip == 2 || flip == 3;
    // Mirrored, the gap on the far side becomes the offset: full width 64, stored width 40 and
    // offset 4 give 64 - 40 - 4 = 20.
    outX = x + static_cast<float>(mirrorX ? mFullWidth - mWidth - mOffsetX : mOffsetX);
    outY = y + static_cast<float>(mirrorY ? mFullHeight - mHeight - mOffsetY : mOffsetY);
}

void Bitmap::Draw(float x, float y, int32_t flip) const
{
    float drawX, drawY;
    // Only Draw mirrors the offset by flip; the region and rotated draws always add the stored
    // offset as it is.
    PlacementFor(x, y, flip, drawX, drawY);
    ::DrawRegion(mTexture, static_cast<float>(mWidth), static_cast<float>(mHeight), drawX, drawY, flip);
}

void Bitmap::DrawRegion(float regionW, float regionH, float x, float y, int32_t flags) const
{
    ::DrawRegion(mTexture, regionW, regionH, x + mOffsetX, y + mOffsetY, flags);
}

void Bitmap::DrawScaledRegion(float regionW, float regionH, float x, float y, float w, float h, int32_t flags) const
{
    ::DrawScaledRegion(mTexture, regionW, regionH, x + mOffsetX, y + mOffsetY, w - mOffsetX, h - mOffsetY, flags);
}

void Bitmap::DrawRotated(float pivotX, float pivotY, float x, float y, float angle, int32_t flags) const
{
    ::DrawRotated(mTexture, pivotX, pivotY, x + mOffsetX, y + mOffsetY, angle, flags);
}

void Bitmap::DrawRotated(float x, float y, float angle, int32_t flags) const
{
    // Integer halves: a bitmap 5 pixels wide pivots at x 2.
    DrawRotated(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2), x, y, angle, flags);
}

void Bitmap::TranslateByOffset() const
{
    // Changes the current OpenGL matrix in place, so it must be paired with TranslateBackByOffset
    // on the same matrix.
    glTranslatef(static_cast<float>(mOffsetX), static_cast<float>(mOffsetY), 0.0f);
}

void Bitmap::TranslateBackByOffset() const
{
    glTranslatef(static_cast<float>(-mOffsetX), static_cast<float>(-mOffsetY), 0.0f);
}

void Bitmap::DrawPlainQuad() const
{
    // Draws at the origin of the current matrix without the offset, so callers translate first;
    // GL_TEXTURE_2D is not enabled here.
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glBegin(GL_QUADS);
    // Texture v runs against y: v is 1 at y 0 and 0 at y mHeight.
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(static_cast<float>(mWidth), 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(static_cast<float>(mWidth), static_cast<float>(mHeight));
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, static_cast<float>(mHeight));
    glEnd();
}

void DeleteBitmap(void *bitmap)
{
    // Deleting through the Bitmap type runs its destructor, which frees an owned texture.
    delete static_cast<Bitmap *>(bitmap);
}
