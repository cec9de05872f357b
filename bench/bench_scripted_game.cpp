// The frame work of a whole scripted game (rules, physics, UI, no drawing), natively: the game of
// bench/scripted-game.jsonl through the driver, as the page times it in WebAssembly. Each iteration
// plays the script once from its seed; `frame_time` (seconds per frame, wall time) is what the browser test compares the page's
// own figure with. Each run is a program started anew on the gameplay scene, so every run plays the
// same game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchFolder.h"
#include "ScriptedGame.h"
#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "app/DriverCommands.h"
#include "app/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GameScenes.h"

namespace {

std::string ReadScript() {
    std::ifstream in(std::string(VEXTOR_SOURCE_DIR) + "/bench/scripted-game.jsonl");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ScriptedGame(benchmark::State& state) {
    const std::string script = ReadScript();
    if (script.empty()) {
        state.SkipWithError("bench/scripted-game.jsonl could not be read");
        return;
    }
    engine::Log::SetEcho(false);
    // The snapshot is written after every launch: in a folder in memory where the system has one, as
    // the page's file system is, so the figure is the game's work and not the disk's.
    const bench::BenchFolder folder(std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path());
    if (folder.path.empty()) {
        state.SkipWithError("no folder for the game's data");
        return;
    }
    engine::Paths::SetDataFolder(folder.path);
    // The page's store is a file in memory too (its IndexedDB copy is written between frames).
    engine::Prefs::OpenInMemory();
    bench::MakeSoundClips();
    bench::ScriptedGameResult result;
    for (auto _ : state) {
        // A program started on the gameplay scene, as the page the browser test opens (untimed):
        // what lives on from scene to scene starts over for every run.
        state.PauseTiming();
        {
            engine::Runtime runtime;
            vextor::AppScenes::RegisterAll(runtime);
            engine::Screen::SetSize(bench::SCRIPT_WIDTH, bench::SCRIPT_HEIGHT);
            vextor::HeadlessLoop loop(runtime, vextor::CommandLine::DEFAULT_FPS);
            vextor::Driver driver(loop);
            vextor::DriverCommands::Install(driver);
            runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
            state.ResumeTiming();
            result = bench::RunScriptedGame(driver, script);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (result.refused > 0) {
        state.SkipWithError(("the driver refused " + result.firstRefusal).c_str());
        return;
    }
    state.counters["frames"] = static_cast<double>(result.frames);
    state.counters["cubes"] = result.cubes;
    state.counters["value_sum"] = static_cast<double>(result.valueSum);
    // Seconds of wall time per frame, as the page measures it.
    state.counters["frame_time"] = benchmark::Counter(static_cast<double>(result.frames) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
