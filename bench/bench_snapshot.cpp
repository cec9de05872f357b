// The field snapshot of a full field (40 cubes): the text alone, and the text plus the atomic
// write (temporary file, fsync, rename, folder fsync) the game makes before every new cube.
// Targets: text under 30 us; text and write under 1 ms median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Files.h"
#include "game/play/CubeStorage.h"
#include "game/play/JsonHelper.h"

namespace {

// A field as play leaves it: cubes spread over the lane, turned a little, values up to 2048.
std::vector<CubeStorage> Field(int count) {
    engine::Random::InitState(7);
    std::vector<CubeStorage> cubes;
    for (int i = 0; i < count; ++i) {
        engine::Vector3 p{engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(0.4f, 1.5f),
                          engine::Random::Range(4.0f, 18.0f)};
        engine::Quaternion q = glm::normalize(engine::Quaternion(engine::Random::value(), engine::Random::value(),
                                                                 engine::Random::value(), engine::Random::value()));
        cubes.emplace_back(p, q, i % 8 == 0 ? 0 : 1 << engine::Random::Range(1, 12));
    }
    return cubes;
}

void BM_SnapshotText40(benchmark::State& state) {
    const auto cubes = Field(40);
    std::string text;
    for (auto _ : state) {
        text.clear();
        JsonHelper::ToJson(cubes, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SnapshotText40)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SnapshotTextAndAtomicWrite40(benchmark::State& state) {
    const bench::BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = folder.path / "CubeStorage.json";
    const auto cubes = Field(40);
    std::string text;
    // The disk's flushes make single writes vary a lot; the target is on the median write.
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        text.clear();
        JsonHelper::ToJson(cubes, text);
        if (!engine::Files::WriteAllTextAtomic(file, text)) state.SkipWithError("write failed");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_SnapshotTextAndAtomicWrite40)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SnapshotRead40(benchmark::State& state) {
    const std::string text = JsonHelper::ToJson(Field(40));
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::FromJson(text));
}
BENCHMARK(BM_SnapshotRead40)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
