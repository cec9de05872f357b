#pragma once
// A small gameplay scene for the spawner and driver tests: a floor with a lane, a spawn point with a
// game-over line just in front of it, drop points above the field, the cube pool and templates, the
// score and play clock, a camera for touches, and the gameplay screen's buttons, overlays and labels
// that the spawner and the driver write into. Real Bullet bodies; frames of 1/50 s.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/store/TempFolder.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/CubeTemplate.h"
#include "game/play/GameoverLine.h"
#include "game/play/GameplayManager.h"
#include "game/play/InputManager.h"
#include "game/play/Pool_Manager.h"
#include "game/presentation/GenericButtonTween.h"
#include "game/presentation/PatternManager.h"
#include "game/presentation/Patterns.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StorageManager.h"
#include "game/progression/TimeManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"

namespace vextor_test {

inline constexpr double FRAME = 0.02;

// What the scene is built with; a test changes it before Load().
struct SpawnerSceneOptions {
    GameConstants::GAME_MODE mode = GameConstants::GAME_MODE::NORMAL;
    std::uint64_t seed = 1;
    bool withGameplay = true;  // a GameplayManager that starts the game when the scene starts
    int bombs = 0, hearts = 0, tornadoes = 0;  // stock stored before the scene starts
    // A pattern manager with one opening pattern (8, 16, 32 across the lane at z = 14) that is laid
    // on a fresh start and after a restart; the field snapshot is restored otherwise.
    bool withPatterns = false;
};

class SpawnerScene {
public:
    explicit SpawnerScene(SpawnerSceneOptions options = {}) : options_(options) {
        engine::Paths::SetDataFolder(data.path());
        engine::Prefs::OpenInMemory();
        engine::Random::InitState(options.seed);
        MainScene::ForgetRunTuning();
        MainScene::TakeRunTuning(sceneData);
        GameConstants::SetgameMode(options.mode);
        engine::Prefs::SetInt(GamePrefs::COUNTER_BOMB, options.bombs);
        engine::Prefs::SetInt(GamePrefs::COUNTER_HEARTH, options.hearts);
        engine::Prefs::SetInt(GamePrefs::COUNTER_TORNADO, options.tornadoes);
        rt.RegisterScene("Main", [this] { Build(); });
        rt.RegisterScene("Start", [] { engine::GameObject::Create("StartScreen"); });
    }
    ~SpawnerScene() { engine::Prefs::Close(); }

    void Load() { rt.LoadSceneNow("Main"); }
    void Frames(int n) { rt.Frames(n, FRAME); }
    void Seconds(double s) { Frames(static_cast<int>(s / FRAME + 0.5)); }

    // The touches of a launch on the waiting cube: down on it, a drag of `dx` pixels, up.
    void Launch(float dx = 0.0f) {
        Cube* cube = spawner->tempCube.get();
        ASSERT_NE(cube, nullptr);
        const engine::Vector3 p = camera->WorldToScreenPoint(cube->transform().position());
        engine::Input::QueueTouch({0, {p.x, p.y}, engine::TouchPhase::Began});
        engine::Input::QueueTouch({0, {p.x + dx, p.y}, engine::TouchPhase::Moved});
        engine::Input::QueueTouch({0, {p.x + dx, p.y}, engine::TouchPhase::Ended});
        Frames(3);
    }

    // A numbered cube of the field: from the pool, on the floor at (x, z), in the field list.
    Cube& PlaceCube(int value, float x, float z) {
        engine::GameObject* object =
            pool->GetCube({x, 0.5f, z}, engine::IdentityRotation(), false, Cube::Type::NORMAL);
        Cube* cube = object->GetComponent<Cube>();
        cube->SetRef(spawner);
        cube->SetValue(value);
        spawner->cubesSpawns.emplace_back(cube);
        return *cube;
    }

    std::vector<Cube*> ActiveCubes() const {
        std::vector<Cube*> out;
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(GameTags::CUBE))
            if (Cube* c = o->GetComponent<Cube>()) out.push_back(c);
        return out;
    }

    TempFolder data;
    // The gameplay scene's data: its tuning and its cube template are the ones the game uses.
    const MainSceneData sceneData = MainSceneData::Load();
    engine::Runtime rt;

    CubeSpawnController* spawner = nullptr;
    GameplayManager* gameplay = nullptr;
    ScoreManager* score = nullptr;
    TimeManager* clock = nullptr;
    Pool_Manager* pool = nullptr;
    StorageManager* storage = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* field = nullptr;
    engine::Transform* spawnPoint = nullptr;
    GameoverLine* line = nullptr;
    engine::GameObject* dropPoints = nullptr;

