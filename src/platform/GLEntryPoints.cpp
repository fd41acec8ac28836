/*
 * Resolves OpenGL entry points by name through Allegro and stores them in one process-wide table
 * that GL() returns. LoadGLEntryPoints fills every slot in turn inside a pushed debug-print
 * section and logs each name with the address found. A name the driver lacks leaves that pointer
 * null, so callers must check it before calling.
 */
#include "platform/GLEntryPoints.h"

#include "core/DebugLog.h"

namespace
{
// Proc is deduced from the slot's function-pointer type, so each call casts the raw address to
// exactly the signature declared in GLEntryPoints.
template <typename Proc>
void Fetch(const char *name, Proc &slot)
{
    void *address = al_get_opengl_proc_address(name);
    slot = reinterpret_cast<Proc>(address);
    DebugPrint("%s %p\n", name, address);
}
} // namespace

GLEntryPoints &GL()
{
    // A function-local static is built on first call, so the table exists before any load and
    // every caller shares it.
    static GLEntryPoints entryPoints;
    return entryPoints;
}

void LoadGLEntryPoints()
{
    GLEntryPoints &gl = GL();
    DebugPushPrint(true, "[GL Wrangling] Begin\n");
    Fetch("glAttachShader", gl.AttachShader);
    Fetch("glBindBuffer", gl.BindBuffer);
    Fetch("glBufferData", gl.BufferData);
    Fetch("glCompileShader", gl.CompileShader);
    Fetch("glCompressedTexImage2D", gl.CompressedTexImage2D);
    Fetch("glCreateProgram", gl.CreateProgram);
    Fetch("glCreateShader", gl.CreateShader);
    Fetch("glDeleteProgram", gl.DeleteProgram);
    Fetch("glDeleteShader", gl.DeleteShader);
    Fetch("glGenBuffers", gl.GenBuffers);
    Fetch("glGetShaderiv", gl.GetShaderiv);
    Fetch("glGetShaderInfoLog", gl.GetShaderInfoLog);
    Fetch("glGetProgramiv", gl.GetProgramiv);
    Fetch("glGetProgramInfoLog", gl.GetProgramInfoLog);
    Fetch("glGetUniformLocation", gl.GetUniformLocation);
    Fetch("glLinkProgram", gl.LinkProgram);
    Fetch("glShaderSource", gl.ShaderSource);
    Fetch("glUseProgram", gl.UseProgram);
    Fetch("glUniform1i", gl.Uniform1i);
    Fetch("glUniform4f", gl.Uniform4f);
    DebugPopPrint("[GL Wrangling] Done\n");
}
