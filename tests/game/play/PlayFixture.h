#pragma once
// A small gameplay field on a real runtime with real physics, for the play tests:
//
//   Main Camera      tag "MainCamera", behind and above the spawn point, looking down the lane
//   Field            floor (tag "floor", top at y = 0), side walls at x = ±WALL_X, far wall
//     CUBE_SPAWN_POINT   where the player's cube waits
//     GAMEOVER_LINE      GameoverLine trigger across the lane just in front of the spawn point
//   Pool_Manager     with the numbered cube template
//   InputManager     casting through the main camera
//   GameplayManager  only when a test asks for it (AddDriver)
//
// Each test gets a fresh store in memory, seeded chance and the tuning values at their defaults.
// Touches are queued in screen pixels and arrive one per frame, as the shell delivers them.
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
#include "engine/store/Prefs.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"
#include "game/play/CubeTemplate.h"
#include "game/play/GameoverLine.h"
#include "game/play/GameplayManager.h"
#include "game/play/InputManager.h"
#include "game/play/Pool_Manager.h"

namespace vextor_test {

class PlayFixture : public ::testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr float WALL_X = 5.0f;          // inner face of each side wall
    static constexpr float FLOOR_NEAR_Z = -12.0f;  // the floor runs from here …
    static constexpr float FAR_WALL_Z = 16.0f;     // … to the inner face of the far wall
    static constexpr float LINE_Z = -7.5f;         // centre of the game-over line
    inline static const engine::Vector3 SPAWN_POINT{0.0f, 0.5f, -9.0f};

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    engine::GameObject* field = nullptr;
    engine::GameObject* floor = nullptr;
    engine::Transform* spawnPoint = nullptr;
    engine::GameObject* lineObject = nullptr;
    GameoverLine* line = nullptr;
    Pool_Manager* pool = nullptr;
    InputManager* input = nullptr;
    engine::Prefab cubePrefab = MakeCubePrefab(CubeTemplateSettings::Numbered());
    engine::Prefab bombPrefab = MakeCubePrefab(CubeTemplateSettings::Bomb());
    engine::Prefab heartPrefab = MakeCubePrefab(CubeTemplateSettings::Heart());
    engine::Prefab tornadoPrefab = MakeCubePrefab(CubeTemplateSettings::Tornado());

protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Random::InitState(1);
        engine::Log::Clear();
        GameConstants::FORWARD_FORCE_STRENGTH_FOR_CUBE = 45.0f;
        GameConstants::UP_FORCE_STRENGTH_FOR_CUBE = 13.0f;
        GameConstants::PUSH_FORCE_STRENGTH_FOR_CUBE = 5.0f;
        GameConstants::TIME_TO_PUSH = 0.25f;

        runtime.BeginConstruction();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPositionAndRotation({0.0f, 11.0f, -17.0f}, engine::Euler(38.0f, 0.0f, 0.0f));
        camera = &cam.AddComponent<engine::Camera>();

        field = &engine::GameObject::Create("Field");
        const float length = FAR_WALL_Z - FLOOR_NEAR_Z;
        const float middle = (FAR_WALL_Z + FLOOR_NEAR_Z) * 0.5f;
        floor = &Wall("Floor", {0.0f, -0.5f, middle}, {2.0f * WALL_X + 2.0f, 1.0f, length + 2.0f});
        floor->tag = GameTags::FLOOR;
        Wall("WallLeft", {-WALL_X - 0.5f, 1.0f, middle}, {1.0f, 3.0f, length});
        Wall("WallRight", {WALL_X + 0.5f, 1.0f, middle}, {1.0f, 3.0f, length});
        Wall("WallFar", {0.0f, 1.0f, FAR_WALL_Z + 0.5f}, {2.0f * WALL_X, 3.0f, 1.0f});

        spawnPoint = &engine::GameObject::Create("CUBE_SPAWN_POINT", &field->transform()).transform();
        spawnPoint->SetPosition(SPAWN_POINT);

        lineObject = &engine::GameObject::Create("GAMEOVER_LINE", &field->transform());
        lineObject->transform().SetPosition({0.0f, 1.0f, LINE_Z});
        auto& trigger = lineObject->AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {2.0f * WALL_X, 2.0f, 0.5f};
        line = &lineObject->AddComponent<GameoverLine>();

        engine::GameObject& poolObject = engine::GameObject::Create("Pool_Manager");
        pool = &poolObject.AddComponent<Pool_Manager>();
        pool->cubePrefab = cubePrefab;

        engine::GameObject& inputObject = engine::GameObject::Create("InputManager");
        input = &inputObject.AddComponent<InputManager>();
        input->mainCamera = camera;
        runtime.EndConstruction();
    }

    void TearDown() override { engine::Prefs::Close(); }

public:
    // --- cubes ---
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
        const engine::Prefab& prefab =
            type == Cube::Type::BOMB ? bombPrefab : type == Cube::Type::HEART ? heartPrefab : tornadoPrefab;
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

    // A gameplay driver that knows this field's line (its other references stay empty), for the
    // tests of game over.
    GameplayManager& AddDriver() {
        engine::GameObject& object = engine::GameObject::Create("GameplayManager");
        GameplayManager& driver = object.AddComponent<GameplayManager>();
        driver.lineGameOver = lineObject;
        driver.actualField = field;
        line->GameplayManagerRef = &driver;
        return driver;
    }

    static engine::Rigidbody& Body(Cube& cube) { return *cube.GetComponent<engine::Rigidbody>(); }

    // --- time ---
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        runtime.Frames(frames, FRAME);
    }
    void Frames(int count) { runtime.Frames(count, FRAME); }

    // --- touches ---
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

private:
    engine::GameObject& Wall(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
        engine::GameObject& wall = engine::GameObject::Create(name, &field->transform());
        wall.transform().SetPosition(centre);
        wall.AddComponent<engine::BoxCollider>().size = size;
        return wall;
    }
};

}  // namespace vextor_test