    engine::Button *bombButton = nullptr, *heartButton = nullptr, *tornadoButton = nullptr, *waveButton = nullptr;
    engine::Image *coldDownBomb = nullptr, *coldDownHeart = nullptr, *coldDownTornado = nullptr,
                  *coldDownWave = nullptr;
    engine::Text *counterTextBomb = nullptr, *counterTextHearth = nullptr, *counterTextTornado = nullptr;
    engine::GameObject *nextWaveUI = nullptr, *storePanel = nullptr;

    engine::GameObject *gameoverScreen = nullptr, *successObject = nullptr, *failedObject = nullptr;
    engine::Text *newhighscore = nullptr, *highscore = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Transform* pointSpawnField = nullptr;

    // Effects made from the templates, counted by name ("Explotion", "Stars"...).
    engine::Prefab Effect(const std::string& name) {
        return engine::Prefab(name, [](engine::GameObject& root) { root.AddComponent<engine::AudioSource>(); });
    }

    static void BuildField(engine::GameObject& root) {
        // Slides in along the depth axis to the origin when it becomes active.
        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveZ;
        tween.to = 0.0f;
        tween.duration = 0.5f;
        tween.easeType = engine::Ease::Linear;
        // Floor and lane: z from -6 to 46, x from -6 to 6.
        engine::GameObject& floor = engine::GameObject::Create("Floor", &root.transform());
        floor.tag = GameTags::FLOOR;
        floor.transform().SetLocalPosition({0.0f, -0.5f, 20.0f});
        floor.AddComponent<engine::BoxCollider>().size = {12.0f, 1.0f, 52.0f};
        for (float x : {-6.5f, 6.5f}) {
            engine::GameObject& wall = engine::GameObject::Create("Wall", &root.transform());
            wall.transform().SetLocalPosition({x, 1.0f, 20.0f});
            wall.AddComponent<engine::BoxCollider>().size = {1.0f, 3.0f, 52.0f};
        }
        engine::GameObject& far = engine::GameObject::Create("FarWall", &root.transform());
        far.transform().SetLocalPosition({0.0f, 1.0f, 46.5f});
        far.AddComponent<engine::BoxCollider>().size = {14.0f, 3.0f, 1.0f};

        engine::GameObject::Create("CUBE_SPAWN_POINT", &root.transform()).transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        engine::GameObject& line = engine::GameObject::Create("GAMEOVER_LINE", &root.transform());
        engine::GameObject& volume = engine::GameObject::Create("Volume", &line.transform());
        volume.transform().SetLocalPosition({0.0f, 1.0f, 1.5f});
        auto& trigger = volume.AddComponent<engine::BoxCollider>();
        trigger.size = {12.0f, 2.0f, 0.5f};
        trigger.isTrigger = true;
        volume.AddComponent<GameoverLine>();
    }

private:
    void Build() {
        auto ui = [](const std::string& name) -> engine::GameObject& { return engine::GameObject::Create(name); };

        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0.0f, 14.0f, -12.0f});
        cam.transform().SetRotation(engine::Euler(40.0f, 0.0f, 0.0f));
        camera = &cam.AddComponent<engine::Camera>();

        engine::Prefab fieldPrefab("Field", [](engine::GameObject& root) { BuildField(root); });
        field = &engine::Instantiate(fieldPrefab);
        spawnPoint = field->transform().Find("CUBE_SPAWN_POINT");
        line = field->GetComponentInChildren<GameoverLine>(true);

        dropPoints = &engine::GameObject::Create("SpawnPoints");
        for (int i = 0; i < 4; ++i)
            engine::GameObject::Create("Drop_" + std::to_string(i), &dropPoints->transform())
                .transform()
                .SetPosition({-4.5f + 3.0f * static_cast<float>(i), 8.0f, 30.0f});

        engine::GameObject& managers = engine::GameObject::Create("Managers");
        pool = &managers.AddComponent<Pool_Manager>();
        pool->cubePrefab = MainScene::MakeNumberedCubePrefab(sceneData);
        score = &managers.AddComponent<ScoreManager>();
        clock = &managers.AddComponent<TimeManager>();
        storage = &managers.AddComponent<StorageManager>();
        managers.AddComponent<InputManager>().mainCamera = camera;

        engine::GameObject& spawnerObject = engine::GameObject::Create("CubeSpawnController");
        spawner = &spawnerObject.AddComponent<CubeSpawnController>();
        spawner->cubePrefab = pool->cubePrefab;
        spawner->bombPrefab = MakeCubePrefab(CubeTemplateSettings::Bomb());
        spawner->heartPrefab = MakeCubePrefab(CubeTemplateSettings::Heart());
        spawner->tornadoPrefab = MakeCubePrefab(CubeTemplateSettings::Tornado());
        spawner->explotionPrefab = Effect("Explotion");
        spawner->explotionSmokePrefab = Effect("ExplotionSmoke");
        spawner->explotionTornadoPrefab = Effect("ExplotionTornado");
        spawner->explotionSmokeWhitePrefab = Effect("ExplotionSmokeWhite");
        spawner->explotionHeartPrefab = Effect("ExplotionHeart");
        spawner->explotionStars = Effect("Stars");
        spawner->cubeSpawnPoint = spawnPoint;
        spawner->ScoreManagerRef = score;
        spawner->TimeManagerRef = clock;
        spawner->spawnPoints = dropPoints;

        bombButton = spawner->bombButton = &ui("BombButton").AddComponent<engine::Button>();
        heartButton = spawner->heartButton = &ui("HeartButton").AddComponent<engine::Button>();
        tornadoButton = spawner->tornadoButton = &ui("TornadoButton").AddComponent<engine::Button>();
        waveButton = spawner->waveButton = &ui("WaveButton").AddComponent<engine::Button>();
        coldDownBomb = spawner->coldDownBomb = &ui("ColdDownBomb").AddComponent<engine::Image>();
        coldDownHeart = spawner->coldDownHeart = &ui("ColdDownHeart").AddComponent<engine::Image>();
        coldDownTornado = spawner->coldDownTornado = &ui("ColdDownTornado").AddComponent<engine::Image>();
        coldDownWave = spawner->coldDownWave = &ui("ColdDownWave").AddComponent<engine::Image>();
        counterTextBomb = spawner->counterTextBomb = &ui("BombCount").AddComponent<engine::Text>();
        counterTextHearth = spawner->counterTextHearth = &ui("HeartCount").AddComponent<engine::Text>();
        counterTextTornado = spawner->counterTextTornado = &ui("TornadoCount").AddComponent<engine::Text>();
        nextWaveUI = spawner->nextWaveUI = &ui("NextWave");
        storePanel = spawner->ObjStorePanel = &ui("StorePanel");
        storePanel->SetActive(false);

        if (options_.withPatterns) {
            engine::GameObject& managerObject = engine::GameObject::Create("PatternManager");
            PatternManager& patternManager = managerObject.AddComponent<PatternManager>();
            patternManager.hardcode = true;
            engine::GameObject& patternObject = engine::GameObject::Create("Pattern_0", &managerObject.transform());
            Patterns& pattern = patternObject.AddComponent<Patterns>();
            pattern.time = 0.2f;
            const int values[] = {8, 16, 32};
            for (int i = 0; i < 3; ++i) {
                engine::Transform& point =
                    engine::GameObject::Create("Point_" + std::to_string(i), &patternObject.transform()).transform();
                point.SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.5f, 14.0f});
                pattern.points.push_back(PatternPoint{values[i], &point});
            }
            patternObject.SetActive(false);
            patternManager.patterns.push_back(&pattern);
        }

        if (!options_.withGameplay) return;
        engine::GameObject& gameplayObject = engine::GameObject::Create("GameplayManager");
        gameplay = &gameplayObject.AddComponent<GameplayManager>();
        gameplay->CubeSpawnControllerRef = spawner;
        gameplay->ScoreManagerRef = score;
        gameplay->TimeManagerRef = clock;
        gameplay->fieldPrefab = fieldPrefab;
        gameplay->actualField = field;
        gameplay->lineGameOver = &line->gameObject();
        pointSpawnField = &engine::GameObject::Create("PointSpawnField").transform();
        pointSpawnField->SetPosition({0.0f, 0.0f, 37.0f});
        gameplay->pointSpawnField = pointSpawnField;
        gameoverScreen = gameplay->gameoverScreen = &ui("GameoverScreen");
        successObject = gameplay->successObject = &ui("Success");
        failedObject = gameplay->failedObject = &ui("Failed");
        newhighscore = gameplay->newhighscore = &ui("NewHighscore").AddComponent<engine::Text>();
        highscore = gameplay->highscore = &ui("Highscore").AddComponent<engine::Text>();
        restartButton = gameplay->restartButton = &ui("RestartButton").AddComponent<engine::Button>();
        spawner->GameplayManagerRef = gameplay;
        line->GameplayManagerRef = gameplay;
    }

    SpawnerSceneOptions options_;
};

}  // namespace vextor_test
