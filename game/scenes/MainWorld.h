#pragma once
// The world of the gameplay scene "Main": what it plays on and what plays it. Build makes the
// objects (camera, field, drop points, patterns); Wire makes the managers and gives them their
// references, among them the screen's controls. The scene builder and the play tests wire the
// scene through these two, so a test plays the managers the game plays.
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class ColorFactory;
class CubeSpawnController;
class GameplayManager;
class InputManager;
class MainSceneData;
class PatternManager;
class Patterns;
class Pool_Manager;
class ScoreManager;
class SoundManager;
class StorageManager;
class TimeManager;
struct CubeTemplateSettings;
struct MainScreen;

struct MainWorld {
    // [SECTION] made by Build
    engine::Camera* camera = nullptr;
    engine::Prefab fieldPrefab;
    engine::GameObject* field = nullptr;
    engine::Transform* pointSpawnField = nullptr;
    engine::GameObject* spawnPoints = nullptr;
    std::vector<Patterns*> patterns;

    // [SECTION] made by Wire
    SoundManager* sound = nullptr;
    ColorFactory* colors = nullptr;
    Pool_Manager* pool = nullptr;
    InputManager* input = nullptr;
    TimeManager* time = nullptr;
    ScoreManager* score = nullptr;
    StorageManager* storage = nullptr;
    CubeSpawnController* spawner = nullptr;
    // Null when wired without it: then nothing starts the game.
    GameplayManager* gameplay = nullptr;
    PatternManager* patternManager = nullptr;
    // The numbered cube template's settings, which the tuning panel changes.
    std::shared_ptr<CubeTemplateSettings> cubeSettings;

    static MainWorld Build(const MainSceneData& data);
    // The managers with their references; `screen`'s null controls are left out. Without
    // `withGameplay` there is no gameplay driver, which is what starts the game at the scene's start.
    void Wire(const MainSceneData& data, const MainScreen& screen, bool withGameplay = true);
    // The gameplay driver's part of Wire, for a world wired without it.
    GameplayManager& WireGameplay(const MainSceneData& data, const MainScreen& screen);
};
