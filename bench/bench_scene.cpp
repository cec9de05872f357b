// One frame of the whole gameplay scene "Main" (every behaviour, the UI model, tweens, physics)
// with 40 pooled cubes and 8 heavy cubes in play, beside a bare Bullet world of the same 48 boxes
// stepped once per frame the same way. A frame is 0.02 s, so it holds exactly one physics step.
//
// The boxes start as bench::BoxField places them (half resting, half launched at them), moved
// towards the spawn end of the field so that they fit between the line and the far wall. Both
// scenes are put back to their start every RESET_STEPS frames (untimed), so every run times the
// same mix of flight, impacts, merges and settling.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "BareBullet.h"
#include "ResetLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GameScenes.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/play/Pool_Manager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"

namespace {

constexpr float FRAME = 0.02f;
constexpr int POOLED = 40;
constexpr int HEAVY = 8;
constexpr int RESET_STEPS = 150;
constexpr float Z_OFFSET = -3.0f;  // BoxField's rows, moved to fit the field

struct GameScene {
    engine::Runtime rt;
    std::vector<bench::BoxStart> starts = bench::BoxField(POOLED + HEAVY);
    std::vector<engine::Ref<Cube>> cubes;

    GameScene() {
        engine::Log::SetEcho(false);
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "vextor-bench-scene";
        std::filesystem::create_directories(data);
        engine::Paths::SetDataFolder(data);
        engine::Prefs::OpenInMemory();
        engine::Random::InitState(1);
        MainSceneData scene = MainSceneData::Load();
        scene.patterns.clear();  // the bench lays its own cubes
        rt.RegisterScene(GameScenes::GAMEPLAY_SCENE_MAIN, [scene] { MainScene::Build(scene); });
        rt.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
        rt.Frame(FRAME);

        Pool_Manager& pool = *Pool_Manager::instance;
        for (int i = 0; i < POOLED; ++i) {
            engine::GameObject* o = pool.GetCube({0.0f, 0.5f, 0.0f}, engine::IdentityRotation(), false, Cube::Type::NORMAL);
            cubes.emplace_back(o->GetComponent<Cube>());
        }
        cubes.resize(POOLED + HEAVY);
        Reset();
    }

    void Reset() {
        const Cube::HEAVY_TYPE kinds[] = {Cube::HEAVY_TYPE::WOOD, Cube::HEAVY_TYPE::IRON, Cube::HEAVY_TYPE::ROCK};
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            if (i >= POOLED) {
                // Heavy cubes are no pool members: one that broke or left is made again.
                if (!cubes[i]) {
                    engine::GameObject* o = Pool_Manager::instance->GetCube({0.0f, 0.5f, 0.0f}, engine::IdentityRotation(),
                                                                            false, Cube::Type::HEAVY);
                    cubes[i] = o->GetComponent<Cube>();
                }
                cubes[i]->type = Cube::Type::HEAVY;
                cubes[i]->SetSpecial(kinds[i % 3]);
            }
            Cube& c = *cubes[i];
            if (!c.gameObject().activeSelf()) c.gameObject().SetActive(true);
            // Values by place, so that most neighbours differ and a few merge.
            if (i < POOLED) c.SetValue(2 << (i % 24));
            const btVector3& p = starts[i].position;
            const btVector3& v = starts[i].velocity;
            c.transform().SetPositionAndRotation({p.x(), p.y(), p.z() + Z_OFFSET}, engine::IdentityRotation());
            engine::Rigidbody& body = *c.GetComponent<engine::Rigidbody>();
            body.SetVelocity({v.x(), v.y(), v.z()});
            body.SetAngularVelocity({0.0f, 0.0f, 0.0f});
            body.WakeUp();
        }
        if (CubeSpawnController::instance) CubeSpawnController::instance->chainMergeCubes = 0;
        if (GameplayManager::instance) GameplayManager::instance->isGameOver = false;
    }
};

void BM_GameSceneFrame(benchmark::State& state) {
    GameScene scene;
    bench::StepWithResets(state, RESET_STEPS, scene, [&] { scene.rt.Frame(FRAME); });
    state.counters["cubes"] = static_cast<double>(scene.cubes.size());
}
BENCHMARK(BM_GameSceneFrame);

void BM_BareBulletStep(benchmark::State& state) {
    bench::BareBulletWorld bare(POOLED + HEAVY);
    bench::StepWithResets(state, RESET_STEPS, bare, [&] { bare.Step(FRAME); });
    state.counters["bodies"] = static_cast<double>(bare.bodyCount());
}
BENCHMARK(BM_BareBulletStep);

// Building the gameplay scene from its files, as a later game start does (the layout files were
// parsed at the first build and are taken as parsed while unchanged): the scene data, the screen
// and its panels, the managers, the pool; then its first frame.
void BM_GameSceneBuild(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vextor-bench-scene-build";
    std::filesystem::create_directories(data);
    engine::Paths::SetDataFolder(data);
    engine::Prefs::OpenInMemory();
    std::optional<engine::Runtime> rt;
    for (auto _ : state) {
        rt.emplace();
        rt->RegisterScene(GameScenes::GAMEPLAY_SCENE_MAIN, [] { MainScene::Build(); });
        rt->LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
        rt->Frame(FRAME);
        state.PauseTiming();  // the teardown is not the start's
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
