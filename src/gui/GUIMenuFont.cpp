#include "gui/GUIMenuFont.h"

#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/Font.h"

#include <cstdio>

GUIMenuFont::GUIMenuFont() = default;
GUIMenuFont::~GUIMenuFont() = default;

Font *GUIMenuFont::Get()
{
    if (!mTried)
    {
        mTried = true;
        // Tested first so a game without the picture stays quiet about it.
        if (FILE *picture = std::fopen(kPath, "rb"))
        {
            std::fclose(picture);
            mFont = std::make_unique<Font>();
            mFont->LoadStrip(kPath);
        }
    }
    return mFont && mFont->IsReady() ? mFont.get() : nullptr;
}

void GUIMenuFont::Draw(Font &font, const char *text, float x, float y, float r, float g, float b, float a)
{
    // The strip font steps one cell before its first letter.
    const float cell = Width(font, "x");
    DisplayManager::PushModelView();
    glColor4f(r, g, b, a);
    font.DrawText(x - cell, y, 0, text);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DisplayManager::PopModelView();
}

float GUIMenuFont::Width(const Font &font, const char *text)
{
    return static_cast<float>(font.TextWidth(text));
}
