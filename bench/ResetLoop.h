#pragma once
// The timed loop of a benchmark whose scene drifts away from its start as it runs: every `every`
// iterations the scene is put back (untimed), so each run times the same mix of work.
#include <benchmark/benchmark.h>

namespace bench {

template <class Scene, class Step>
void StepWithResets(benchmark::State& state, int every, Scene& scene, Step step) {
    int steps = 0;
    for (auto _ : state) {
        if (++steps % every == 0) {
            state.PauseTiming();
            scene.Reset();
            state.ResumeTiming();
        }
        step();
    }
}

}  // namespace bench
