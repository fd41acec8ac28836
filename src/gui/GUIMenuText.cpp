/*
 * Measures and draws text in the global system font; DrawMenuText uses MenuTextWidth to move
 * centred text left by half its width, and both do nothing without a system font.
 */
#include "gui/GUIMenuText.h"

#include "core/GlobalState.h"
#include "platform/GLEntryPoints.h"
#include "resources/Font.h"

float MenuTextWidth(const std::string &text, float scale)
{
    const Font *font = Global().rSystemFont;
    if (!font)
        return 0.0f;
    // Advances are summed in font units and scaled once: two glyphs of advance 30 at scale 0.2
    // give 12.
    int32_t width = 0;
    for (unsigned char c : text)
        width += font->GetAdvance(c);
    return static_cast<float>(width) * scale;
}

void DrawMenuText(const std::string &text, float x, float y, float scale, const MenuTextColour &colour, bool centred)
{
    Font *font = Global().rSystemFont;
    if (!font || text.empty())
        return;
    if (centred)
        x -= MenuTextWidth(text, scale) / 2.0f;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Glyphs are built y-up; the canvas runs y-down.
    glTranslatef(x, y, 0.0f);
    // The negative y scale flips the y-up glyphs onto the y-down canvas, which puts the glyph
    // baseline at y.
    glScalef(scale, -scale, 1.0f);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    font->DrawText(0.0f, 0.0f, 0, text.c_str());
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
