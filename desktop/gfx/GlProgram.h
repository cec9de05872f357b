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

    // Start and Finish together. Starting every program of a batch before finishing any lets a
    // driver that compiles in parallel, or in another process as a browser does, work on them all
    // before its first answer is waited for.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    // Hands the sources to the driver and asks for the link; asks nothing back.
    void Start(const std::string& name, const char* vertexSource, const char* fragmentSource);
    // Waits for the link started last; on success it becomes the program. False (logged) otherwise.
    bool Finish();
    unsigned id() const { return id_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned id_ = 0;
    struct Pending {
        std::string name;
        unsigned program = 0, vertex = 0, fragment = 0;
    } pending_;
};

}  // namespace desktop
