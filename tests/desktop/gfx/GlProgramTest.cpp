// Shaders that fail are logged with what the GL said and leave the program as it was.
#include <gtest/gtest.h>

#include "desktop/VirtualDisplay.h"
#include "desktop/gfx/GlProgram.h"
#include "desktop/window/Window.h"
#include "engine/core/Log.h"

namespace desktop {
namespace {

const char* VS = R"(layout(location = 0) in vec3 aPos;
out vec4 vColor;
void main() { vColor = vec4(1.0); gl_Position = vec4(aPos, 1.0); })";
const char* FS = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";
// Reads a varying of another type than the vertex stage writes: each stage compiles, the pair
// does not link.
const char* FS_MISMATCHED = R"(in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); })";

// A hidden window with its GL context current.
class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(vextor::test::VirtualDisplay::Ensure(error)) << error;
        Window::Options options;
        options.hidden = true;
        options.vsync = false;
        ASSERT_TRUE(window.Open(options));
    }

    Window window;
};

TEST_F(GlProgramTest, CompileAndLinkFailuresAreLoggedWithTheirMessageAndKeepTheWorkingProgram) {
    GlProgram program;
    ASSERT_TRUE(program.Build("good", VS, FS));
    const unsigned good = program.id();
    EXPECT_NE(good, 0u);

    const struct {
        const char* vs;
        const char* fs;
        const char* logged;
    } failures[] = {
        {"void main() { gl_Position = nonsense; }", FS, "renderer: shader 'broken' does not compile: "},
        {VS, "out vec4 c; void main() { c = 1.0 +; }", "renderer: shader 'broken' does not compile: "},
        {VS, FS_MISMATCHED, "renderer: program 'broken' does not link: "},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.logged);
        engine::Log::Clear();
        EXPECT_FALSE(program.Build("broken", f.vs, f.fs));
        EXPECT_EQ(program.id(), good) << "the program that worked stays";
        const auto lines = engine::Log::Since(0);
        ASSERT_FALSE(lines.empty());
        const std::string& text = lines.back().text;
        ASSERT_EQ(text.rfind(f.logged, 0), 0u) << text;
        EXPECT_GT(text.size(), std::string(f.logged).size()) << "the GL's own message follows";
    }
}

// A batch started before any is finished: each program keeps its own shaders, and a broken one
// among them fails alone, logged under its own name.
TEST_F(GlProgramTest, ProgramsStartedTogetherFinishEachWithItsOwnOutcome) {
    GlProgram first, broken, last;
    first.Start("first", VS, FS);
    broken.Start("broken", VS, FS_MISMATCHED);
    last.Start("last", VS, FS);
    engine::Log::Clear();
    EXPECT_TRUE(first.Finish());
    EXPECT_FALSE(broken.Finish());
    EXPECT_TRUE(last.Finish());
    EXPECT_NE(first.id(), 0u);
    EXPECT_EQ(broken.id(), 0u);
    EXPECT_NE(last.id(), 0u);
    EXPECT_NE(first.id(), last.id());
    const auto lines = engine::Log::Since(0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("renderer: program 'broken' does not link: ", 0), 0u) << lines[0].text;
    EXPECT_FALSE(broken.Finish()) << "nothing left to finish";
}

}  // namespace
}  // namespace desktop
