#pragma once
// Saves what the canvas shows in the frame being drawn. Reads the back buffer
// before the flip: the front buffer is undefined after a flip (black on Mesa).
#include <string>

// Writes screenshots/<name>.png (the folder is created); false with a message on failure.
bool SaveCanvasScreenshot(const std::string &name);
