/*
 * Loads fonts in two forms and draws strings with immediate-mode OpenGL. For TrueType, one shared
 * FreeType library opens a face at 60 pixels, and BuildAtlas rasterises codes 0 to 255 into a
 * single texture 1024 wide, recording each glyph's atlas rectangle, bearing and advance and
 * compiling a display list for each glyph. For a strip font, an image is loaded as a Bitmap and
 * each byte picks one of 128 equal cells. DrawText sets the translation and scale on the
 * model-view matrix, dispatches to DrawStrip or DrawTrueType, then undoes both.
 */
#include "resources/Font.h"

#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/TextureUpload.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// Created by InitFontLibrary and shared by every face.
FT_Library gLibrary = nullptr;
constexpr int32_t kAtlasWidth = 1024;
constexpr int32_t kPixelHeight = 60;
// Coverage at or below this is fully transparent: a hard edge, no blending needed.
constexpr uint8_t kAlphaThreshold = 191;
} // namespace

bool InitFontLibrary()
{
    // Calling again after success does nothing; a failed init leaves the pointer null, so a later
    // call tries again.
    if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0)
        gLibrary = nullptr;
    return gLibrary != nullptr;
}

Font::Font() = default;

Font::~Font()
{
    // The atlas and the display lists exist only once BuildAtlas has finished.
    if (mAtlasBuilt)
    {
        GLuint texture = mAtlasTexture;
        glDeleteTextures(1, &texture);
        for (const Glyph &glyph : mGlyphs)
        {
            if (glyph.list)
                glDeleteLists(glyph.list, 1);
            if (glyph.flippedList)
                glDeleteLists(glyph.flippedList, 1);
        }
    }
    if (mFace)
        FT_Done_Face(mFace);
}

void Font::LoadTrueType(const char *path)
{
    // FreeType is initialised on demand when nobody did it first.
    if (!path || (!gLibrary && !InitFontLibrary()))
        return;
    if (FT_New_Face(gLibrary, path, 0, &mFace) != 0)
    {
        // mReady stays false, so DrawText draws nothing with this font.
        mFace = nullptr;
        std::fprintf(stderr, "Error, font %s could not be opened.\n", path);
        return;
    }
    // A width of 0 lets FreeType derive the width from the 60-pixel height.
    FT_Set_Pixel_Sizes(mFace, 0, kPixelHeight);
    std::fprintf(stderr, "Booted font with %li glyphs\n", static_cast<long>(mFace->num_glyphs));
    mReady = true;
    if (mUseAtlas)
        BuildAtlas();
}

void Font::LoadStrip(const char *imagePath)
{
    mStrip = Bitmap::LoadFile(imagePath);
    mIsStrip = true;
    // Ready only when the image decoded to a texture.
    mReady = mStrip->GetTexture() != 0;
    // BuildAtlas returns at once when there is no face, so for a strip font this does nothing
    // unless a TrueType face was loaded earlier.
    BuildAtlas();
}

