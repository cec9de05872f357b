// Start-up against the floor: the whole `vextor --drive --scene Main` process (start, window,
// scene, first presented frame, quit) against a bare SDL2 + OpenGL 3.3 program that opens a
// window, clears, presents once and quits (bench/bare/bare_window.cpp), on the same display, the
// runs interleaved so both see the same load. Reports the medians and the median of the pairs'
// ratios. Needs a display: xvfb-run -a -s "-screen 0 1080x1920x24" build-release-bench/bench_startup
// VEXTOR_STARTUP_PAIRS sets the number of pairs (default 21).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchWindow.h"

extern char** environ;

namespace {

struct Run {
    double wallMs = 0.0;
    double cpuMs = 0.0;  // user + system of the child, every thread
    bool ok = false;
};

// Starts `args` with `input` on its stdin and its output discarded; waits for its exit.
Run Measure(const std::vector<std::string>& args, const std::string& input) {
    Run run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    // The request fits the pipe's buffer: written before the start, read whenever the child asks.
    if (!input.empty() && ::write(fds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return run;
    ::close(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_StartupAgainstBareWindow(benchmark::State& state) {
    if (!bench::HaveDisplay(state)) return;
    int pairs = 21;
    if (const char* n = std::getenv("VEXTOR_STARTUP_PAIRS"); n && std::atoi(n) > 0) pairs = std::atoi(n);
    bench::BenchFolder data;
    const std::vector<std::string> game = {VEXTOR_BINARY, "--drive", "--scene", "Main", "--data-dir", data.path.string()};
    const std::vector<std::string> bare = {BARE_WINDOW_BINARY};
    const std::string quit = "{\"cmd\":\"quit\"}\n";
    for (auto _ : state) {
        // One of each first, uncounted: the first start of a program pays for a cold page cache
        // and, for the game, a store made from nothing.
        if (!Measure(game, quit).ok || !Measure(bare, "").ok) {
            state.SkipWithError("a start-up run failed");
            return;
        }
        std::vector<double> gameWall, bareWall, gameCpu, bareCpu, ratios;
        for (int i = 0; i < pairs; ++i) {
            // Alternate which goes first, so neither always follows the other's exit.
            Run g, b;
            if (i % 2 == 0) {
                g = Measure(game, quit);
                b = Measure(bare, "");
            } else {
                b = Measure(bare, "");
                g = Measure(game, quit);
            }
            if (!g.ok || !b.ok) {
                state.SkipWithError("a start-up run failed");
                return;
            }
            gameWall.push_back(g.wallMs);
            bareWall.push_back(b.wallMs);
            gameCpu.push_back(g.cpuMs);
            bareCpu.push_back(b.cpuMs);
            ratios.push_back(g.wallMs / b.wallMs);
        }
        state.counters["game_ms"] = Median(gameWall);
        state.counters["bare_ms"] = Median(bareWall);
        state.counters["game_cpu_ms"] = Median(gameCpu);
        state.counters["bare_cpu_ms"] = Median(bareCpu);
        state.counters["ratio"] = Median(ratios);
        std::printf("start-up: game %.1f ms (%.1f ms CPU), bare window %.1f ms (%.1f ms CPU), median ratio %.2f over %d pairs\n",
                    Median(gameWall), Median(gameCpu), Median(bareWall), Median(bareCpu), Median(ratios), pairs);
    }
}
BENCHMARK(BM_StartupAgainstBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
