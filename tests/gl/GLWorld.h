#pragma once
// A window and the managers it needs, booted through the game's own code paths.
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"
#include "resources/TextureDraw.h"

#include <cstdint>
#include <vector>

class GLWorld
{
public:
    // Options are set before the display exists, as Configuration.lua would.
    explicit GLWorld(int32_t width = 800, int32_t height = 600, bool forceDirect = false)
    {
        ResetGlobalState();
        GlobalState &g = Global();
        g.rOptionsManager = new OptionsManager();
        g.rOptionsManager->SetOptionInt("WinSizeX", width);
        g.rOptionsManager->SetOptionInt("WinSizeY", height);
        g.rOptionsManager->SetOptionBool("ForceDirectAspectRatios", forceDirect);
        g.rDisplayManager = new DisplayManager();
        // Xvfb under load now and then refuses a GLX window that opens a moment
        // later; seen to last over ten seconds in a loaded sanitizer run, so keep
        // trying for half a minute before calling it a failure.
        for (int attempt = 1; attempt <= 30 && !g.rDisplay; attempt++)
        {
            delete g.rDisplayManager;
            al_rest(attempt < 5 ? 0.2 * attempt : 1.0);
            g.bQuit = false;
            g.rDisplayManager = new DisplayManager();
        }
        if (g.rDisplay)
        {
            LoadGLEntryPoints();
            g.rDisplayManager->BootShaders();
        }
    }

    ~GLWorld()
    {
        GlobalState &g = Global();
        // Display lists die with the context; the next window needs new ones.
        ReleaseTextureDrawLists();
        delete g.rDisplayManager;
        delete g.rOptionsManager;
        if (g.rDisplay)
            al_destroy_display(g.rDisplay);
        g.rDisplayManager = nullptr;
        g.rOptionsManager = nullptr;
        g.rDisplay = nullptr;
    }

    DisplayManager &Display() { return *Global().rDisplayManager; }

    // Reads one window pixel (origin top left) from the back buffer.
    static std::vector<uint8_t> ReadPixel(int32_t x, int32_t y)
    {
        std::vector<uint8_t> rgba(4);
        glReadBuffer(GL_BACK);
        glReadPixels(x, Global().iWindowH - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};
