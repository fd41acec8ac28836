#pragma once
// Lines of text in the system font for screens that write what changes (values,
// key names). Needs GL for drawing; measuring works without it.
#include <string>

struct MenuTextColour
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// The text's width in canvas pixels at that scale (0 without the system font).
float MenuTextWidth(const std::string &text, float scale);
// Draws the text with its baseline at y; x is its left edge, or its centre when centred.
void DrawMenuText(const std::string &text, float x, float y, float scale, const MenuTextColour &colour,
                  bool centred = false);
