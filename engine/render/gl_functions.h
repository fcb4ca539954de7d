// The GL ES 2 functions the renderer uses, as a table filled through the
// host's loader (SDL_GL_GetProcAddress on desktop and offscreen, the browser's
// WebGL binding later). Nothing links a GL library directly.
#pragma once

// Declares the table of GL function pointers through which the renderer calls GL, with one list of
// types and names as its single source. The list is expanded once here into the struct's members
// and once in load() into the lookups, so the two cannot drift apart. A table starts out empty and
// is ready for use only after load() has returned true. The zero below must come before the GLES
// header: it leaves out the header's function prototypes but keeps its types and constants, so a
// direct call such as glClear() does not compile instead of needing a GL library at link time.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

namespace tf {

// Each row gives the pointer type and the function's name without its "gl" prefix, which load()
// puts back for the lookup. To use another GL function, add one row; the member and its lookup
// follow from it. The type must belong to the same function, because load() casts whatever the
// loader returns and the compiler cannot notice a mismatch. Every row but the last ends in a
// backslash, as the list is a single macro. Each row is also a requirement: a host lacking that
// one function makes load() fail.
#define TF_GL_FUNCTIONS(X)                                                                                             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                               \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                                   \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                         \
    X(PFNGLCLEARPROC, Clear)                                                                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                                 \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                             \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                         \
    X(PFNGLDISABLEPROC, Disable)                                                                                       \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                             \
    X(PFNGLENABLEPROC, Enable)                                                                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                       \
    X(PFNGLFINISHPROC, Finish)                                                                                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                               \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                                 \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                             \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                   \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                               \
    X(PFNGLVIEWPORTPROC, Viewport)

// Holds plain pointers and owns nothing, so a copy of a loaded table calls the same functions.
// Calling an entry that is still null is undefined behaviour, so a table whose load() failed must
// not be used, even though the entries before the missing one are filled. `missing` is written
// only on failure and then points to a string literal, which needs no freeing and stays valid for
// the whole run.
struct GlFunctions {
// The row for Clear becomes `PFNGLCLEARPROC Clear = nullptr;`.
#define TF_GL_MEMBER(type, name) type name = nullptr;
    // Members follow the order of the list, which is also the order load() looks them up in, so a
    // reported name is the earliest missing row and later ones may be missing too.
    TF_GL_FUNCTIONS(TF_GL_MEMBER)
#undef TF_GL_MEMBER

    // Fills every entry; false (naming the first missing function) when one cannot be found.
    bool load(void* (*loader)(const char* name), const char** missing);
};

} // namespace tf
