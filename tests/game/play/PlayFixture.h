#pragma once
// The gameplay scene's field and cubes on a real runtime with real physics, for the play tests. It
// is the scene's world as the game wires it (MainWorld, from assets/scenes/Main.json), so the
// field, the camera, the templates, the tuning and the managers are the ones the game builds; left
// out are the screen, the opening patterns and the gameplay driver, so no game starts and the
// field holds only the cubes a test places:
//
//   Main Camera      tag "MainCamera", where the scene puts it
//   Field            the scene's field template: floor (tag "floor", top at y = 0), walls, lane,
//     CUBE_SPAWN_POINT   where the player's cube waits
//     GAMEOVER_LINE      GameoverLine trigger across the lane just in front of the spawn point
//   Pool_Manager, InputManager, CubeSpawnController, ScoreManager …   the scene's managers
//   GameplayManager  only when a test asks for it (AddGameplay)
//
// Each test gets a fresh store in memory, a data folder of its own, seeded chance and the scene data's tuning, as at a new
// start of the application. Touches are queued in screen pixels and arrive one per frame, as the
// shell delivers them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/store/TempFolder.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/CubeTemplate.h"
#include "game/play/GameoverLine.h"
#include "game/play/GameplayManager.h"
#include "game/play/InputManager.h"
#include "game/play/Pool_Manager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"
#include "game/scenes/MainScreen.h"
#include "game/scenes/MainWorld.h"

namespace vextor_test {

class PlayFixture : public ::testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    // The scene's data without its opening patterns; the geometry below is read from it.
    const MainSceneData data = WithoutPatterns(MainSceneData::Load());
    const float WALL_X = data.field.halfWidth;     // inner face of each side wall
    const float FLOOR_NEAR_Z = data.field.nearZ;  // the floor runs from here …
    const float FAR_WALL_Z = data.field.farZ;     // … to the inner face of the far wall
    const float LINE_Z = data.field.lineZ;        // centre of the game-over line
    const engine::Vector3 SPAWN_POINT = data.field.spawnPoint;

    // The scene's storage manager keeps its snapshot here, never in the user's folder.
    TempFolder dataFolder;
    engine::Runtime runtime;
    MainWorld world;
    engine::Camera* camera = nullptr;
    engine::GameObject* field = nullptr;
    engine::GameObject* floor = nullptr;
    engine::Transform* spawnPoint = nullptr;
    engine::GameObject* lineObject = nullptr;
    GameoverLine* line = nullptr;
    Pool_Manager* pool = nullptr;
    InputManager* input = nullptr;

protected:
    void SetUp() override {
        engine::Paths::SetDataFolder(dataFolder.path());
        engine::Prefs::OpenInMemory();
        engine::Random::InitState(1);
        engine::Log::Clear();
        MainScene::ForgetRunTuning();
        MainScene::TakeRunTuning(data);

        runtime.BeginConstruction();
        world = MainWorld::Build(data);
        world.Wire(data, MainScreen{}, false);
        camera = world.camera;
        field = world.field;
        floor = &field->transform().Find("Floor")->gameObject();
        spawnPoint = field->transform().Find("CUBE_SPAWN_POINT");
        lineObject = &field->transform().Find("GAMEOVER_LINE")->gameObject();
        line = lineObject->GetComponent<GameoverLine>();
        pool = world.pool;
        input = world.input;
        runtime.EndConstruction();
    }

    void TearDown() override {
        engine::Prefs::Close();
        engine::Paths::SetDataFolder({});
    }

public:
    // [SECTION] cubes
    // A numbered cube resting on the field, as a drop, a restore or a pattern leaves it.
    Cube& FieldCube(int value, const engine::Vector3& position) {
        engine::GameObject* object = pool->GetCube(position, engine::IdentityRotation(), false, Cube::Type::NORMAL);
        Cube& cube = *object->GetComponent<Cube>();
        cube.SetValue(value);
        return cube;
    }
    // The player's cube waiting at the spawn point with its aim line, as the spawner places it.
    Cube& PlayerCube(int value) {
        engine::GameObject* object = pool->GetCube(SPAWN_POINT, engine::IdentityRotation(), true, Cube::Type::NORMAL);
        Cube& cube = *object->GetComponent<Cube>();
        cube.type = Cube::Type::PLAYER;
        cube.SetValue(value);
        return cube;
    }
    // A power-up cube (bomb, heart, tornado) waiting at the spawn point, as the power-up buttons place it.
    Cube& PowerUpCube(Cube::Type type) {
        const CubeSpawnController& spawner = *world.spawner;
        const engine::Prefab& prefab = type == Cube::Type::BOMB    ? spawner.bombPrefab
                                       : type == Cube::Type::HEART ? spawner.heartPrefab
                                                                   : spawner.tornadoPrefab;
        Cube& cube = *engine::Instantiate(prefab, SPAWN_POINT, engine::IdentityRotation()).GetComponent<Cube>();
        cube.type = type;
        return cube;
    }
    // A heavy cube on the field, as a heavy drop leaves it once landed.
    Cube& HeavyCube(Cube::HEAVY_TYPE heavy, const engine::Vector3& position) {
        engine::GameObject* object = pool->GetCube(position, engine::IdentityRotation(), false, Cube::Type::HEAVY);
        Cube& cube = *object->GetComponent<Cube>();
        if (cube.aimLine) cube.aimLine->SetActive(false);
        cube.SetSpecial(heavy);
        return cube;
    }

    // The scene's gameplay driver, for the tests of game over. It starts no game: the test's own
    // cubes are the only ones on the field.
    GameplayManager& AddGameplay() {
        GameplayManager& gameplay = world.WireGameplay(data, MainScreen{});
        gameplay.CubeSpawnControllerRef = nullptr;
        return gameplay;
    }

    static MainSceneData WithoutPatterns(MainSceneData d) {
        d.patterns.clear();
        return d;
    }

    static engine::Rigidbody& Body(Cube& cube) { return *cube.GetComponent<engine::Rigidbody>(); }

    // [SECTION] time
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        runtime.Frames(frames, FRAME);
    }
    void Frames(int count) { runtime.Frames(count, FRAME); }

    // [SECTION] touches
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Queues one touch; it arrives in the next frame that has none of this finger yet.
    void Touch(engine::TouchPhase phase, const engine::Vector2& at, int finger = 0) {
        engine::Input::QueueTouch({finger, at, phase});
    }
    // Down on the cube, a drag by `screenDx` pixels in `steps` moves, lift; every touch delivered.
    void Swipe(Cube& cube, float screenDx, int steps = 4, int finger = 0) {
        const engine::Vector2 start = ScreenOf(cube.transform().position());
        Touch(engine::TouchPhase::Began, start, finger);
        for (int i = 1; i <= steps; ++i)
            Touch(engine::TouchPhase::Moved, start + engine::Vector2(screenDx * static_cast<float>(i) / steps, 0.0f),
                  finger);
        Touch(engine::TouchPhase::Ended, start + engine::Vector2(screenDx, 0.0f), finger);
        Frames(steps + 2);
    }
};

}  // namespace vextor_test
