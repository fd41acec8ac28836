/*
 * Creates the Allegro OpenGL window from the options and sets its fixed depth and alpha-test
 * state. Each frame it maps the canvas onto the window through an orthographic projection and the
 * viewport that ComputeViewport stores. Shader programs and shaders live in two owning named lists
 * whose entries are malloc'd cells holding the GL object name, each given a deleter that deletes
 * the GL object and frees the cell. Setup runs in a set order: register programs and shaders
 * (loading source), attach, compile, then link. BeginCanvas/EndCanvas and the Push/Pop helpers
 * must be paired, since each push is undone only by its pop.
 */
#include "platform/DisplayManager.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/GLEntryPoints.h"
#include "platform/GLEnumerations.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Kept at file level so the static GetViewport can return it; ComputeViewport also passes it back
// into ComputeViewportRect as the previous rect.
ViewportRect gViewport;

// Program and shader cells hold the GL object name; deleting the entry deletes it.
void DeleteProgramCell(void *cell)
{
    // When the entry point was never loaded (null), the GL object is left alone and only the cell
    // is freed.
    if (GL().DeleteProgram)
        GL().DeleteProgram(*static_cast<GLuint *>(cell));
    std::free(cell);
}

void DeleteShaderCell(void *cell)
{
    if (GL().DeleteShader)
        GL().DeleteShader(*static_cast<GLuint *>(cell));
    std::free(cell);
}

// Heap cell for one GL name, taken from malloc because both deleters release it with free.
GLuint *NewCell(GLuint name)
{
    auto *cell = static_cast<GLuint *>(std::malloc(sizeof(GLuint)));
    *cell = name;
    return cell;
}

// Prints a shader's or program's info log to stderr when it has one; the buffer is one char longer
// than the reported length, so the text is always terminated.
void PrintInfoLog(GLuint object, bool program)
{
    const GLEntryPoints &gl = GL();
    GLint length = 0;
    (program ? gl.GetProgramiv : gl.GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return;
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    (program ? gl.GetProgramInfoLog : gl.GetShaderInfoLog)(object, length, nullptr, text.data());
    std::fprintf(stderr, "%s\n", text.data());
}
} // namespace

DisplayManager::DisplayManager()
{
    GlobalState &g = Global();
    OptionsManager &options = *g.rOptionsManager;

    // Flags, depth/stencil requests and window position must all be set before al_create_display,
    // because Allegro applies new-display settings only to displays created afterwards.
    mFullscreen = options.GetOptionBool("Fullscreen");
    SuggestDisplayOptions(mFullscreen, !options.GetOptionBool("BlockDepthBuffer"),
                          !options.GetOptionBool("BlockStencilBuffer"));
    const int32_t startX = options.GetOptionInt("StartWinX");
    const int32_t startY = options.GetOptionInt("StartWinY");
    // A start position of 0,0 means placement is left to the window system.
    if (startX != 0 || startY != 0)
        al_set_new_window_position(startX, startY);
    al_set_new_window_title("Zarvoxel X");

    g.iWindowW = options.GetOptionInt("WinSizeX");
    g.iWindowH = options.GetOptionInt("WinSizeY");
    // A non-positive width or height skips creation and takes the failure path below.
    g.rDisplay = g.iWindowW > 0 && g.iWindowH > 0 ? al_create_display(g.iWindowW, g.iWindowH) : nullptr;
    if (!g.rDisplay)
    {
        std::fprintf(stderr, "Display of size %i by %i failed to create.\n", g.iWindowW, g.iWindowH);
        std::fprintf(stderr, "With no display, the program will now exit\n");
        // Returning here skips all GL setup, since there is no context to configure.
        g.bQuit = true;
        return;
    }
    // A fullscreen window takes the display's real size, so the requested size is replaced, e.g.
    // asking 960 x 720 on a 1920 x 1080 screen leaves iWindowW/H at 1920 x 1080.
    if (mFullscreen)
    {
        g.iWindowW = al_get_display_width(g.rDisplay);
        g.iWindowH = al_get_display_height(g.rDisplay);
    }

    // Makes this display's context current, which the GL calls that follow need.
    al_set_target_backbuffer(g.rDisplay);
    al_set_window_title(g.rDisplay, "Zarvoxel X");
    ApplyDrawingState();
    BuildEnumerationTable();
}

