#include "desktop/gfx/GlProgram.h"

#include <utility>

#include "desktop/gfx/Gl.h"
#include "engine/core/Log.h"

namespace desktop {
namespace {

// The compiler's or linker's message for a shader or program that failed, logged, and the object
// deleted. `getLog` and `remove` are the shader or the program functions of the pair.
void Fail(GLuint object, void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), void (*remove)(GLuint),
          const std::string& what) {
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    engine::Log::Error("renderer: " + what + ": " + log);
    remove(object);
}

GLuint Compile(GLenum kind, const std::string& preamble, const char* body) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {preamble.c_str(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

// Only asked after a failed link: each status is a wait on the driver.
bool Compiled(GLuint shader, const std::string& name) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) Fail(shader, glGetShaderInfoLog, glDeleteShader, "shader '" + name + "' does not compile");
    return ok != 0;
}

}  // namespace

GlProgram::~GlProgram() {
    // At exit the context may already be gone, and GL calls without one abort; the program went with it.
    if (!Gl::HasContext()) return;
    if (id_) glDeleteProgram(id_);
    if (pending_.program) {
        glDeleteShader(pending_.vertex);
        glDeleteShader(pending_.fragment);
        glDeleteProgram(pending_.program);
    }
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    Start(name, vertexSource, fragmentSource);
    return Finish();
}

void GlProgram::Start(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const std::string preamble = Gl::ShaderPreamble(Gl::CurrentDialect());
    Pending p{name, glCreateProgram(), Compile(GL_VERTEX_SHADER, preamble, vertexSource),
              Compile(GL_FRAGMENT_SHADER, preamble, fragmentSource)};
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    glLinkProgram(p.program);
    pending_ = std::move(p);
}

bool GlProgram::Finish() {
    Pending p = std::exchange(pending_, Pending{});
    if (!p.program) return false;
    GLint ok = 0;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A shader that did not compile says why; only when both did is the link to blame.
        const bool vertex = Compiled(p.vertex, p.name);
        const bool fragment = Compiled(p.fragment, p.name);
        if (vertex) glDeleteShader(p.vertex);
        if (fragment) glDeleteShader(p.fragment);
        if (vertex && fragment) Fail(p.program, glGetProgramInfoLog, glDeleteProgram, "program '" + p.name + "' does not link");
        else glDeleteProgram(p.program);
        return false;
    }
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    if (id_) glDeleteProgram(id_);
    id_ = p.program;
    return true;
}

int GlProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

void GlProgram::Use() const { glUseProgram(id_); }

}  // namespace desktop
