#pragma once
// The gameplay scene's spawner and gameplay manager with the parts they work on, for the spawner
// and gameplay tests. The field (floor, walls, lane, spawn point, game-over line), the camera, the
// drop points, the numbered cube template and the tuning are the scene's own, made from its data
// (assets/scenes/Main.json through MainSceneData and MainScene's templates); around them stand the
// cube pool, the score and play clock, a pattern manager on request, and plain stand-ins for the
// gameplay screen's buttons, overlays and labels that the spawner and the gameplay manager write
// into. Real Bullet bodies; frames of 1/50 s.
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
#include "game/ui/GenericButtonTween.h"
#include "game/play/PatternManager.h"
#include "game/play/Patterns.h"
#include "game/progression/ScoreManager.h"
#include "game/play/StorageManager.h"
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
    // A pattern manager with one opening pattern (8, 16, 32 across the lane at z = -3) that is laid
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

private:
    void Build() {
        auto ui = [](const std::string& name) -> engine::GameObject& { return engine::GameObject::Create(name); };

        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPositionAndRotation(sceneData.camera.position, engine::Euler(sceneData.camera.rotation));
        camera = &cam.AddComponent<engine::Camera>();
        camera->fieldOfView = sceneData.camera.fieldOfView;

        engine::Prefab fieldPrefab = MainScene::MakeFieldPrefab(sceneData);
        field = &engine::Instantiate(fieldPrefab, engine::Vec3::zero, engine::IdentityRotation());
        field->name = "Field";
        spawnPoint = field->transform().Find("CUBE_SPAWN_POINT");
        line = field->GetComponentInChildren<GameoverLine>(true);

        dropPoints = &engine::GameObject::Create("SpawnPoints");
        for (std::size_t i = 0; i < sceneData.dropPoints.size(); ++i)
            engine::GameObject::Create("Drop_" + std::to_string(i), &dropPoints->transform())
                .transform()
                .SetPosition(sceneData.dropPoints[i]);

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
                point.SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.5f, -3.0f});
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
        pointSpawnField->SetPosition(sceneData.field.slideFrom);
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