void DisplayManager::SuggestDisplayOptions(bool fullscreen, bool depthBuffer, bool stencilBuffer)
{
    // ALLEGRO_FULLSCREEN_WINDOW is a borderless window at desktop size, not a video mode change.
    al_set_new_display_flags(ALLEGRO_OPENGL | (fullscreen ? ALLEGRO_FULLSCREEN_WINDOW : ALLEGRO_WINDOWED));
    // Without an explicit request some drivers give no depth or stencil bits at all.
    al_set_new_display_option(ALLEGRO_DEPTH_SIZE, depthBuffer ? 16 : 0, ALLEGRO_SUGGEST);
    // Zero asks for no bits; ALLEGRO_SUGGEST lets creation succeed with whatever sizes the driver
    // offers.
    al_set_new_display_option(ALLEGRO_STENCIL_SIZE, stencilBuffer ? 8 : 0, ALLEGRO_SUGGEST);
}

void DisplayManager::ApplyDrawingState()
{
    // GL_LEQUAL lets a fragment at the same depth as one already drawn pass, so drawing again at
    // equal depth still shows.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Fully transparent texels are discarded, so they never write depth.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NOTEQUAL, 0.0f);
}

void DisplayManager::ClearFrame()
{
    // The clear values are global GL state, so they are set on every call rather than assumed.
    glClearDepth(1.0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearStencil(0);
    // Depth and stencil share one buffer: clearing depth alone makes a software
    // rasteriser keep every pixel's stencil bits in a read-modify-write pass.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The current program is unbound before the lists are cleared, and with them their GL objects are
// deleted.
DisplayManager::~DisplayManager()
{
    if (GL().UseProgram && mCurrentProgram != 0)
        GL().UseProgram(0);
    mPrograms.Clear();
    mShaders.Clear();
}

// Switches the existing display between a fullscreen window and a normal one, then reads back its
// size; does nothing without a display.
void DisplayManager::ToggleFullscreen()
{
    GlobalState &g = Global();
    if (!g.rDisplay)
        return;
    mFullscreen = !mFullscreen;
    al_set_display_flag(g.rDisplay, ALLEGRO_FULLSCREEN_WINDOW, mFullscreen);
    g.iWindowW = al_get_display_width(g.rDisplay);
    g.iWindowH = al_get_display_height(g.rDisplay);
}

// Fits the canvas into the window; ForceDirectAspectRatios counts as false when there is no
// options manager. The shown size goes to iViewportW/H.
void DisplayManager::ComputeViewport()
{
    GlobalState &g = Global();
    const bool forceDirect = g.rOptionsManager && g.rOptionsManager->GetOptionBool("ForceDirectAspectRatios");
    ViewportResult result = ComputeViewportRect(g.iCanvasW, g.iCanvasH, g.iWindowW, g.iWindowH, forceDirect, gViewport);
    gViewport = result.viewport;
    g.iViewportW = result.shownW;
    g.iViewportH = result.shownH;
}

const ViewportRect &DisplayManager::GetViewport()
{
    return gViewport;
}

// Sets up canvas coordinates: origin top-left, y downward, one unit per canvas pixel, so a 480 x
// 360 canvas spans the whole viewport. Both matrices and all attributes are pushed for EndCanvas
// to pop, so the viewport and any state changed while drawing are undone there. An empty viewport
// rect, as before the first ComputeViewport, falls back to the whole window.
void DisplayManager::BeginCanvas()
{
    const GlobalState &g = Global();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, g.iCanvasW, g.iCanvasH, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (gViewport.width != 0 && gViewport.height != 0)
        glViewport(gViewport.x, gViewport.y, gViewport.width, gViewport.height);
    else
        glViewport(0, 0, g.iWindowW, g.iWindowH);
}

// Pops both matrices, then the attributes, which restores the viewport that BeginCanvas replaced;
// GL_MODELVIEW stays current.
void DisplayManager::EndCanvas()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// Each call needs a PopModelView, which pops the attributes before the matrix, the reverse of this
// order.
void DisplayManager::PushModelView()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
}

void DisplayManager::PopModelView()
{
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void DisplayManager::PushAttributes()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
}

void DisplayManager::PopAttributes()
{
    glPopAttrib();
}

// Attaching may come before compiling, but compiling must come before linking; RegisterProgram and
// RegisterShader create the GL objects the later steps look up by name.
void DisplayManager::BootShaders()
{
    DebugPushPrint(false, "[GL Shaders] Begin\n");
    DebugPrint("Register Program\n");
    RegisterProgram("XPaletteSwap");
    DebugPrint("Register Shader\n");
    RegisterShader("PaletteSwapVert", "Shaders/PaletteSwap.vert", true);
    RegisterShader("PaletteSwapFrag", "Shaders/PaletteSwap.frag", false);
    DebugPrint("Attaching\n");
    AttachShader("XPaletteSwap", "PaletteSwapVert");
    AttachShader("XPaletteSwap", "PaletteSwapFrag");
    DebugPrint("Compiling\n");
    CompileShaders();
    DebugPrint("Linking\n");
    LinkProgram("XPaletteSwap");
    DebugPopPrint("[GL Shaders] Done\n");
}

void DisplayManager::RegisterProgram(const char *name)
{
    // Nothing is added when the name is null or the entry point was not loaded, so later lookups
    // by this name find nothing.
    if (!name || !GL().CreateProgram)
        return;
    mPrograms.AddTailWithDeleter(name, NewCell(GL().CreateProgram()), DeleteProgramCell);
}

void DisplayManager::RegisterShader(const char *name, const char *file, bool vertex)
{
    const GLEntryPoints &gl = GL();
    if (!name || !file || !gl.CreateShader || !gl.ShaderSource)
        return;
    GLuint shader = gl.CreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    mShaders.AddTailWithDeleter(name, NewCell(shader), DeleteShaderCell);

    // The whole file is read in binary mode and handed to GL as one null-terminated string (the
    // null length array).
    std::ifstream in(file, std::ios::binary);
    if (!in)
        std::fprintf(stderr, "Error, shader file %s could not be read.\n", file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    const ZXGLchar *text = source.c_str();
    // glShaderSource copies the text, so source may go out of scope after this call.
    gl.ShaderSource(shader, 1, &text, nullptr);
}

void DisplayManager::AttachShader(const char *programName, const char *shaderName)
{
    // When the program, the shader or the entry point is missing, both pointers are printed, so a
    // null one shows which name was not found.
    auto *program = static_cast<GLuint *>(mPrograms.GetDataByName(programName));
    auto *shader = static_cast<GLuint *>(mShaders.GetDataByName(shaderName));
    if (!program || !shader || !GL().AttachShader)
    {
        std::fprintf(stderr, "%p %p\n", static_cast<void *>(program), static_cast<void *>(shader));
        return;
    }
    GL().AttachShader(*program, *shader);
}

void DisplayManager::CompileShaders()
{
    const GLEntryPoints &gl = GL();
    if (!gl.GetShaderiv || !gl.CompileShader)
        return;
    DebugPushPrint(false, "[DisplayManager] Compiling shaders\n");
    // Shaders that already report a successful compile are skipped, so a later call compiles only
    // newly registered ones; each failure prints its info log.
    for (int32_t i = 0; i < mShaders.GetCount(); i++)
    {
        GLuint shader = *static_cast<GLuint *>(mShaders.GetDataAt(i));
        GLint status = GL_FALSE;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (status == GL_TRUE)
            continue;
        gl.CompileShader(shader);
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
        DebugPrint("Shader %i %s Status: %i\n", static_cast<int>(shader), mShaders.GetNameAt(i), status);
        if (status != GL_TRUE)
            PrintInfoLog(shader, false);
    }
    DebugPopPrint("[DisplayManager] Finished shader compilation\n");
}

void DisplayManager::LinkProgram(const char *name)
{
    auto *program = static_cast<GLuint *>(mPrograms.GetDataByName(name));
    if (!program || !GL().LinkProgram)
        return;
    GL().LinkProgram(*program);
    // The log is printed whatever the link status; IsProgramLinked reports the outcome.
    PrintInfoLog(*program, true);
}

// A null name unbinds any program; an unknown name leaves both the bound program and
// mCurrentProgram unchanged.
void DisplayManager::UseProgram(const char *name)
{
    if (!GL().UseProgram)
        return;
    if (!name)
    {
        GL().UseProgram(0);
        mCurrentProgram = 0;
        return;
    }
    if (auto *program = static_cast<GLuint *>(mPrograms.GetDataByName(name)))
    {
        GL().UseProgram(*program);
        mCurrentProgram = *program;
    }
}

// Returns 0 for an unknown name; GL never uses 0 as a program name.
uint32_t DisplayManager::GetProgram(const char *name) const
{
    auto *program = static_cast<GLuint *>(mPrograms.GetDataByName(name));
    return program ? *program : 0;
}

bool DisplayManager::IsProgramLinked(const char *name) const
{
    GLuint program = GetProgram(name);
    if (program == 0 || !GL().GetProgramiv)
        return false;
    GLint status = GL_FALSE;
    GL().GetProgramiv(program, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}

// Needs a current GL context; size stays 0 if the query fails.
int32_t DisplayManager::GetMaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}
