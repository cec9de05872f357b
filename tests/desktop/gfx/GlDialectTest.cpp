// One renderer, two GL dialects: the programs that draw in OpenGL 3.3 core build in an OpenGL ES
// 3.0 context too (what a browser's WebGL 2 is), and the same scene comes out the same in both.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/VirtualDisplay.h"
#include "desktop/gfx/Gl.h"
#include "desktop/gfx/SceneRenderer.h"
#include "desktop/gfx/Screenshot.h"
#include "desktop/text/FontSet.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "game/scenes/RenderCheckScene.h"

namespace desktop {
namespace {

TEST(GlDialect, TheVersionStringTellsGlesAndWebGlFromDesktopGl) {
    const struct {
        const char* version;
        GlDialect dialect;
    } cases[] = {
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", GlDialect::Es30},
        {"OpenGL ES 3.2 Mesa 22.3.6", GlDialect::Es30},
        {"4.5 (Core Profile) Mesa 22.3.6", GlDialect::Core33},
        {"3.3.0 NVIDIA 535.104.05", GlDialect::Core33},
        {"", GlDialect::Core33},
    };
    for (const auto& c : cases) EXPECT_EQ(Gl::DialectOf(c.version), c.dialect) << c.version;
    EXPECT_EQ(Gl::ShaderPreamble(GlDialect::Core33).rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(Gl::ShaderPreamble(GlDialect::Es30).rfind("#version 300 es\n", 0), 0u);
}

// A hidden window with a context of the given profile, current until it goes.
struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    int width = 0, height = 0;

    bool Open(int profile, int major, int minor) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("dialect", 0, 0, 360, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        gl = SDL_GL_CreateContext(window);
        if (!gl) return false;
        SDL_GL_MakeCurrent(window, gl);
        SDL_GL_GetDrawableSize(window, &width, &height);
        return true;
    }
    ~Context() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The scene as it stands, drawn 3D then UI by renderers made in the current context.
FramePixels DrawWithFreshRenderers(int width, int height, bool& built) {
    auto fonts = FontSet::Default();
    SceneRenderer scene(fonts ? fonts->font() : nullptr);
    built = scene.Init();
    if (!built) return {};
    UiRenderer ui(fonts);
    ui.SetTextureSource([&scene](std::uint64_t id) { return scene.TargetTexture(id); });
    engine::Screen::SetSize(width, height);
    // As under a dialog's card: the 3D pass spares a part of the screen the UI covers, by a depth
    // clear that each dialect spells its own way.
    const std::vector<engine::Rect> hidden{engine::Rect{20.0f, 20.0f, 120.0f, 120.0f}};
    // Twice: render textures (the previews) are made the first time they are met.
    scene.Render(width, height, hidden);
    ui.Draw(width, height);
    scene.Render(width, height, hidden);
    ui.Draw(width, height);
    return Screenshot::Read(width, height);
}

TEST(GlDialect, TheSceneDrawsTheSameInAGlesContextAsInDesktopGl) {
    std::string error;
    ASSERT_TRUE(vextor::test::VirtualDisplay::Ensure(error)) << error;
    engine::Runtime runtime;
    runtime.RegisterScene(vextor::RenderCheckScene::NAME, vextor::RenderCheckScene::Build);
    engine::Screen::SetSize(360, 640);
    runtime.LoadSceneNow(vextor::RenderCheckScene::NAME);
    runtime.Frames(5, 1.0 / 60.0);

    FramePixels core, es;
    {
        Context c;
        ASSERT_TRUE(c.Open(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3)) << SDL_GetError();
        ASSERT_EQ(Gl::CurrentDialect(), GlDialect::Core33);
        bool built = false;
        core = DrawWithFreshRenderers(c.width, c.height, built);
        ASSERT_TRUE(built);
    }
    {
        Context c;
        if (!c.Open(SDL_GL_CONTEXT_PROFILE_ES, 3, 0)) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << SDL_GetError();
        ASSERT_EQ(Gl::CurrentDialect(), GlDialect::Es30) << glGetString(GL_VERSION);
        engine::Log::Clear();
        bool built = false;
        es = DrawWithFreshRenderers(c.width, c.height, built);
        for (const auto& line : engine::Log::Since(0)) EXPECT_EQ(line.text.find("renderer:"), std::string::npos) << line.text;
        ASSERT_TRUE(built) << "every program builds in GLSL ES 3.00";
    }
    ASSERT_EQ(core.width, es.width);
    ASSERT_EQ(core.height, es.height);
    int differing = 0;
    for (std::size_t i = 0; i < core.rgba.size(); i += 4) {
        const int d = std::abs(core.rgba[i] - es.rgba[i]) + std::abs(core.rgba[i + 1] - es.rgba[i + 1]) +
                      std::abs(core.rgba[i + 2] - es.rgba[i + 2]);
        differing += d > 24;
    }
    const int pixels = core.width * core.height;
    EXPECT_LT(differing, pixels / 200) << differing << " of " << pixels << " pixels differ";
    // Not two blank frames: the scene's background and its cubes are there.
    const engine::Color bg = engine::Color::Hex(vextor::RenderCheckScene::BACKGROUND_COLOR);
    EXPECT_NEAR(es.AtScreen(0, es.height - 1)[2], bg.b * 255.0f, 2.0f);
    int notBackground = 0;
    for (int y = 0; y < es.height; y += 4)
        for (int x = 0; x < es.width; x += 4) notBackground += std::abs(es.AtScreen(x, y)[2] - bg.b * 255.0f) > 10.0f;
    EXPECT_GT(notBackground, (es.width / 4) * (es.height / 4) / 10);
}

}  // namespace
}  // namespace desktop
