#include "desktop/gfx/GlProgram.h"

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

GLuint Compile(const std::string& name, GLenum kind, const std::string& preamble, const char* body) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {preamble.c_str(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Fail(shader, glGetShaderInfoLog, glDeleteShader, "shader '" + name + "' does not compile");
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    // At exit the context may already be gone, and GL calls without one abort; the program went with it.
    if (id_ && Gl::HasContext()) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const std::string preamble = Gl::ShaderPreamble(Gl::CurrentDialect());
    GLuint vs = Compile(name, GL_VERTEX_SHADER, preamble, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, preamble, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Fail(program, glGetProgramInfoLog, glDeleteProgram, "program '" + name + "' does not link");
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

int GlProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

void GlProgram::Use() const { glUseProgram(id_); }

}  // namespace desktop
