#pragma once
// The OpenGL 2.0 entry points the base GL library may not export, fetched at run
// time. Include only from files that draw; game logic never touches GL.
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <cstddef>

// Allegro's header keeps the system glext.h out, so the pointer types are ours.
using ZXGLchar = char;
#ifndef GL_VERTEX_SHADER
#define GL_FRAGMENT_SHADER 0x8B30
#define GL_VERTEX_SHADER 0x8B31
#define GL_COMPILE_STATUS 0x8B81
#define GL_LINK_STATUS 0x8B82
#define GL_INFO_LOG_LENGTH 0x8B84
#endif
using ZXGLsizeiptr = std::ptrdiff_t;
struct GLEntryPoints
{
    void(GLAPIENTRY *AttachShader)(GLuint, GLuint) = nullptr;
    void(GLAPIENTRY *BindBuffer)(GLenum, GLuint) = nullptr;
    void(GLAPIENTRY *BufferData)(GLenum, ZXGLsizeiptr, const void *, GLenum) = nullptr;
    void(GLAPIENTRY *CompileShader)(GLuint) = nullptr;
    void(GLAPIENTRY *CompressedTexImage2D)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void *) = nullptr;
    GLuint(GLAPIENTRY *CreateProgram)() = nullptr;
    GLuint(GLAPIENTRY *CreateShader)(GLenum) = nullptr;
    void(GLAPIENTRY *DeleteProgram)(GLuint) = nullptr;
    void(GLAPIENTRY *DeleteShader)(GLuint) = nullptr;
    void(GLAPIENTRY *GenBuffers)(GLsizei, GLuint *) = nullptr;
    void(GLAPIENTRY *GetShaderiv)(GLuint, GLenum, GLint *) = nullptr;
    void(GLAPIENTRY *GetShaderInfoLog)(GLuint, GLsizei, GLsizei *, ZXGLchar *) = nullptr;
    void(GLAPIENTRY *GetProgramiv)(GLuint, GLenum, GLint *) = nullptr;
    void(GLAPIENTRY *GetProgramInfoLog)(GLuint, GLsizei, GLsizei *, ZXGLchar *) = nullptr;
    GLint(GLAPIENTRY *GetUniformLocation)(GLuint, const ZXGLchar *) = nullptr;
    void(GLAPIENTRY *LinkProgram)(GLuint) = nullptr;
    void(GLAPIENTRY *ShaderSource)(GLuint, GLsizei, const ZXGLchar *const *, const GLint *) = nullptr;
    void(GLAPIENTRY *UseProgram)(GLuint) = nullptr;
    void(GLAPIENTRY *Uniform1i)(GLint, GLint) = nullptr;
    void(GLAPIENTRY *Uniform4f)(GLint, GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
};

// Filled by LoadGLEntryPoints; entries missing from the driver stay null.
GLEntryPoints &GL();
void LoadGLEntryPoints();
