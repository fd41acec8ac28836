// Fonts: the TrueType atlas read back from its texture, text measured on the
// canvas against FreeType's own metrics, and the strip font of the pause menu.
#include "resources/Font.h"

#include "BitmapCanvas.h"

#include <array>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gmock/gmock.h>

namespace
{
// The TrueType face that both the engine and ReferenceFace open, so the two can be compared glyph
// by glyph.
constexpr const char *kSystemFont = "Data/TransRobot.ttf";
constexpr const char *kMenuStrip = "Data/Graphics/Text/MenuAlphabet.png";
// The canvas row that DrawUpright puts the text baseline on.
constexpr float kBaseline = 200.0f;

// The system font opened by the test itself, at the size the engine renders it.
class ReferenceFace
{
  public:
    // If either FreeType call fails, mFace stays null and Ok reports false; SetUp checks Ok before
    // any test runs.
    ReferenceFace()
    {
        if (FT_Init_FreeType(&mLibrary) == 0 && FT_New_Face(mLibrary, kSystemFont, 0, &mFace) == 0)
            FT_Set_Pixel_Sizes(mFace, 0, 60);
    }
    // Frees only what the constructor managed to create; the face is released before the library
    // that owns it.
    ~ReferenceFace()
    {
        if (mFace)
            FT_Done_Face(mFace);
        if (mLibrary)
            FT_Done_FreeType(mLibrary);
    }
    bool Ok() const { return mFace != nullptr; }
    // FreeType returns index 0 for a code the face has no glyph for.
    bool HasGlyph(unsigned char code) const { return FT_Get_Char_Index(mFace, code) != 0; }
    long GlyphCount() const { return mFace->num_glyphs; }

    struct Metrics
    {
        // left and top are the rendered bitmap's offsets from the pen position and up from the
        // baseline; advance is in whole pixels.
        int32_t advance, left, top, width, rows;
    };
    Metrics Of(unsigned char code) const
    {
        // FT_LOAD_RENDER rasterises the glyph so that the bitmap size is filled in; a load failure
        // is not checked.
        FT_Load_Char(mFace, code, FT_LOAD_RENDER);
        const FT_GlyphSlot slot = mFace->glyph;
        // FreeType gives the advance in 26.6 fixed point, so shifting right by 6 leaves whole
        // pixels, e.g. 1792 >> 6 = 28.
        return {static_cast<int32_t>(slot->advance.x >> 6), slot->bitmap_left, slot->bitmap_top,
                static_cast<int32_t>(slot->bitmap.width), static_cast<int32_t>(slot->bitmap.rows)};
    }

