#include "PngFiles.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <cstdlib>
#include <cstring>

namespace
{
bool StartAllegro()
{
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
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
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
    return region != nullptr;
}

bool SavePng(const std::string &path, const RgbaImage &image)
{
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
        saved = al_save_bitmap(path.c_str(), bitmap);
    }
    al_destroy_bitmap(bitmap);
    return saved;
}
