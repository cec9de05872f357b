#pragma once
// A linked GLSL program. Compile and link errors are logged with the program's name, and the
// program is then empty (id 0), which draws nothing rather than taking the game down. Sources have
// no version line: the one of the current context's dialect (desktop GL or GLES) goes in front.
#include <string>

namespace desktop {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    unsigned id() const { return id_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned id_ = 0;
};

}  // namespace desktop
