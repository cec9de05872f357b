#pragma once
// What the benchmarks that draw in a real window share: the display check, a 720×1280 window
// opened the same way each time, and the process's own measures.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "desktop/DesktopShell.h"

namespace bench {

// False, with the benchmark skipped and told why, when there is no display to open a window on.
inline bool HaveDisplay(benchmark::State& state) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    state.SkipWithError("no display: run under xvfb-run -s \"-screen 0 1080x1920x24\"");
    return false;
}

// The shell's window at the portrait shape the figures are quoted for, without vsync or audio.
inline bool OpenWindow(desktop::DesktopShell& shell) {
    desktop::DesktopShell::Options options;
    options.vsync = false;
    options.audio = false;
    if (!shell.Open(options)) return false;
    shell.window().Resize(720, 1280);
    shell.PumpEvents(false);
    return true;
}

inline double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of all the process's threads, the software renderer's included.
inline double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench
