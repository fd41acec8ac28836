// The fill-rate baseline: opens the window the way the game does and draws N
// full-view textured quads a frame for a few seconds, then prints the frames per
// second. The game's frame time is measured against this (bench/frame_cost.py),
// so its figures are ratios to what the machine's rasteriser can do.
//
//   zx_fillrate [--quads N] [--opaque] [--depth-clear-only] [--seconds S] [--size W H]
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"

#include <allegro5/allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{
// The canvas every gear draws into, and the chunk size of a line-art level.
constexpr float kCanvasW = 480.0f, kCanvasH = 360.0f;
constexpr int kTextureSize = 256;

struct Settings
{
    int quads = 1;
    bool opaque = false;
    bool depthClearOnly = false;
    double seconds = 3.0;
    int width = 800, height = 600;
};

bool ParseArguments(int argc, char **argv, Settings &settings)
{
    for (int i = 1; i < argc; i++)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--quads" && hasValue)
            settings.quads = std::atoi(argv[++i]);
        else if (arg == "--seconds" && hasValue)
            settings.seconds = std::atof(argv[++i]);
        else if (arg == "--size" && i + 2 < argc)
        {
            settings.width = std::atoi(argv[++i]);
            settings.height = std::atoi(argv[++i]);
        }
        else if (arg == "--opaque")
            settings.opaque = true;
        else if (arg == "--depth-clear-only")
            settings.depthClearOnly = true;
        else
            return false;
    }
    return settings.quads >= 0 && settings.seconds > 0.0 && settings.width > 0 && settings.height > 0;
}

// A busy opaque picture, so texturing cannot take a single-colour shortcut.
GLuint MakeTexture()
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kTextureSize) * kTextureSize * 4);
    for (int y = 0; y < kTextureSize; y++)
        for (int x = 0; x < kTextureSize; x++)
        {
            uint8_t *p = &pixels[(static_cast<size_t>(y) * kTextureSize + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 5 + x * 3);
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = 255;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The level chunks' parameters.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

// Processor time of all the process's threads (the rasteriser's included): on a
// busy machine it stays put where the wall-clock time does not.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void DrawFrame(const Settings &settings)
{
    if (settings.depthClearOnly)
    {
        glClearDepth(1.0);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else
        DisplayManager::ClearFrame();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kCanvasW, kCanvasH, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (settings.opaque)
    {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
    else
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
    }
    // Each full-view quad is laid as the level lays its layers: chunk-sized quads
    // of one whole texture each, covering the view.
    const float size = static_cast<float>(kTextureSize);
    for (int q = 0; q < settings.quads; q++)
    {
        // Back to front, as the level's layers: every quad passes the depth test.
        const float depth = -0.75f + 0.5f * static_cast<float>(q) / static_cast<float>(settings.quads);
        glBegin(GL_QUADS);
        for (float y = 0.0f; y < kCanvasH; y += size)
            for (float x = 0.0f; x < kCanvasW; x += size)
            {
                glTexCoord2f(0.0f, 0.0f);
                glVertex3f(x, y, depth);
                glTexCoord2f(1.0f, 0.0f);
                glVertex3f(x + size, y, depth);
                glTexCoord2f(1.0f, 1.0f);
                glVertex3f(x + size, y + size, depth);
                glTexCoord2f(0.0f, 1.0f);
                glVertex3f(x, y + size, depth);
            }
        glEnd();
    }
    al_flip_display();
}
} // namespace

int main(int argc, char **argv)
{
    Settings settings;
    if (!ParseArguments(argc, argv, settings))
    {
        std::fprintf(stderr,
                     "usage: %s [--quads N] [--opaque] [--depth-clear-only] [--seconds S] [--size W H]\n"
                     "Draws N full-view textured quads a frame (blended with alpha test, or opaque)\n"
                     "into the game's window and prints the frames per second.\n",
                     argv[0]);
        return 2;
    }
    if (!al_install_system(ALLEGRO_VERSION_INT, nullptr))
    {
        std::fprintf(stderr, "Allegro could not start\n");
        return 1;
    }
    DisplayManager::SuggestDisplayOptions(false, true, true);
    ALLEGRO_DISPLAY *display = al_create_display(settings.width, settings.height);
    if (!display)
    {
        std::fprintf(stderr, "Display of size %i by %i failed to create.\n", settings.width, settings.height);
        return 1;
    }
    al_set_target_backbuffer(display);
    DisplayManager::ApplyDrawingState();
    glEnable(GL_TEXTURE_2D);
    const GLuint texture = MakeTexture();

    // One untimed frame first: the driver compiles its state on the first draw.
    DrawFrame(settings);
    glFinish();
    long frames = 0;
    const double cpuStart = CpuSeconds();
    const double start = al_get_time();
    double now = start;
    while (now - start < settings.seconds)
    {
        DrawFrame(settings);
        frames++;
        now = al_get_time();
    }
    glFinish();
    now = al_get_time();
    const double cpu = CpuSeconds() - cpuStart;
    std::printf("Fillrate: %i %s quads, %ld frames in %.3f seconds: %.1f frames/s, %.3f ms of processor time a frame\n",
                settings.quads, settings.opaque ? "opaque" : "blended", frames, now - start, frames / (now - start),
                1000.0 * cpu / static_cast<double>(frames));
    glDeleteTextures(1, &texture);
    al_destroy_display(display);
    return 0;
}
