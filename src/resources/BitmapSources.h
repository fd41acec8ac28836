#pragma once
// Where each registered bitmap came from (an image file, or a lump of an
// archive), so that live reload can read a picture again when its file changes
// and swap the new pixels into the same Bitmap: animations, sprites and the GUI
// keep their references and simply draw the new picture.
#include <cstdint>
#include <string>
#include <vector>

class Bitmap;

// lump empty: the file is an image file; otherwise a TLF archive holding the lump.
void NoteBitmapSource(Bitmap *bitmap, const std::string &file, const std::string &lump);
// How many live bitmaps came from the file.
int32_t CountBitmapsFrom(const std::string &file);
void ForgetBitmapSources();

struct PictureReload
{
    int32_t replaced = 0;
    std::vector<std::string> failures; // one line per picture that kept its old pixels
};

// Reads every live bitmap that came from the file again and swaps the result in.
// A picture that no longer loads keeps its old pixels and is named in failures.
PictureReload ReloadBitmapsFrom(const std::string &file);

// "Data//Graphics/./A.png" and "Data/Graphics/A.png" are one file.
std::string NormaliseDataPath(const std::string &path);
