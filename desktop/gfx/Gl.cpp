/*
 * Answers the few questions on which desktop GL and GLES differ, from the current context or the
 * build target.
 */
#include "desktop/gfx/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <SDL.h>
#endif

namespace desktop {

// A shorter or empty string simply fails to match and counts as Core33; so does the null version
// that CurrentDialect turns into "".
GlDialect Gl::DialectOf(std::string_view versionString) {
    return versionString.substr(0, 9) == "OpenGL ES" ? GlDialect::Es30 : GlDialect::Core33;
}

GlDialect Gl::CurrentDialect() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return DialectOf(version ? version : "");
}

std::string Gl::ShaderPreamble(GlDialect dialect) {
    if (dialect == GlDialect::Es30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

bool Gl::HasContext() {
#ifdef __EMSCRIPTEN__
    return emscripten_webgl_get_current_context() != 0;
#else
    return SDL_GL_GetCurrentContext() != nullptr;
#endif
}

void Gl::ClearDepth(float depth) {
#ifdef __EMSCRIPTEN__
    glClearDepthf(depth);
#else
    // Epoxy aborts on an entry point the context lacks, so the choice is made at run time.
    if (epoxy_is_desktop_gl())
        glClearDepth(depth);
    else
        glClearDepthf(depth);
#endif
}

}  // namespace desktop
