#pragma once
// Read-back helpers for the drawing tests: a 480 x 360 window, so one canvas unit
// is exactly one window pixel, cleared to a known colour inside BeginCanvas.
#include "GLWorld.h"
#include "resources/TextureDraw.h"
#include "resources/TextureParameters.h"
#include "resources/TextureUpload.h"
#include "support/TestGlobals.h"

#include <algorithm>
#include <allegro5/allegro.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba &other) const = default;
};

inline void PrintTo(const Rgba &c, std::ostream *out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// A rectangle of canvas pixels, right and bottom exclusive.
struct PixelBox
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const PixelBox &other) const = default;
};

inline void PrintTo(const PixelBox &b, std::ostream *out)
{
    *out << "[" << b.left << ", " << b.top << ") - [" << b.right << ", " << b.bottom << ")";
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};
// Not a colour any test texture uses, so anything drawn stands out from it.
constexpr Rgba kBackground{64, 32, 96, 255};

// A block of canvas pixels read back in one go, rows top first.
class CanvasArea
{
  public:
    CanvasArea(int32_t left, int32_t top, int32_t width, int32_t height)
        : mLeft(left), mTop(top), mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height)
    {
        std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(left, Global().iWindowH - top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glPopClientAttrib();
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++)
            {
                const uint8_t *p = &rows[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                mPixels[static_cast<size_t>(y) * width + x] = Rgba{p[0], p[1], p[2], 255};
            }
    }

    // Canvas coordinates.
    Rgba At(int32_t x, int32_t y) const { return mPixels[static_cast<size_t>(y - mTop) * mWidth + (x - mLeft)]; }

    // The smallest box holding every pixel that is not the background; empty when none.
    PixelBox Drawn(const Rgba &background = kBackground) const
    {
        PixelBox box{mLeft + mWidth, mTop + mHeight, mLeft, mTop};
        for (int32_t y = mTop; y < mTop + mHeight; y++)
            for (int32_t x = mLeft; x < mLeft + mWidth; x++)
                if (!(At(x, y) == background))
                {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box.Empty() ? PixelBox{} : box;
    }

    int32_t Left() const { return mLeft; }
    int32_t Top() const { return mTop; }
    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }

  private:
    int32_t mLeft, mTop, mWidth, mHeight;
    std::vector<Rgba> mPixels;
};

inline Rgba ReadCanvas(int32_t x, int32_t y)
{
    return CanvasArea(x, y, 1, 1).At(x, y);
}

// RGBA bytes, rows top first, from one colour per texel.
inline std::vector<uint8_t> PixelBytes(const std::vector<Rgba> &texels)
{
    std::vector<uint8_t> bytes;
    for (const Rgba &c : texels)
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    return bytes;
}

inline uint32_t MakeTexture(int32_t width, int32_t height, const std::vector<Rgba> &texels)
{
    const std::vector<uint8_t> bytes = PixelBytes(texels);
    return UploadTexture(bytes.data(), width, height, 0, 1, static_cast<int64_t>(bytes.size()));
}

// Level 0 of a texture as RGBA bytes, rows top first (as uploaded).
inline std::vector<Rgba> ReadTexture(uint32_t texture, int32_t &width, int32_t &height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    width = w;
    height = h;
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glPopClientAttrib();
    std::vector<Rgba> texels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < texels.size(); i++)
        texels[i] = Rgba{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return texels;
}

// Restores the process-wide texture parameters when a test changed them.
class ScopedTextureParameters
{
  public:
    ScopedTextureParameters() : mSaved(CurrentTextureParameters()) {}
    ~ScopedTextureParameters() { CurrentTextureParameters() = mSaved; }

  private:
    TextureParameters mSaved;
};

// The six parameters a texture was given, read back from the driver.
inline TextureParameters ParametersOf(uint32_t texture)
{
    TextureParameters p{};
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &p.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &p.magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &p.baseLevel);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &p.maxLevel);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &p.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &p.wrapT);
    return p;
}

// Pixels of an image file as Allegro decodes it, rows top first.
inline std::vector<Rgba> LoadImagePixels(const char *path, int32_t &width, int32_t &height)
{
    const int oldFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(static_cast<int>(ALLEGRO_MEMORY_BITMAP) | static_cast<int>(ALLEGRO_NO_PREMULTIPLIED_ALPHA));
    ALLEGRO_BITMAP *image = al_load_bitmap(path);
    al_set_new_bitmap_flags(oldFlags);
    width = height = 0;
    if (!image)
        return {};
    width = al_get_bitmap_width(image);
    height = al_get_bitmap_height(image);
    std::vector<Rgba> texels(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
        {
            Rgba &c = texels[static_cast<size_t>(y) * width + x];
            al_unmap_rgba(al_get_pixel(image, x, y), &c.r, &c.g, &c.b, &c.a);
        }
    al_destroy_bitmap(image);
    return texels;
}

// A window whose canvas maps one unit to one pixel, inside BeginCanvas with the
// depth test off and the colour buffer cleared to kBackground.
class CanvasTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        mWorld = std::make_unique<GLWorld>(480, 360);
        ASSERT_NE(Global().rDisplay, nullptr) << "no display: run under xvfb-run";
        // Lists compiled by an earlier test belonged to its display's context.
        ReleaseTextureDrawLists();
        mWorld->Display().ComputeViewport();
        mWorld->Display().BeginCanvas();
        mInCanvas = true;
        glDisable(GL_DEPTH_TEST);
        Clear();
    }

    void TearDown() override
    {
        if (mInCanvas)
            mWorld->Display().EndCanvas();
        SetUploadHook(nullptr);
        SetUploadHookSuppressed(false);
        // The next test's display is a new context.
        ReleaseTextureDrawLists();
        mWorld.reset();
    }

    static void Clear(const Rgba &colour = kBackground)
    {
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    GLWorld &World() { return *mWorld; }

    std::unique_ptr<GLWorld> mWorld;
    bool mInCanvas = false;
};
