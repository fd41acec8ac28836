#pragma once
// The GUI's lookups of images and fonts in the DataLibrary. An entry of another
// kind at the path counts as missing; a missing one is reported by the library
// and gives null, which the screens skip when drawing.
class Bitmap;
class Font;

Bitmap *FindGUIBitmap(const char *path);
Font *FindGUIFont(const char *path);
