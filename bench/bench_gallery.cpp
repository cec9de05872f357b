// The skin gallery "Skins" in a real window on whatever GL the display has (Mesa's llvmpipe under
// Xvfb), 720×1280:
//   BM_GalleryDraw   one frame: every row's live preview drawn into its texture by its own camera,
//                    then the screen (sky and UI, the previews' pictures in it), to glFinish
//   BM_GalleryScreenDraw  the same frame with the previews' cameras off: the sky and the UI alone
//   BM_GalleryOpen   the slowest of the first ten frames after the gallery is opened from "Start",
//                    itself drawn as long as the splash screen shows first
// Reports the previews drawn (views less the screen), the meshes and draw calls of all views, the
// resident size of the process (rss_MB) and the CPU time of all the process's threads per frame
// (all_threads_cpu_ms, the software renderer's included). Needs a display: run under
// xvfb-run -s "-screen 0 1080x1920x24".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <epoxy/gl.h>

#include "BenchFolder.h"
#include "BenchWindow.h"
#include "app/AppScenes.h"
#include "desktop/DesktopShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/store/Paths.h"
#include "engine/ui/UI.h"
#include "game/frontend/SkinCamera.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// The splash screen's 1.5 s at 60 Hz.
constexpr int IDLE_FRAMES = 90;

// What is timed: a frame drawn to its end. Out of line, so a profiler can be pointed at it alone
// (valgrind --tool=callgrind --toggle-collect='*DrawToTheEnd*').
[[gnu::noinline]] void DrawToTheEnd(desktop::DesktopShell& shell) {
    shell.Draw();
    glFinish();
}

// One frame of the open gallery after its warm-up; with `previews` false the rigs' cameras are
// off, so only the sky and the UI (with the pictures last drawn) are left.
void GalleryFrames(benchmark::State& state, bool previews) {
    if (!bench::HaveDisplay(state)) return;
    engine::Log::SetEcho(false);
    static const bench::BenchFolder data;
    engine::Paths::SetDataFolder(data.path);
    engine::Random::InitState(1);
    engine::Runtime runtime;
    desktop::DesktopShell shell;
    if (!bench::OpenWindow(shell)) return state.SkipWithError("no window");
    vextor::AppScenes::RegisterAll(runtime);
    runtime.LoadSceneNow("Skins");
    runtime.Frames(30, FRAME);
    // The simulated interstitial the gallery asks for would hide the list; a player closes it.
    engine::UI::ClickPath("UiCanvas_Inters/Panel/AD/Close");
    // Frames enough for the renderer's warm-up and the first draw of each preview's texture.
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(FRAME);
        shell.Draw();
        shell.Present();
    }
    if (!previews)
        for (engine::GameObject* rig : runtime.Roots())
            if (auto* skin = rig->GetComponent<SkinCamera>(); skin && skin->cameraSkin) skin->cameraSkin->SetEnabled(false);
    double threadsSeconds = 0.0;
    for (auto _ : state) {
        const double before = bench::ProcessCpuSeconds();
        DrawToTheEnd(shell);
        threadsSeconds += bench::ProcessCpuSeconds() - before;
        state.PauseTiming();
        shell.Present();
        runtime.Frame(FRAME);
        state.ResumeTiming();
    }
    const auto& s = shell.stats();
    state.counters["previews"] = s.views - 1;
    state.counters["meshes"] = s.meshes;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["width"] = shell.window().drawableWidth();
    state.counters["height"] = shell.window().drawableHeight();
    state.counters["rss_MB"] = bench::ResidentMegabytes();
    state.counters["all_threads_cpu_ms"] =
        1000.0 * threadsSeconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_GalleryDraw(benchmark::State& state) { GalleryFrames(state, true); }
BENCHMARK(BM_GalleryDraw)->Unit(benchmark::kMillisecond);

void BM_GalleryScreenDraw(benchmark::State& state) { GalleryFrames(state, false); }
BENCHMARK(BM_GalleryScreenDraw)->Unit(benchmark::kMillisecond);

// Opening the gallery from the start scene, as a player does: the slowest of the first frames it
// is drawn in, when each preview's framebuffer is made and the software renderer first meets
// drawing into a texture.
void BM_GalleryOpen(benchmark::State& state) {
    if (!bench::HaveDisplay(state)) return;
    engine::Log::SetEcho(false);
    static const bench::BenchFolder data;
    engine::Paths::SetDataFolder(data.path);
    for (auto _ : state) {
        engine::Random::InitState(1);
        engine::Runtime runtime;
        desktop::DesktopShell shell;
        if (!bench::OpenWindow(shell)) return state.SkipWithError("no window");
        vextor::AppScenes::RegisterAll(runtime);
        runtime.LoadSceneNow("Start");
        // As long as the splash screen shows before "Start" (the renderer's warm-up runs then):
        // no player opens the gallery sooner after the window opens.
        for (int i = 0; i < IDLE_FRAMES; ++i) {
            runtime.Frame(FRAME);
            shell.Draw();
            shell.Present();
        }
        runtime.LoadSceneNow("Skins");
        double slowest = 0.0, first = 0.0;
        for (int i = 0; i < 10; ++i) {
            runtime.Frame(FRAME);
            const auto start = std::chrono::steady_clock::now();
            shell.Draw();
            glFinish();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (i == 0) first = took;
            slowest = std::max(slowest, took);
            shell.Present();
        }
        state.SetIterationTime(slowest);
        state.counters["first_frame_ms"] = first * 1000.0;
    }
}
BENCHMARK(BM_GalleryOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
