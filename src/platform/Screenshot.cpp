/*
 * Captures the current viewport from the back buffer into a memory bitmap and writes it as a PNG
 * under screenshots/. When the viewport is empty, it falls back to the whole window.
 */
#include "platform/Screenshot.h"

#include "core/GlobalState.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"

#include <allegro5/allegro_image.h>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

bool SaveCanvasScreenshot(const std::string &name)
{
    const GlobalState &g = Global();
    ViewportRect area = DisplayManager::GetViewport();
    if (area.width == 0 || area.height == 0)
        area = {0, 0, g.iWindowW, g.iWindowH};
    if (area.width <= 0 || area.height <= 0)
        return false;

    std::vector<unsigned char> pixels(static_cast<size_t>(area.width) * area.height * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Pack alignment 1 keeps rows tightly packed, so each row is exactly width*4 bytes as the
    // indexing below assumes; the client-attrib push and pop restore the previous setting.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();

    const int oldFlags = al_get_new_bitmap_flags();
    const int oldFormat = al_get_new_bitmap_format();
    // The new-bitmap flags and format are shared settings, so they are restored right after
    // creation to leave later bitmap creation unaffected.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP *image = al_create_bitmap(area.width, area.height);
    al_set_new_bitmap_flags(oldFlags);
    al_set_new_bitmap_format(oldFormat);
    if (!image)
        return false;

    ALLEGRO_LOCKED_REGION *region = al_lock_bitmap(image, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int32_t row = 0; row < area.height; row++)
    {
        // GL rows run bottom-up; the image is opaque whatever the canvas alpha says.
        const unsigned char *source = &pixels[static_cast<size_t>(area.height - 1 - row) * area.width * 4];
        // Each destination row steps by the locked region's pitch, which may be larger than
        // width*4.
        auto *target = static_cast<unsigned char *>(region->data) + row * region->pitch;
        for (int32_t x = 0; x < area.width; x++)
        {
            target[x * 4 + 0] = source[x * 4 + 0];
            target[x * 4 + 1] = source[x * 4 + 1];
            target[x * 4 + 2] = source[x * 4 + 2];
            target[x * 4 + 3] = 255;
        }
    }
    al_unlock_bitmap(image);

    // The result of mkdir is ignored, so an existing folder is fine; any real problem shows up
    // when saving.
    mkdir("screenshots", 0755);
    const std::string path = "screenshots/" + name + ".png";
    const bool saved = al_save_bitmap(path.c_str(), image);
    al_destroy_bitmap(image);
    if (!saved)
        std::fprintf(stderr, "Could not save screenshot %s\n", path.c_str());
    return saved;
}
