// The UI pass of the gameplay screen at 720x1280: building its triangles from the UI model
// (layout, icons, text through the glyph atlas), and the whole pass with the GL draw on the
// machine's renderer (Mesa's software one under Xvfb). The second is skipped without a display.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "desktop/text/FontSet.h"
#include "desktop/text/GlyphAtlas.h"
#include "desktop/ui/UiFrameBuilder.h"
#include "desktop/ui/UiMesh.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/store/Prefs.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SettingManager.h"

namespace {

constexpr int W = 720, H = 1280;

struct GameplayScreen {
    engine::Runtime runtime;
    GameplayScreen() {
        engine::Log::SetEcho(false);
        engine::Prefs::OpenInMemory();
        engine::Audio::Reset();
        engine::Screen::SetSize(W, H);
        SettingManager::developerRequested = true;  // every label of the screen, the panel's too
        runtime.RegisterScene("Main", [] { MainScene::Build(); });
        runtime.LoadSceneNow("Main");
        runtime.Frames(60, 1.0 / 60.0);
    }
};

void BM_BuildGameplayUi(benchmark::State& state) {
    GameplayScreen screen;
    auto fonts = desktop::FontSet::Default();
    desktop::GlyphAtlas atlas(fonts->font());
    desktop::UiFrameBuilder builder(atlas, fonts->font());
    desktop::UiMesh mesh;
    builder.Build(mesh);  // glyphs rasterised once, as after the first frame
    for (auto _ : state) {
        builder.Build(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices().size());
    state.counters["batches"] = static_cast<double>(mesh.batches().size());
}
BENCHMARK(BM_BuildGameplayUi)->Unit(benchmark::kMicrosecond);

void BM_DrawGameplayUi(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bench_ui", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no GL 3.3 context");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    {
        GameplayScreen screen;
        desktop::UiRenderer renderer;
        renderer.Draw(W, H);
        glFinish();
        for (auto _ : state) {
            renderer.Draw(W, H);
            glFinish();  // the software renderer's work is part of the cost
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawGameplayUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
