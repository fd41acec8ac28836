/*
 * Draws the notice board's lines as dark strips stacked upward from the bottom of a 480 by 360
 * canvas. Each notice gets a repeat-count suffix and is wrapped to the canvas width, and every
 * wrapped row keeps its notice's colour and fade alpha. Nothing is drawn when there are no lines
 * or the font is missing or not ready.
 */
#include "gui/GUINoticeOverlay.h"

#include "core/ScreenNotices.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Font.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr float kCanvasWidth = 480.0f;
constexpr float kCanvasHeight = 360.0f;
constexpr float kTextScale = 0.15f; // the system font's 60-pixel glyphs, 9 pixels high
constexpr float kRowHeight = 11.0f;
constexpr float kMargin = 4.0f;
constexpr int32_t kFadeTicks = 60;

float TextWidth(const Font &font, const std::string &text)
{
    float width = 0.0f;
    for (unsigned char c : text)
        width += static_cast<float>(font.GetAdvance(c)) * kTextScale;
    return width;
}

// A long line (a Lua message with its path) is broken into rows that fit the
// canvas, at a space where there is one.
std::vector<std::string> WrapToWidth(const Font &font, const std::string &text, float width)
{
    std::vector<std::string> rows;
    std::string row;
    for (char c : text)
    {
        row.push_back(c);
        if (TextWidth(font, row) <= width)
            continue;
        const size_t space = row.rfind(' ');
        // The row breaks at its last space only when that space lies past the row's middle, so a
        // row is not cut very short; the text after the space carries on as the next row.
        if (space != std::string::npos && space > row.size() / 2)
        {
            rows.push_back(row.substr(0, space));
            row = row.substr(space + 1);
        }
        else
        {
            // With no usable space, the character that overflowed is moved to start the next row.
            rows.push_back(row.substr(0, row.size() - 1));
            row = std::string(1, c);
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

void FillRect(float left, float top, float right, float bottom, float alpha)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}
} // namespace

void RenderNoticeOverlay(const NoticeBoard &board, Font *font)
{
    if (board.Lines().empty() || !font || !font->IsReady())
        return;
    struct Row
    {
        std::string text;
        bool error;
        float alpha;
    };
    std::vector<Row> rows;
    for (const ScreenNotice &line : board.Lines())
    {
        std::string text = line.text;
        if (line.repeats > 1)
            text += " (x" + std::to_string(line.repeats) + ")";
        // A notice stays fully opaque until its last kFadeTicks ticks, then fades linearly: 30
        // ticks left gives 0.5.
        const float alpha = std::min(1.0f, static_cast<float>(line.ticksLeft) / static_cast<float>(kFadeTicks));
        for (std::string &piece : WrapToWidth(*font, text, kCanvasWidth - 2.0f * kMargin))
            rows.push_back(Row{std::move(piece), line.kind == NoticeKind::Error, alpha});
    }
    DisplayManager::PushModelView();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The first row's top is set so that the last row ends kMargin above the canvas bottom: with 3
    // rows, top = 360 - 4 - 33 = 323, and each following row moves down by kRowHeight.
    float top = kCanvasHeight - kMargin - kRowHeight * static_cast<float>(rows.size());
    for (const Row &row : rows)
    {
        // The strip spans the full canvas width, one pixel above the row, and its darkness fades
        // together with the text.
        FillRect(0.0f, top - 1.0f, kCanvasWidth, top + kRowHeight - 1.0f, 0.65f * row.alpha);
        if (row.error)
            glColor4f(1.0f, 0.42f, 0.36f, row.alpha);
        else
            glColor4f(0.55f, 1.0f, 0.55f, row.alpha);
        DisplayManager::PushModelView();
        // Glyphs are built y-up: the baseline sits near the strip's bottom.
        glTranslatef(kMargin, top + kRowHeight - 3.0f, 0.0f);
        glScalef(kTextScale, -kTextScale, 1.0f);
        font->DrawText(0.0f, 0.0f, 0, row.text.c_str());
        DisplayManager::PopModelView();
        top += kRowHeight;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DisplayManager::PopModelView();
}
