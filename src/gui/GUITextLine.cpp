#include "gui/GUITextLine.h"

#include "gui/GUIResources.h"
#include "platform/GLEntryPoints.h"
#include "resources/Font.h"

GUITextLine::GUITextLine()
{
    mType = kTypeCode;
    SetName("Unnamed GUI TextLine");
}

GUITextLine::~GUITextLine()
{
    DeleteDisplayList();
}

void GUITextLine::DeleteDisplayList()
{
    // A list exists only if a frame was drawn, so a context is current.
    if (mDisplayList != 0)
        glDeleteLists(mDisplayList, 1);
    mDisplayList = 0;
}

void GUITextLine::SetText(const char *text)
{
    mText = text ? std::optional<std::string>(text) : std::nullopt;
    mTextWidth = 0.0f;
    DeleteDisplayList();
    if (Font *font = GetFont(); font && mText)
        mTextWidth = static_cast<float>(font->TextWidth(mText->c_str()));
}

void GUITextLine::SetFont(const char *path)
{
    rFont = FindGUIFont(path);
}

bool GUITextLine::HandleEvent(int32_t, float, float)
{
    return false;
}

void GUITextLine::RenderObject()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(GetLeft(), GetTop(), 0.0f);
    glScalef(1.0f, -1.0f, 1.0f);
    Font *font = GetFont();
    if (font && mText)
    {
        glBindTexture(GL_TEXTURE_2D, font->GetAtlasTexture());
        if (mDisplayList != 0)
            glCallList(mDisplayList);
        else
        {
            mDisplayList = glGenLists(1);
            glNewList(mDisplayList, GL_COMPILE_AND_EXECUTE);
            // Up by 31 so the glyphs' baseline sits inside the rectangle; the shift
            // is not scaled. Popped rather than undone: a scale of 0 has no inverse.
            glPushMatrix();
            glTranslatef(0.0f, 31.0f, 0.0f);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glScalef(mTextScale, mTextScale, mTextScale);
            font->DrawText(0.0f, 0.0f, 0, mText->c_str());
            glPopMatrix();
            glEndList();
        }
    }
    // The children are in our coordinates with y down again.
    glScalef(1.0f, -1.0f, 1.0f);
    for (int32_t i = GetSubObjectCount() - 1; i >= 0; i--)
        GetSubObject(i)->RenderIfVisible();
    glPopMatrix();
}
