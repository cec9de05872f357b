#pragma once
// The GL entry points the renderer draws with: OpenGL 3.3 core through epoxy on the desktop,
// WebGL 2 (OpenGL ES 3.0) in the browser. The renderer keeps to the calls both have; the shader
// sources carry no version line, GlProgram puts the one of the context in front.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <string_view>

namespace desktop {

enum class GlDialect { Core33, Es30 };

class Gl {
public:
    // The dialect of the current context, read from its version string ("OpenGL ES …" for a GLES
    // or WebGL 2 context).
    static GlDialect CurrentDialect();
    static GlDialect DialectOf(std::string_view versionString);
    // The lines a shader starts with in `dialect`: the version, and for GLES the precisions, which
    // its fragment shaders must state and which are made high so both dialects compute alike.
    static std::string ShaderPreamble(GlDialect dialect);
    // Whether a GL context is current: at exit it may already be gone, and GL calls without one abort.
    static bool HasContext();
    // The depth a depth clear writes: glClearDepth of desktop GL, glClearDepthf of GLES and WebGL 2.
    static void ClearDepth(float depth);
};

}  // namespace desktop
