#pragma once
// The real gameplay scene "Main" on a real runtime with real physics, for the scene tests: a
// fresh store in memory, a private data folder (the field snapshot goes there), seeded chance,
// the data's tuning as at a new start of the application, and a stand-in "Start" scene so that the home button has somewhere to go. Frames of 1/60 s;
// touches are queued in screen pixels and delivered one per frame, as the shell delivers them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SceneFader.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/store/TempFolder.h"
#include "game/foundation/GameScenes.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"

namespace vextor_test {

class MainSceneFixture : public ::testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    engine::Runtime runtime;
    // A folder of its own (mkdtemp): a name made from the test's name is shared with every other
    // checkout running the same test on the machine at the same time.
    TempFolder dataFolderOwner;
    std::filesystem::path dataFolder = dataFolderOwner.path();
    MainSceneData data = MainSceneData::Load();

protected:
    void SetUp() override {
        engine::Paths::SetDataFolder(dataFolder);
        engine::Prefs::OpenInMemory();
        engine::Audio::Reset();
        engine::Random::InitState(1);
        engine::Log::Clear();
        MainScene::ForgetRunTuning();
        runtime.RegisterScene(GameScenes::MAIN_SCENE_START, [] { engine::GameObject::Create("StartStandIn"); });
    }
    void TearDown() override { engine::Prefs::Close(); }

public:
    // Registers "Main" built from `data` and loads it now.
    void Load() {
        const MainSceneData copy = data;
        runtime.RegisterScene(GameScenes::GAMEPLAY_SCENE_MAIN, [copy] { MainScene::Build(copy); });
        runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    }

    // A scene whose only opening pattern is the given cubes, so a test knows what lies on the field.
    static MainSceneData WithPattern(MainSceneData data, std::vector<MainSceneData::PatternCube> cubes) {
        MainSceneData::Pattern p;
        p.name = "Test";
        p.time = 0.1f;
        p.points = std::move(cubes);
        data.patterns = {p};
        return data;
    }
    // Loads a field of one 2 on the lane ahead of the first waiting 2 and lets it land, so the next
    // straight launch makes them meet.
    void LoadTwoAheadOfTheWaitingTwo() {
        data = WithPattern(data, {{2, 0.0f, -2.0f}});
        Load();
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr && ActiveCubes().size() == 2; }, 2.0));
        Run(0.5);
    }

    // [SECTION] time
    void Run(double seconds) { runtime.Frames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }
    void Frames(int count) { runtime.Frames(count, FRAME); }
    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // [SECTION] what is on the field
    static CubeSpawnController& Spawner() { return *CubeSpawnController::instance; }
    static Cube* Waiting() {
        Cube* cube = CubeSpawnController::instance ? CubeSpawnController::instance->tempCube.get() : nullptr;
        return cube && cube->gameObject().activeInHierarchy() ? cube : nullptr;
    }
    static std::vector<Cube*> ActiveCubes() {
        std::vector<Cube*> cubes;
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("cube"))
            if (Cube* c = o->GetComponent<Cube>()) cubes.push_back(c);
        return cubes;
    }
    static bool SomeCubeHolds(int value) {
        for (Cube* c : ActiveCubes())
            if (c->GetValue() == value) return true;
        return false;
    }
    static engine::Rigidbody& Body(Cube& cube) { return *cube.GetComponent<engine::Rigidbody>(); }
    engine::GameObject* Object(const std::string& path) const { return runtime.FindByPath(path); }

    // [SECTION] touches
    static engine::Vector2 ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static void Touch(engine::TouchPhase phase, const engine::Vector2& at, int finger = 0) {
        engine::Input::QueueTouch({finger, at, phase});
    }
    // Down on the cube, a drag to the screen point over the world x `toX`, lift: a launch.
    void Launch(Cube& cube, float toX, int steps = 4) {
        const engine::Vector3 from = cube.transform().position();
        const engine::Vector2 start = ScreenOf(from);
        const engine::Vector2 end = ScreenOf({toX, from.y, from.z});
        Touch(engine::TouchPhase::Began, start);
        for (int i = 1; i <= steps; ++i) Touch(engine::TouchPhase::Moved, start + (end - start) * (float(i) / steps));
        Touch(engine::TouchPhase::Ended, end);
        Frames(steps + 2);
    }
};

}  // namespace vextor_test
