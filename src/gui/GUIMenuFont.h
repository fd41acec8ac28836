#pragma once
// The menu alphabet ("Data/Graphics/Text/MenuAlphabet.png", the strip font the
// menu pictures are lettered in), for screens that letter text at run time.
// Loaded on first use, which needs GL; a screen that finds it missing falls
// back to its system-font text.
#include <memory>

class Font;

class GUIMenuFont
{
  public:
    static constexpr const char *kPath = "Data/Graphics/Text/MenuAlphabet.png";
    static constexpr float kCellHeight = 16.0f;

    GUIMenuFont();
    ~GUIMenuFont();
    GUIMenuFont(const GUIMenuFont &) = delete;
    GUIMenuFont &operator=(const GUIMenuFont &) = delete;

    // Null when the picture could not be loaded.
    Font *Get();

    // Text with its top-left corner at (x, y) in canvas pixels, in that colour.
    static void Draw(Font &font, const char *text, float x, float y, float r, float g, float b, float a);
    // The width Draw takes for the text.
    static float Width(const Font &font, const char *text);

  private:
    std::unique_ptr<Font> mFont;
    bool mTried = false;
};
