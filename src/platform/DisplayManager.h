#pragma once
// DisplayManager: the window and its OpenGL context, the palette-swap shader
// program, and the per-frame projection of the 480 x 360 canvas into the window.
#include "core/NamedList.h"
#include "platform/Viewport.h"

#include <cstdint>

class DisplayManager
{
public:
    // Creates the display from the options; on failure prints why and sets bQuit.
    DisplayManager();
    ~DisplayManager();

    // How the game's window is asked for and the fixed drawing state it runs with;
    // the fill-rate benchmark opens its window through the same calls.
    static void SuggestDisplayOptions(bool fullscreen, bool depthBuffer, bool stencilBuffer);
    static void ApplyDrawingState();
    // The frame clear: colour to transparent black, depth to 1 and stencil to 0.
    static void ClearFrame();

    bool IsFullscreen() const { return mFullscreen; }
    void ToggleFullscreen();

    void ComputeViewport();
    static const ViewportRect &GetViewport();
    void BeginCanvas();
    void EndCanvas();
    static void PushModelView();
    static void PopModelView();
    static void PushAttributes();
    static void PopAttributes();

    // Registers, compiles and links the palette-swap program.
    void BootShaders();
    void RegisterProgram(const char *name);
    void RegisterShader(const char *name, const char *file, bool vertex);
    void AttachShader(const char *programName, const char *shaderName);
    void CompileShaders();
    void LinkProgram(const char *name);
    void UseProgram(const char *name);
    uint32_t GetProgram(const char *name) const;
    uint32_t GetCurrentProgram() const { return mCurrentProgram; }
    bool IsProgramLinked(const char *name) const;

    static int32_t GetMaxTextureSize();

private:
    NamedList mPrograms{true};
    NamedList mShaders{true};
    bool mFullscreen = false;
    uint32_t mCurrentProgram = 0;
};
