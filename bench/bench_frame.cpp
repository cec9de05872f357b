// One frame of the loop with 200 idle behaviours: the floor every scene pays before it does any work.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override {}
    void FixedUpdate() override {}
};

void BM_EmptyFrame200Behaviours(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.RegisterScene("Idle", [] {
        for (int i = 0; i < 200; ++i) engine::GameObject::Create("Idle " + std::to_string(i)).AddComponent<Idle>();
    });
    runtime.LoadSceneNow("Idle");
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame200Behaviours);

}  // namespace

BENCHMARK_MAIN();
