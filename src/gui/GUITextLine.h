#pragma once
// GUITextLine: one line of text in a DataLibrary font, drawn at the top-left of
// its rectangle. The drawing is compiled once into a display list; a new text
// discards it, while a new font or scale shows only after the next text change.
#include "gui/GUIBaseObject.h"
#include "resources/Font.h"
#include "resources/ResourceRef.h"

#include <cstdint>
#include <optional>
#include <string>

class Font;

class GUITextLine : public GUIBaseObject
{
  public:
    static constexpr int32_t kTypeCode = 3200;

    GUITextLine();
    ~GUITextLine() override;

    void SetText(const char *text);
    // Null when no text is set.
    const char *GetText() const { return mText ? mText->c_str() : nullptr; }
    // A path that names no font leaves the line without one.
    void SetFont(const char *path);
    void SetTextScale(float scale) { mTextScale = scale; }
    float GetTextScale() const { return mTextScale; }
    float GetTextWidth() const { return mTextWidth; }
    Font *GetFont() const { return rFont; }
    uint32_t GetDisplayList() const { return mDisplayList; }

    bool HandleEvent(int32_t code, float x, float y) override;
    void RenderObject() override;

  private:
    void DeleteDisplayList();

    std::optional<std::string> mText;
    ResourceRef<Font> rFont; // owned by the DataLibrary
    float mTextWidth = 0.0f;
    float mTextScale = 1.0f;
    uint32_t mDisplayList = 0;
};
