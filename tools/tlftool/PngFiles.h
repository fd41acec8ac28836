#pragma once
// PNG files as plain RGBA pixels (bytes R, G, B, A; rows top first), through
// Allegro's image addon on memory bitmaps, so no display is needed; and the
// text files of hit points that may sit beside them.
#include "resources/ImageData.h"

#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;
};

bool LoadPng(const std::string &path, RgbaImage &image);
bool SavePng(const std::string &path, const RgbaImage &image);

// NAME.points beside NAME.png gives the picture's hit points.
constexpr const char *kPointsExtension = ".points";

// Reads a points file: one entry per line, "x y" (a point, stored as the
// rectangle x, y, x, y, so its first word is x | y << 16) or "left top right
// bottom"; each value 0 to 65535. '#' starts a comment; blank lines are skipped,
// so the n-th entry is hit point n. False with a message naming the line.
bool LoadPoints(const std::string &path, std::vector<ImageHitbox> &points, std::string &error);

// The smallest rectangle holding every pixel whose alpha is not 0; false (and
// nothing set) for a picture that is transparent throughout.
struct PixelBounds
{
    uint32_t left = 0, top = 0, width = 0, height = 0;
};
bool FindOpaqueBounds(const RgbaImage &image, PixelBounds &bounds);
// The pixels of a rectangle inside the picture.
RgbaImage CropImage(const RgbaImage &image, const PixelBounds &bounds);