void Font::BuildAtlas()
{
    if (!mFace)
        return;
    // All 256 entries exist even for missing codes, so indexing by any byte stays in range.
    mGlyphs.assign(256, Glyph{});
    struct Coverage
    {
        std::vector<uint8_t> pixels;
        int32_t pitch;
    };
    // Each rendered glyph is copied out because the next FT_Load_Char reuses the slot's buffer.
    std::vector<Coverage> coverage(256);

    int32_t x = 0, rowTop = 0, rowHeight = 0;
    for (int32_t code = 0; code < 256; code++)
    {
        // Codes the face has no glyph for, or that fail to render, stay absent and take no atlas
        // space.
        if (FT_Get_Char_Index(mFace, static_cast<FT_ULong>(code)) == 0 ||
            FT_Load_Char(mFace, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = mFace->glyph;
        const FT_Bitmap &bitmap = slot->bitmap;
        Glyph &glyph = mGlyphs[code];
        glyph.present = true;
        glyph.width = static_cast<float>(bitmap.width);
        glyph.height = static_cast<float>(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // The advance is in 26.6 fixed point; shifting by 6 keeps whole pixels, so 640 becomes 10.
        glyph.advance = static_cast<int32_t>(slot->advance.x >> 6);
        // Shelf packing: a glyph that would cross the 1024 edge starts a new row below the tallest
        // glyph so far. Widths 600 then 500 put the second glyph at x 0, directly under the first
        // row.
        if (x + static_cast<int32_t>(bitmap.width) > kAtlasWidth)
        {
            x = 0;
            rowTop += rowHeight;
            rowHeight = 0;
        }
        glyph.atlasX = static_cast<float>(x);
        glyph.atlasY = static_cast<float>(rowTop);
        x += static_cast<int32_t>(bitmap.width);
        rowHeight = std::max(rowHeight, static_cast<int32_t>(bitmap.rows));
        Coverage &copy = coverage[code];
        copy.pitch = static_cast<int32_t>(bitmap.width);
        copy.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
        // FreeType's pitch can differ from the width, so rows are copied one by one into a tightly
        // packed buffer.
        for (uint32_t row = 0; row < bitmap.rows; row++)
            std::memcpy(&copy.pixels[row * bitmap.width], bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                        bitmap.width);
    }
    // At least one row, so a face with no glyphs still uploads a texture one pixel high.
    const int32_t height = std::max(1, rowTop + rowHeight);
    mAtlasHeight = static_cast<float>(height);

    std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
    for (int32_t code = 0; code < 256; code++)
    {
        const Glyph &glyph = mGlyphs[code];
        if (!glyph.present)
            continue;
        for (int32_t row = 0; row < static_cast<int32_t>(glyph.height); row++)
            for (int32_t column = 0; column < static_cast<int32_t>(glyph.width); column++)
            {
                const uint8_t c = coverage[code].pixels[row * coverage[code].pitch + column];
                uint8_t *texel = &atlas[((static_cast<size_t>(glyph.atlasY) + row) * kAtlasWidth + glyph.atlasX + column) * 4];
                // Coverage fills all three colour channels, but alpha keeps it only above 191:
                // coverage 200 stays 200, while 150 becomes fully transparent.
                texel[0] = texel[1] = texel[2] = c;
                texel[3] = c > kAlphaThreshold ? c : 0;
            }
    }
    TextureParameters parameters = CurrentTextureParameters();
    // Starts from the current parameter set and changes only filtering and wrapping; nearest
    // sampling keeps the hard alpha edges sharp.
    parameters.minFilter = parameters.magFilter = GL_NEAREST;
    parameters.wrapS = parameters.wrapT = GL_CLAMP_TO_EDGE;
    mAtlasTexture = UploadTexture(atlas.data(), kAtlasWidth, height, 0, 1, static_cast<int64_t>(atlas.size()), parameters);
    std::fprintf(stderr, "Font precaching has been completed!\n");

    // Only the upright lists are compiled here; flipped ones are made on first use in
    // DrawTrueType.
    for (Glyph &glyph : mGlyphs)
        if (glyph.present)
            glyph.list = CompileGlyph(glyph, false);
    mAtlasBuilt = true;
}

uint32_t Font::CompileGlyph(const Glyph &glyph, bool flipped) const
{
    const float left = static_cast<float>(glyph.left);
    const float right = left + glyph.width;
    const float top = static_cast<float>(glyph.top);
    // y grows upward: the quad runs from the glyph's top bearing down by its height.
    const float bottom = top - glyph.height;
    const float u0 = glyph.atlasX / mAtlasWidth, u1 = (glyph.atlasX + glyph.width) / mAtlasWidth;
    float vTop = glyph.atlasY / mAtlasHeight, vBottom = (glyph.atlasY + glyph.height) / mAtlasHeight;
    // Swapping the v coordinates mirrors the glyph top to bottom inside the same quad.
    if (flipped)
        std::swap(vTop, vBottom);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(u0, vTop);
    glVertex2f(left, top);
    glTexCoord2f(u1, vTop);
    glVertex2f(right, top);
    glTexCoord2f(u1, vBottom);
    glVertex2f(right, bottom);
    glTexCoord2f(u0, vBottom);
    glVertex2f(left, bottom);
    glEnd();
    glEndList();
    return list;
}

int32_t Font::TextWidth(const char *text) const
{
    if (!mIsStrip || !mStrip || !text)
        return 0;
    // A strip 1024 wide gives 8-pixel cells, so "abc" measures 3 * 9 = 27.
    const int32_t cellWidth = mStrip->GetWidth() / 128;
    return static_cast<int32_t>(std::strlen(text)) * (cellWidth + 1);
}

void Font::DrawStrip(const char *text)
{
    const int32_t stripWidth = mStrip->GetWidth();
    const int32_t cellWidth = stripWidth / 128;
    const float cellHeight = static_cast<float>(mStrip->GetHeight());
    // A strip with no width draws nothing.
    if (stripWidth <= 0)
        return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mStrip->GetTexture());
    float advance = 0.0f;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; c++)
    {
        const float step = static_cast<float>(cellWidth + 1);
        // Each cell is drawn after moving right by one step, the cell width plus one pixel of
        // spacing; the summed steps are undone at the end.
        glTranslatef(step, 0.0f, 0.0f);
        advance += step;
        // The byte picks its cell: with 8-pixel cells in a strip 1024 wide, 'A' (65) starts at u =
        // 520 / 1024.
        const float u0 = static_cast<float>(*c * cellWidth) / static_cast<float>(stripWidth);
        const float u1 = u0 + static_cast<float>(cellWidth) / static_cast<float>(stripWidth);
        glBegin(GL_QUADS);
        glTexCoord2f(u0, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(u1, 0.0f);
        glVertex2f(static_cast<float>(cellWidth), 0.0f);
        glTexCoord2f(u1, 1.0f);
        glVertex2f(static_cast<float>(cellWidth), cellHeight);
        glTexCoord2f(u0, 1.0f);
        glVertex2f(0.0f, cellHeight);
        glEnd();
    }
    glTranslatef(-advance, 0.0f, 0.0f);
}

void Font::DrawTrueType(const char *text, bool flipped)
{
    if (!mAtlasBuilt)
        return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mAtlasTexture);
    float advance = 0.0f;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; c++)
    {
        Glyph &glyph = mGlyphs[*c];
        // A missing glyph draws nothing and does not advance.
        if (!glyph.present)
            continue;
        uint32_t &list = flipped ? glyph.flippedList : glyph.list;
        // Lists are compiled on first use and cached for each glyph and orientation.
        if (!list)
            list = CompileGlyph(glyph, flipped);
        glCallList(list);
        glTranslatef(static_cast<float>(glyph.advance), 0.0f, 0.0f);
        advance += static_cast<float>(glyph.advance);
    }
    // Undoing the summed advance leaves the matrix where the text began.
    glTranslatef(-advance, 0.0f, 0.0f);
}