  private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

// Compares a's width and height of pixels, each offset from its own area's top-left, so b must be
// at least as large as a; the first mismatch returns false.
bool SamePixels(const CanvasArea &a, const CanvasArea &b)
{
    for (int32_t y = 0; y < a.Height(); y++)
        for (int32_t x = 0; x < a.Width(); x++)
            if (!(a.At(a.Left() + x, a.Top() + y) == b.At(b.Left() + x, b.Top() + y)))
                return false;
    return true;
}

// OpenGL returns the matrix as 16 floats in column-major order; tests compare whole arrays for
// equality.
std::array<float, 16> ModelView()
{
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

class FontDrawing : public CanvasTest
{
  protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        // Stops the test here if the reference face failed to open, because every test depends on
        // its metrics.
        ASSERT_TRUE(mReference.Ok()) << kSystemFont;
    }

    // TrueType glyphs are built y-up: mirror y about the baseline, as callers do.
    static void DrawUpright(Font &font, float x, int32_t flags, const char *text)
    {
        glPushMatrix();
        // The flip keeps y = kBaseline fixed, so text drawn at y 0 sits on canvas row 200 while
        // its glyphs grow upward.
        glTranslatef(0.0f, kBaseline, 0.0f);
        glScalef(1.0f, -1.0f, 1.0f);
        font.DrawText(x, 0.0f, flags, text);
        glPopMatrix();
    }

    // What a draw leaves on a cleared canvas.
    template <typename Draw> CanvasArea Drawing(Draw &&draw)
    {
        Clear();
        draw();
        // Always returns the whole 480 × 360 canvas, so results can be compared pixel by pixel.
        return CanvasArea(0, 0, 480, 360);
    }

    std::unique_ptr<Font> LoadSystemFont()
    {
        auto font = std::make_unique<Font>();
        // The load messages are captured here so tests can check them exactly.
        testing::internal::CaptureStderr();
        font->LoadTrueType(kSystemFont);
        mLoadLog = testing::internal::GetCapturedStderr();
        return font;
    }

    ReferenceFace mReference;
    std::string mLoadLog;
};
} // namespace

// Coverage above 191 keeps its grey level as colour and alpha; anything less is
// fully transparent, so glyph edges are hard and need no blending.
TEST_F(FontDrawing, TheAtlasKeepsOnlyStrongCoverage)
{
    std::unique_ptr<Font> font = LoadSystemFont();
    ASSERT_TRUE(font->IsReady());
    EXPECT_TRUE(font->IsTrueType());
    EXPECT_EQ(mLoadLog, "Booted font with " + std::to_string(mReference.GlyphCount()) +
                            " glyphs\nFont precaching has been completed!\n");

    int32_t width = 0, height = 0;
    const std::vector<Rgba> atlas = ReadTexture(font->GetAtlasTexture(), width, height);
    EXPECT_EQ(width, 1024);
    ASSERT_GT(height, 0);
    int32_t kept = 0, dropped = 0;
    for (size_t i = 0; i < atlas.size(); i++)
    {
        const Rgba &t = atlas[i];
        ASSERT_TRUE(t.r == t.g && t.g == t.b) << "texel " << i;
        // Example: coverage 192 keeps alpha 192, while coverage 191 gets alpha 0 and is counted as
        // dropped.
        ASSERT_EQ(t.a, t.r > 191 ? t.r : 0) << "texel " << i << " of coverage " << int(t.r);
        kept += t.a != 0;
        // A texel with some grey but zero alpha is an antialiased edge that the threshold removed.
        dropped += t.r != 0 && t.a == 0;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0) << "antialiased edges exist and were cut";

    GLint minFilter = 0, wrapS = 0;
    glBindTexture(GL_TEXTURE_2D, font->GetAtlasTexture());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    // Nearest filtering and clamped edges keep glyph edges hard and stop neighbouring atlas cells
    // from bleeding in.
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
}

TEST_F(FontDrawing, GlyphsAdvanceByTheFacesAdvanceAndGlyphlessCodesAddNothing)
{
    std::unique_ptr<Font> font = LoadSystemFont();
    const int32_t bar = mReference.Of('|').advance, wide = mReference.Of('W').advance;
    EXPECT_EQ(font->GetAdvance('|'), bar);
    EXPECT_EQ(font->GetAdvance('W'), wide);
    EXPECT_EQ(font->TextWidth("W|W"), 0) << "TrueType text measures nothing";

    const PixelBox one = Drawing([&] { DrawUpright(*font, 40, 0, "|"); }).Drawn();
    ASSERT_FALSE(one.Empty());
    const PixelBox two = Drawing([&] { DrawUpright(*font, 40, 0, "|W|"); }).Drawn();
    EXPECT_EQ(two.left, one.left);
    // In "|W|" the last bar starts after advancing past the first bar and the W, so the right edge
    // moves by both advances while the left edge stays put.
    EXPECT_EQ(two.right, one.right + bar + wide);

    // A code the face has no glyph for is skipped without moving the pen.
    int32_t missing = 1;
    // Looks for the lowest code from 1 up that the face lacks; code 0 is skipped because it would
    // end the string.
    while (missing < 256 && mReference.HasGlyph(static_cast<unsigned char>(missing)))
        missing++;
    ASSERT_LT(missing, 256) << "the face has a glyph for every code";
    EXPECT_FALSE(font->HasGlyph(static_cast<unsigned char>(missing)));
    EXPECT_EQ(font->GetAdvance(static_cast<unsigned char>(missing)), 0);
    const std::string withGap = std::string("|") + static_cast<char>(missing) + "W|";
    // Identical pixels with and without the glyphless code show that it draws nothing and adds no
    // advance.
    EXPECT_TRUE(SamePixels(Drawing([&] { DrawUpright(*font, 40, 0, "|W|"); }),
                           Drawing([&] { DrawUpright(*font, 40, 0, withGap.c_str()); })));

    // Single-byte codes above 127 draw when the face has them: an accented capital
    // stands taller than the plain one on the same baseline.
    ASSERT_TRUE(mReference.HasGlyph(0xC9));
    EXPECT_TRUE(font->HasGlyph(0xC9));
    const PixelBox plain = Drawing([&] { DrawUpright(*font, 40, 0, "E"); }).Drawn();
    const PixelBox accented = Drawing([&] { DrawUpright(*font, 40, 0, "\xC9"); }).Drawn();
    ASSERT_FALSE(accented.Empty());
    // A smaller top row means the accented capital reaches higher on the canvas, while the shared
    // bottom shows both sit on the same baseline.
    EXPECT_LT(accented.top, plain.top);
    EXPECT_EQ(accented.bottom, plain.bottom);
}

TEST_F(FontDrawing, CentringLeavesTrueTypeTextInPlaceAndFlag0x20FlipsEachGlyph)
{
    std::unique_ptr<Font> font = LoadSystemFont();
    const CanvasArea plain = Drawing([&] { DrawUpright(*font, 100, 0, "Hi"); });
    // Centring has no effect on TrueType text, which matches TextWidth measuring it as 0.
    EXPECT_TRUE(SamePixels(plain, Drawing([&] { DrawUpright(*font, 100, Font::kCentre, "Hi"); })));

    // Flag 0x20 keeps the glyph's quad and swaps its top and bottom texture rows.
    const ReferenceFace::Metrics l = mReference.Of('L');
    const CanvasArea upright = Drawing([&] { DrawUpright(*font, 100, 0, "L"); });
    const CanvasArea flipped = Drawing([&] { DrawUpright(*font, 100, Font::kFlipGlyphs, "L"); });
    // With the baseline on row 200 and y pointing down, the glyph's top row is 200 minus its
    // bitmap top, and its left column is the pen x plus its bitmap left.
    const int32_t top = static_cast<int32_t>(kBaseline) - l.top, left = 100 + l.left;
    ASSERT_FALSE(upright.Drawn().Empty());
    for (int32_t row = 0; row < l.rows; row++)
        for (int32_t column = 0; column < l.width; column++)
            ASSERT_EQ(flipped.At(left + column, top + row), upright.At(left + column, top + l.rows - 1 - row))
                << "row " << row << ", column " << column;
    EXPECT_EQ(flipped.Drawn().left, upright.Drawn().left);
}

// Scales apply about the drawing position; nearest sampling makes them exact.
TEST_F(FontDrawing, AOneShotScaleAppliesToTheNextTextOnly)
{
    std::unique_ptr<Font> font = LoadSystemFont();
    const float x = 60;
    auto scaled = [&](const PixelBox &box, int32_t s)
    {
        // Scaling is about the pen origin (x, baseline), so each edge moves s times its distance
        // from it; with s 2, a left edge at 62 becomes 60 + 2 × 2 = 64.
        const int32_t ox = static_cast<int32_t>(x), oy = static_cast<int32_t>(kBaseline);
        return PixelBox{ox + s * (box.left - ox), oy + s * (box.top - oy), ox + s * (box.right - ox),
                        oy + s * (box.bottom - oy)};
    };
    auto drawBar = [&] { return Drawing([&] { DrawUpright(*font, x, 0, "|"); }).Drawn(); };
    const PixelBox normal = drawBar();
    ASSERT_FALSE(normal.Empty());

    font->SetOneShotScale(2.0f);
    EXPECT_EQ(drawBar(), scaled(normal, 2));
    // After one draw the one-shot scale is used up and the next bar is back at normal size.
    EXPECT_EQ(drawBar(), normal);

    font->SetScale(3.0f);
    font->SetOneShotScale(2.0f);
    EXPECT_EQ(drawBar(), scaled(normal, 2)) << "the one-shot scale wins over the persistent one";
    // Once the one-shot scale has been used, the persistent scale of 3 applies, and it keeps
    // applying on later draws.
    EXPECT_EQ(drawBar(), scaled(normal, 3));
    EXPECT_EQ(drawBar(), scaled(normal, 3));
}

// Whatever the scale, the caller's matrix is as it was after the text.
TEST_F(FontDrawing, DrawingLeavesTheCallersMatrixAsItWas)
{
    std::unique_ptr<Font> font = LoadSystemFont();
    Font strip;
    strip.LoadStrip(kMenuStrip);
    // A translation is applied first so that the matrix is not the identity, which means a font
    // that merely reset the matrix would fail the check.
    glTranslatef(3.0f, 4.0f, 0.0f);
    const std::array<float, 16> before = ModelView();
    for (Font *f : {font.get(), &strip})
        for (float scale : {1.0f, 0.3f, 3.0f, 0.0f})
        {
            f->SetScale(scale);
            f->DrawTextPlain("AW|");
            EXPECT_EQ(ModelView(), before) << "scale " << scale;
            f->DrawText(12.5f, 7.0f, 0, "AW|");
            EXPECT_EQ(ModelView(), before) << "scale " << scale;
        }

    // A zero scale draws nothing and spoils nothing after it.
    font->SetScale(0.0f);
    EXPECT_TRUE(Drawing([&] { DrawUpright(*font, 40, 0, "|"); }).Drawn().Empty());
    font->SetScale(1.0f);
    EXPECT_FALSE(Drawing([&] { DrawUpright(*font, 40, 0, "|"); }).Drawn().Empty());
}

TEST_F(FontDrawing, ANullTextDrawsNullAndAFontThatDidNotLoadDrawsNothing)
{
    std::unique_ptr<Font> font = LoadSystemFont();
    // A null text draws the same pixels as the literal text "NULL".
    EXPECT_TRUE(SamePixels(Drawing([&] { DrawUpright(*font, 40, 0, nullptr); }),
                           Drawing([&] { DrawUpright(*font, 40, 0, "NULL"); })));

    Font none;
    const std::string err = CaptureStderrOf([&] { none.LoadTrueType("Data/NoSuchFont.ttf"); });
    EXPECT_FALSE(none.IsReady());
    // A failed load reports the missing file's path on stderr.
    EXPECT_THAT(err, testing::HasSubstr("Data/NoSuchFont.ttf"));
    Font noStrip;
    noStrip.LoadStrip("Data/NoSuchStrip.png");
    EXPECT_TRUE(Drawing(
                    [&]
                    {
                        DrawUpright(none, 40, 0, "NULL");
                        // The strip is drawn without the flip, since DrawText is called on it
                        // directly; neither font that failed to load may leave any pixel behind.
                        noStrip.DrawText(40, 40, 0, "NULL");
                    })
                    .Drawn()
                    .Empty());
}

// The strip holds 128 cells of 12 x 16; each character first advances by a cell
// and a pixel, then draws its cell there.
TEST_F(FontDrawing, StripTextAdvancesACellAndAPixelBeforeEachCharacter)
{
    Font strip;
    strip.LoadStrip(kMenuStrip);
    ASSERT_TRUE(strip.IsReady());
    EXPECT_FALSE(strip.IsTrueType());
    int32_t stripW = 0, stripH = 0;
    const std::vector<Rgba> cells = LoadImagePixels(kMenuStrip, stripW, stripH);
    // The strip holds 128 cells side by side, so one cell's width is the strip width divided by
    // 128.
    const int32_t cell = stripW / 128;
    ASSERT_EQ(cell, 12);
    // Each character takes a 12-pixel cell plus a 1-pixel gap: 3 × 13 = 39.
    EXPECT_EQ(strip.TextWidth("ABC"), 3 * 13);
    EXPECT_EQ(strip.TextWidth(""), 0);

    const CanvasArea shown = Drawing([&] { strip.DrawText(100, 50, 0, "AB"); });
    // The pen advances before each character is drawn, so the 13 pixels starting at x 100 stay
    // empty.
    EXPECT_TRUE(CanvasArea(100, 50, cell + 1, stripH).Drawn().Empty()) << "the first cell is left empty";
    int32_t compared = 0;
    for (int32_t i = 0; i < 2; i++)
    {
        // The character code picks the cell, and the i-th character lands at 100 + (i + 1) × 13: A
        // at 113, B at 126.
        const int32_t code = "AB"[i], left = 100 + (i + 1) * (cell + 1);
        for (int32_t y = 0; y < stripH; y++)
            for (int32_t x = 0; x < cell; x++)
            {
                const Rgba &texel = cells[y * stripW + code * cell + x];
                // Partly transparent texels are skipped, so only fully opaque texels and fully
                // clear ones are compared.
                if (texel.a != 0 && texel.a != 255)
                    continue;
                // An opaque texel must appear exactly as it is, and a clear one must leave the
                // background showing.
                ASSERT_EQ(shown.At(left + x, 50 + y), texel.a ? texel : kBackground)
                    << "character " << char(code) << " at " << x << ", " << y;
                compared += texel.a != 0;
            }
    }
    EXPECT_GT(compared, 0);
    // The last cell, B's, starts at 126 and is 12 wide, so nothing may reach past 138.
    EXPECT_LE(shown.Drawn().right, 100 + 2 * (cell + 1) + cell) << "nothing drawn past the last cell";
}

TEST_F(FontDrawing, StripTextCentresOnXAndTakesTheFontOffset)
{
    Font strip;
    strip.LoadStrip(kMenuStrip);
    const CanvasArea reference = Drawing([&] { strip.DrawText(187, 50, 0, "AB"); });
    ASSERT_FALSE(reference.Drawn().Empty());
    // Centring moves the text left by half its width: "AB" measures 26, so x 200 draws like x 187.
    EXPECT_TRUE(SamePixels(reference, Drawing([&] { strip.DrawText(200, 50, Font::kCentre, "AB"); })));
    strip.SetOffset(5, 7);
    // The offset is added to the position: (182 + 5, 43 + 7) gives the reference position (187,
    // 50).
    EXPECT_TRUE(SamePixels(reference, Drawing([&] { strip.DrawText(182, 43, 0, "AB"); })));
}
