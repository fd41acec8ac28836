#pragma once
// PNG files as plain RGBA pixels (bytes R, G, B, A; rows top first), through
// Allegro's image addon on memory bitmaps, so no display is needed.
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
