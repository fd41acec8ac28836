/*
 * Reads and writes PNG files through Allegro as tightly packed 8-bit RGBA rows, parses points
 * files into hit boxes, and finds and crops the rectangle of a picture's non-transparent pixels.
 * StartAllegro starts Allegro once per process. LoadPng and SavePng both set Allegro's new-bitmap
 * flags and format before each use, because that state persists and later bitmaps inherit it.
 * Pixels are copied row by row between the packed buffer, which holds width*4 bytes per row, and
 * the locked region, whose pitch may differ from that.
 */
#include "PngFiles.h"

#include "resources/TlfFormat.h"

#include <algorithm>
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace
{
bool StartAllegro()
{
    // The static initializer runs once. A failure is remembered, so every later call also returns
    // false without retrying.
    static bool started = al_install_system(ALLEGRO_VERSION_INT, std::atexit) && al_init_image_addon();
    return started;
}

// The same pixel format the game decodes PNG files into, and no premultiplied
// alpha, so the bytes we store are the bytes in the file.
void UseMemoryRgba()
{
    al_set_new_bitmap_flags(static_cast<int>(ALLEGRO_MEMORY_BITMAP) | static_cast<int>(ALLEGRO_NO_PREMULTIPLIED_ALPHA));
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
}
} // namespace

bool LoadPng(const std::string &path, RgbaImage &image)
{
    if (!StartAllegro())
        return false;
    UseMemoryRgba();
    ALLEGRO_BITMAP *bitmap = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (!bitmap)
        return false;
    image.width = static_cast<uint32_t>(al_get_bitmap_width(bitmap));
    image.height = static_cast<uint32_t>(al_get_bitmap_height(bitmap));
    // The buffer is sized and zeroed before locking, so it has the full size even if the lock
    // fails.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    // The lock asks for the same format the buffer uses, so Allegro converts if the bitmap was
    // stored differently.
    ALLEGRO_LOCKED_REGION *region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (region)
    {
        size_t rowBytes = static_cast<size_t>(image.width) * 4;
        for (uint32_t y = 0; y < image.height; y++)
        {
            const uint8_t *row = static_cast<const uint8_t *>(region->data) + static_cast<ptrdiff_t>(y) * region->pitch;
            std::memcpy(image.pixels.data() + y * rowBytes, row, rowBytes);
        }
        al_unlock_bitmap(bitmap);
    }
    al_destroy_bitmap(bitmap);
    // If the lock fails, the bitmap is still destroyed. The call reports failure while image keeps
    // its size and zeroed pixels.
    return region != nullptr;
}

bool SavePng(const std::string &path, const RgbaImage &image)
{
    // Refuses empty sizes and pixel buffers shorter than width*height*4, which the row copies
    // below would overrun.
    if (!StartAllegro() || image.width == 0 || image.height == 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return false;
    UseMemoryRgba();
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!bitmap)
        return false;
    ALLEGRO_LOCKED_REGION *region = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    bool saved = false;
    if (region)
    {
        size_t rowBytes = static_cast<size_t>(image.width) * 4;
        for (uint32_t y = 0; y < image.height; y++)
        {
            uint8_t *row = static_cast<uint8_t *>(region->data) + static_cast<ptrdiff_t>(y) * region->pitch;
            std::memcpy(row, image.pixels.data() + y * rowBytes, rowBytes);
        }
        al_unlock_bitmap(bitmap);
        // Allegro's image addon chooses the file format from the path's extension.
        saved = al_save_bitmap(path.c_str(), bitmap);
    }
    al_destroy_bitmap(bitmap);
    return saved;
}

namespace
{
// Reads one value 0..65535 starting at text; advances text past it.
bool ReadPointValue(const char *&text, uint16_t &value)
{
    // Spaces, tabs and commas before a value are skipped, so "3, 4" and "3 4" parse alike.
    while (*text == ' ' || *text == '\t' || *text == ',')
        text++;
    // strtoul would accept a sign or leading whitespace, so a digit is required first.
    if (*text < '0' || *text > '9')
        return false;
    char *end = nullptr;
    errno = 0;
    unsigned long parsed = std::strtoul(text, &end, 10);
    // errno catches overflow of unsigned long, and the range test catches anything above 65535,
    // such as 70000.
    if (errno != 0 || parsed > 0xFFFF)
        return false;
    value = static_cast<uint16_t>(parsed);
    text = end;
    return true;
}
} // namespace

bool LoadPoints(const std::string &path, std::vector<ImageHitbox> &points, std::string &error)
{
    points.clear();
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot be read";
        return false;
    }
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); lineNumber++)
    {
        // The comment is cut before the trailing CR is dropped, so lines with CRLF endings parse
        // the same.
        line = line.substr(0, line.find('#'));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<uint16_t> values;
        const char *text = line.c_str();
        uint16_t value = 0;
        // Up to five values are read so that a fifth number makes the count invalid instead of
        // being ignored.
        while (values.size() < 5 && ReadPointValue(text, value))
            values.push_back(value);
        while (*text == ' ' || *text == '\t')
            text++;
        // Blank and comment-only lines add no entry, so the n-th accepted line becomes hit point
        // n.
        if (values.empty() && *text == '\0')
            continue;
        if (*text != '\0' || (values.size() != 2 && values.size() != 4))
        {
            error = "line " + std::to_string(lineNumber) +
                    ": give \"x y\" or \"left top right bottom\", whole numbers from 0 to 65535";
            return false;
        }
        // The limit is checked before the push, so exactly kMaxImageHitboxes entries are allowed.
        if (points.size() == kMaxImageHitboxes)
        {
            error = "line " + std::to_string(lineNumber) + ": an image holds at most " +
                    std::to_string(kMaxImageHitboxes) + " hit points";
            return false;
        }
        // A point is stored as a zero-size rectangle, x y x y.
        if (values.size() == 2)
            points.push_back({values[0], values[1], values[0], values[1]});
        else
            points.push_back({values[0], values[1], values[2], values[3]});
    }
    if (in.bad())
    {
        error = "cannot be read";
        return false;
    }
    return true;
}

bool FindOpaqueBounds(const RgbaImage &image, PixelBounds &bounds)
{
    // Starting left and top at the far edges and right and bottom at zero lets min and max shrink
    // and grow the bounds from the first opaque pixel.
    uint32_t left = image.width, top = image.height, right = 0, bottom = 0;
    bool found = false;
    for (uint32_t y = 0; y < image.height; y++)
    {
        for (uint32_t x = 0; x < image.width; x++)
        {
            // Byte 3 of each pixel is its alpha, and only alpha 0 counts as transparent.
            if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0)
                continue;
            found = true;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (!found)
        return false;
    // The bounds are inclusive, so the width is right - left + 1. Opaque pixels at x 4 and x 9
    // give a width of 6.
    bounds = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

RgbaImage CropImage(const RgbaImage &image, const PixelBounds &bounds)
{
    RgbaImage cropped;
    cropped.width = bounds.width;
    cropped.height = bounds.height;
    size_t rowBytes = static_cast<size_t>(bounds.width) * 4;
    cropped.pixels.reserve(rowBytes * bounds.height);
    // Each output row is the bounds.width*4 bytes that start at column bounds.left of a source
    // row. The bounds must lie within the image.
    for (uint32_t y = bounds.top; y < bounds.top + bounds.height; y++)
    {
        auto row =
            image.pixels.begin() + static_cast<ptrdiff_t>((static_cast<size_t>(y) * image.width + bounds.left) * 4);
        cropped.pixels.insert(cropped.pixels.end(), row, row + static_cast<ptrdiff_t>(rowBytes));
    }
    return cropped;
}
