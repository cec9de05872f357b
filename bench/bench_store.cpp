// Costs of the persistent store: one write made durable (Set + Save), and the start-up load.
// Targets: a save's median under 100 µs, the load of 100 keys under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::BenchFolder;

// Google Benchmark reports means; a save's tail matters as much as its middle.
void ReportSpread(benchmark::State& state, std::vector<double>& micros) {
    // Leaves the counters out when nothing was timed; with no samples, size() - 1 below would wrap
    // round and back() would have no element.
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // The rank is a plain index into the sorted samples: 1000 of them read index 990, while 100
    // read index 99, which is the maximum itself.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

void BM_PrefsSetAndSave(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchFolder folder;
    engine::Prefs::Open(folder.path / "prefs.db");
    // The table is filled, saved and folded before the loop, so the first timed save carries one
    // changed key and not these hundred.
    for (int i = 0; i < 100; ++i) engine::Prefs::SetInt("key" + std::to_string(i), i);
    engine::Prefs::Save();
    engine::Prefs::Checkpoint();

    std::vector<double> micros;
    // The capacity doubles as the sample limit: once it is reached, later iterations still enter
    // the reported mean but no longer the spread, and push_back does not reallocate.
    micros.reserve(1 << 16);
    int coins = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Counting up gives every Save a changed value to write.
        engine::Prefs::SetInt("coins", ++coins);
        bool ok = engine::Prefs::Save();
        const auto end = Clock::now();
        benchmark::DoNotOptimize(ok);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        // Manual time is given in seconds, so 80 us goes in as 0.00008. The bookkeeping around the
        // two clock readings stays out of the result.
        state.SetIterationTime(us / 1e6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
        // The runtime checkpoints at scene changes; without that the WAL safety valve would fold
        // thousands of pages into one save here.
        if (coins % 1000 == 0) {
            state.PauseTiming();
            engine::Prefs::Checkpoint();
            state.ResumeTiming();
        }
    }
    ReportSpread(state, micros);
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetAndSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen100Keys(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchFolder folder;
    const fs::path file = folder.path / "prefs.db";
    engine::Prefs::Open(file);
    for (int i = 0; i < 100; ++i) {
        engine::Prefs::SetInt("int" + std::to_string(i), i);
        // i runs from 0 to 99, so the multiples of three add 34 strings to the 100 integers: 134
        // entries, the number checked after each load.
        if (i % 3 == 0) engine::Prefs::SetString("text" + std::to_string(i), "skin_" + std::to_string(i));
    }
    // Closed here so that the first timed Open starts from the file, as the later ones do.
    engine::Prefs::Close();

    std::vector<double> micros;
    micros.reserve(1 << 14);
    for (auto _ : state) {
        const auto start = Clock::now();
        bool ok = engine::Prefs::Open(file);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(ok);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        state.SetIterationTime(us / 1e6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
        state.PauseTiming();
        // Guards the measurement: a load that failed or came up short would otherwise pass for a
        // fast one.
        if (engine::Prefs::Count() != 134) state.SkipWithError("entries missing after the load");
        engine::Prefs::Close();
        state.ResumeTiming();
    }
    ReportSpread(state, micros);
}
BENCHMARK(BM_PrefsOpen100Keys)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    engine::Prefs::OpenInMemory();
    for (int i = 0; i < 100; ++i) engine::Prefs::SetInt("key" + std::to_string(i), i);
    // An in-memory store and a key that exists, so this times the lookup without a file and
    // without falling back to the default.
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::GetInt("key57", 0));
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsCheckpointAfter100Saves(benchmark::State& state) {
    engine::Log::SetEcho(false);
    BenchFolder folder;
    engine::Prefs::Open(folder.path / "prefs.db");
    int coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each timed checkpoint gets the same backlog, a hundred saves of one key, written while
        // the clock is stopped.
        for (int i = 0; i < 100; ++i) {
            engine::Prefs::SetInt("coins", ++coins);
            engine::Prefs::Save();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::Prefs::Checkpoint());
    }
    engine::Prefs::Close();
}
BENCHMARK(BM_PrefsCheckpointAfter100Saves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
