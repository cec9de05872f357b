// Frame pacing while a game starts, in a real window on whatever GL the display has (Mesa's
// llvmpipe under Xvfb) with the audio output on (SDL's silent "dummy" device unless one is set):
//   BM_FirstGameStart   the first game after start-up: the gameplay scene built from an idle loop,
//                       its first theme chosen and started
//   BM_GameRestart      a later start, the gameplay scene loaded again over itself, as a restart does
// The program idles for as long as the splash screen shows first (the renderer's warm-up runs
// then). Each iteration is one start: the frame that loads the scene and the 90 frames after it, each
// stepped, drawn and presented. The time reported is the slowest of those frames (the target is
// 20 ms); `slowest_at` says which frame it was, `build_ms` is the frame that builds the scene,
// `start_ms` the next one, which starts it and its music, `median_ms` the typical frame and `music`
// whether a theme was playing by the end. The `_cpu_ms` counters are CPU time in those frames: of
// the game thread (`build_cpu_ms`, `start_cpu_ms`, `slowest_cpu_ms`) and of every thread of the
// process, llvmpipe's and the background synthesis included (`build_all_cpu_ms`,
// `start_all_cpu_ms`). On a busy machine llvmpipe's frames vary widely and the CPU times much
// less; the start frames against the median are the figure to read then.
// Needs a display: run under xvfb-run -s "-screen 0 1080x1920x24".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <epoxy/gl.h>

#include "BenchFolder.h"
#include "BenchWindow.h"
#include "app/AppScenes.h"
#include "desktop/DesktopShell.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/store/Paths.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr double FRAME = 1.0 / 60.0;
constexpr int FRAMES_AFTER = 90;
// The splash screen's 1.5 s at 60 Hz: no game can start sooner after the window opens.
constexpr int IDLE_FRAMES = 90;

// The program as it starts on screen: clips made in the background, the window, the audio output,
// every scene registered and an idle loop as long as the splash screen.
struct Program {
    engine::Runtime runtime;
    desktop::DesktopShell shell;
    bool ok = false;

    Program() {
        engine::Log::SetEcho(false);
        static const bench::BenchFolder data;
        engine::Paths::SetDataFolder(data.path);
        engine::Random::InitState(1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SoundLibrary::StartInBackground();
        desktop::DesktopShell::Options options;
        options.vsync = false;
        if (!shell.Open(options)) return;
        vextor::AppScenes::RegisterAll(runtime);
        runtime.LoadSceneNow(vextor::AppScenes::EMPTY);
        for (int i = 0; i < IDLE_FRAMES; ++i) Frame();
        ok = true;
    }

    std::vector<double> steps;  // of each frame, the game's own share (no drawing), in milliseconds
    std::vector<double> threadCpu, allCpu;  // of each frame, CPU time of this thread and of all

    // One frame as the window loop runs it; its wall time in milliseconds.
    double Frame() {
        const double thread0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), all0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        runtime.Frame(FRAME);
        steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        shell.Draw();
        shell.Present();
        glFinish();
        threadCpu.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0);
        allCpu.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    // Loads the gameplay scene (at the end of the next frame) and runs on; the frames' times.
    std::vector<double> StartAGame() {
        runtime.LoadScene("Main");
        steps.clear();
        threadCpu.clear();
        allCpu.clear();
        std::vector<double> frames;
        for (int i = 0; i <= FRAMES_AFTER; ++i) frames.push_back(Frame());
        return frames;
    }
};

void Report(benchmark::State& state, std::vector<double> frames, const Program& program) {
    const auto& steps = program.steps;
    const auto slowest = std::max_element(frames.begin(), frames.end()) - frames.begin();
    state.counters["slowest_at"] = static_cast<double>(slowest);
    state.counters["slowest_cpu_ms"] = program.threadCpu[static_cast<std::size_t>(slowest)];
    state.counters["build_cpu_ms"] = program.threadCpu[0];
    state.counters["start_cpu_ms"] = program.threadCpu[1];
    state.counters["build_all_cpu_ms"] = program.allCpu[0];
    state.counters["start_all_cpu_ms"] = program.allCpu[1];
    state.counters["build_ms"] = frames[0];
    state.counters["start_ms"] = frames[1];
    state.counters["build_step_ms"] = steps[0];
    state.counters["start_step_ms"] = steps[1];
    std::sort(frames.begin(), frames.end());
    state.SetIterationTime(frames.back() / 1000.0);
    state.counters["median_ms"] = frames[frames.size() / 2];
    const SoundManager* sounds = SoundManager::instance;
    state.counters["music"] = sounds && sounds->uiAudioSource && sounds->uiAudioSource->isPlaying() ? 1 : 0;
}

void BM_FirstGameStart(benchmark::State& state) {
    if (!bench::HaveDisplay(state)) return;
    for (auto _ : state) {
        Program program;
        if (!program.ok) return state.SkipWithError("no window");
        const std::vector<double> frames = program.StartAGame();
        Report(state, frames, program);
    }
}
// Registered first and run once, so it meets the scene, the renderer and the sounds cold.
BENCHMARK(BM_FirstGameStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_GameRestart(benchmark::State& state) {
    if (!bench::HaveDisplay(state)) return;
    Program program;
    if (!program.ok) return state.SkipWithError("no window");
    program.StartAGame();
    for (auto _ : state) {
        const std::vector<double> frames = program.StartAGame();
        Report(state, frames, program);
    }
}
BENCHMARK(BM_GameRestart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
