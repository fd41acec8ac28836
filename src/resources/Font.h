#pragma once
// Font: text drawn with immediate-mode OpenGL, in two kinds. A TrueType font is
// rasterised once by FreeType into one atlas of its 256 single-byte codes, each
// glyph a display list; glyph quads have y growing upward, so callers drawing
// into the y-down canvas scale y negatively. A strip font is one image of 128
// equally wide cells side by side.
#include "resources/ResourceRef.h"

#include <cstdint>
#include <memory>
#include <vector>

class Bitmap;
struct FT_FaceRec_;

// Once, before the first TrueType font loads.
bool InitFontLibrary();

class Font : public Watchable
{
public:
    static constexpr int32_t kCentre = 0x08;     // centre strip text on x
    static constexpr int32_t kFlipGlyphs = 0x20; // swap each glyph's top and bottom rows

    Font();
    ~Font();
    Font(const Font &) = delete;
    Font &operator=(const Font &) = delete;

    void LoadTrueType(const char *path);
    void LoadStrip(const char *imagePath);

    bool IsReady() const { return mReady; }
    bool IsTrueType() const { return mFace != nullptr; }
    void DrawText(float x, float y, int32_t flags, const char *text);
    void DrawTextPlain(const char *text) { DrawText(0.0f, 0.0f, 0, text); }
    // Strip fonts only; TrueType text measures 0.
    int32_t TextWidth(const char *text) const;
    void SetScale(float scale) { mScale = scale; }
    void SetOneShotScale(float scale) { mOneShotScale = scale; }
    void SetOffset(int16_t x, int16_t y) { mOffsetX = x, mOffsetY = y; }

    // Atlas inspection, for tests and tools.
    uint32_t GetAtlasTexture() const { return mAtlasTexture; }
    bool HasGlyph(unsigned char code) const { return mGlyphs.size() == 256 && mGlyphs[code].present; }
    int32_t GetAdvance(unsigned char code) const { return HasGlyph(code) ? mGlyphs[code].advance : 0; }

private:
    struct Glyph
    {
        bool present = false;
        float atlasX = 0, atlasY = 0, width = 0, height = 0;
        int32_t left = 0, top = 0, advance = 0;
        uint32_t list = 0, flippedList = 0;
    };

    void BuildAtlas();
    uint32_t CompileGlyph(const Glyph &glyph, bool flipped) const;
    void DrawStrip(const char *text);
    void DrawTrueType(const char *text, bool flipped);

    bool mReady = false;
    FT_FaceRec_ *mFace = nullptr;
    bool mAtlasBuilt = false;
    uint32_t mAtlasTexture = 0;
    std::vector<Glyph> mGlyphs;
    float mAtlasWidth = 1024.0f, mAtlasHeight = 0.0f;
    int16_t mOffsetX = 0, mOffsetY = 0;
    float mOneShotScale = 1.0f;
    float mScale = 1.0f;
    bool mUseAtlas = true;
    bool mIsStrip = false;
    std::unique_ptr<Bitmap> mStrip;
};

// The DataLibrary deleter for fonts.
void DeleteFont(void *font);