void Font::DrawText(float x, float y, int32_t flags, const char *text)
{
    if (!mReady)
        return;
    // A null string draws the word "NULL".
    if (!text)
        text = "NULL";
    // The model-view matrix is pushed only when a position, flag or offset is in play; a plain
    // draw skips the push.
    const bool saved = x != 0.0f || y != 0.0f || flags != 0 || mOffsetX != 0 || mOffsetY != 0;
    if (saved)
        DisplayManager::PushModelView();
    if (flags & kCentre)
        x -= static_cast<float>(TextWidth(text)) / 2.0f;
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(x + mOffsetX, y + mOffsetY, 0.0f);
    // A one-shot scale other than 1 wins for this call only: with scale 2 and one-shot 0.5 the
    // text draws at 0.5, and the next call draws at 2.
    const float scale = mOneShotScale != 1.0f ? mOneShotScale : mScale;
    // Undone by popping, not by the inverse scale: a scale of 0 has no inverse and
    // would leave the caller's matrix NaN.
    if (scale != 1.0f)
    {
        glPushMatrix();
        glScalef(scale, scale, 1.0f);
    }

    if (mIsStrip)
        DrawStrip(text);
    else
        DrawTrueType(text, (flags & kFlipGlyphs) != 0);

    if (scale != 1.0f)
        glPopMatrix();
    // The translation is also undone explicitly, which is what restores the matrix when no push
    // was made.
    glTranslatef(-(x + mOffsetX), -(y + mOffsetY), 0.0f);
    mOneShotScale = 1.0f;
    if (saved)
        DisplayManager::PopModelView();
}

void DeleteFont(void *font)
{
    // Deleting through the Font type runs its destructor, which frees the atlas, the display lists
    // and the face.
    delete static_cast<Font *>(font);
}
