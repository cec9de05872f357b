#pragma once
// The gameplay scene's world as the game wires it (MainWorld: camera, field, drop points, templates
// and every manager, from assets/scenes/Main.json), for the spawner and gameplay tests. The screen
// is left out: plain stand-ins take the place of the buttons, overlays and labels the spawner and
// the gameplay manager write into. The data's opening patterns are replaced by one small pattern on
// request, none otherwise, so a test starts on an empty field. Real Bullet bodies; frames of 1/60 s,
// the game's own.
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
#include "game/play/ScoreManager.h"
#include "game/play/StorageManager.h"
#include "game/progression/TimeManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"
#include "game/scenes/MainScreen.h"
#include "game/scenes/MainWorld.h"

namespace vextor_test {

inline constexpr double FRAME = 1.0 / 60.0;

// What the scene is built with; a test changes it before Load().
struct SpawnerSceneOptions {
    GameConstants::GAME_MODE mode = GameConstants::GAME_MODE::NORMAL;
    std::uint64_t seed = 1;
    bool withGameplay = true;  // the gameplay driver, which starts the game when the scene starts
    int bombs = 0, hearts = 0, tornadoes = 0;  // stock stored before the scene starts
    // A pattern manager with one opening pattern (8, 16, 32 across the lane at z = -3) that is laid
    // on a fresh start and after a restart; the field snapshot is restored otherwise.
    bool withPatterns = false;
};

class SpawnerScene {
public:
    explicit SpawnerScene(SpawnerSceneOptions options = {}) : sceneData(DataFor(options)), options_(options) {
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
    // Adding 0.5 before the cast rounds to the nearest frame: 0.035 s is 1.75 frames, plus 0.5 is
    // 2.25, which gives 2 frames where plain truncation would give 1.
    void Seconds(double s) { Frames(static_cast<int>(s / FRAME + 0.5)); }

    // The touches of a launch on the waiting cube: down on it, a drag of `dx` pixels, up.
    void Launch(float dx = 0.0f) {
        Cube* cube = spawner->tempCube.get();
        // A failed ASSERT returns from Launch() only; the calling test is marked as failed but
        // carries on with its next statement. ASSERT also requires this function to return void.
        ASSERT_NE(cube, nullptr);
        const engine::Vector3 p = camera->WorldToScreenPoint(cube->transform().position());
        engine::Input::QueueTouch({0, {p.x, p.y}, engine::TouchPhase::Began});
        engine::Input::QueueTouch({0, {p.x + dx, p.y}, engine::TouchPhase::Moved});
        engine::Input::QueueTouch({0, {p.x + dx, p.y}, engine::TouchPhase::Ended});
        // One frame for each of the three queued touches. With fewer, the lift would still be
        // waiting in the queue when the test goes on to check the launch.
        Frames(3);
    }

    // A numbered cube of the field: from the pool, on the floor at (x, z), in the field list.
    Cube& PlaceCube(int value, float x, float z) {
        // Needs Load() first, since pool and spawner are null before it. The height of 0.5 is half
        // a cube, so the cube rests on the floor at y = 0.
        engine::GameObject* object =
            pool->GetCube({x, 0.5f, z}, engine::IdentityRotation(), false, Cube::Type::NORMAL);
        Cube* cube = object->GetComponent<Cube>();
        cube->SetRef(spawner);
        // A reused pool cube keeps the value of its last use, so the value has to be set each
        // time.
        cube->SetValue(value);
        // GetCube() is given neither the spawner nor its list, so the cube is linked to both by
        // hand here.
        spawner->cubesSpawns.emplace_back(cube);
        return *cube;
    }

    // Looks cubes up by tag rather than through spawner->cubesSpawns, so a cube is found whether
    // or not the spawner lists it. Tagged objects without a Cube component are skipped.
    std::vector<Cube*> ActiveCubes() const {
        std::vector<Cube*> out;
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(GameTags::CUBE))
            if (Cube* c = o->GetComponent<Cube>()) out.push_back(c);
        return out;
    }

    TempFolder data;
    // The gameplay scene's data, with the patterns the options ask for.
    const MainSceneData sceneData;
    engine::Runtime rt;
    MainWorld world;

    // These pointers own nothing. Build() assigns them again each time "Main" is built, so a copy
    // taken before a reload must not be used after it.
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

    // This group is filled only when withGameplay is set; otherwise it stays null, as does
    // gameplay.
    engine::GameObject *gameoverScreen = nullptr, *successObject = nullptr, *failedObject = nullptr;
    engine::Text *newhighscore = nullptr, *highscore = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Transform* pointSpawnField = nullptr;

private:
    static MainSceneData DataFor(const SpawnerSceneOptions& options) {
        MainSceneData d = MainSceneData::Load();
        d.patterns.clear();
        if (options.withPatterns) {
            // 8, 16, 32 across the lane at z = -3.
            MainSceneData::Pattern pattern;
            pattern.time = 0.2f;
            pattern.points = {{8, -2.0f, -3.0f}, {16, 0.0f, -3.0f}, {32, 2.0f, -3.0f}};
            d.patterns.push_back(pattern);
        }
        return d;
    }

    void Build() {
        auto ui = [](const std::string& name) -> engine::GameObject& { return engine::GameObject::Create(name); };

        world = MainWorld::Build(sceneData);
        camera = world.camera;
        field = world.field;
        spawnPoint = field->transform().Find("CUBE_SPAWN_POINT");
        line = field->GetComponentInChildren<GameoverLine>(true);
        dropPoints = world.spawnPoints;
        pointSpawnField = world.pointSpawnField;

        MainScreen screen;
        bombButton = screen.bomb.button = &ui("BombButton").AddComponent<engine::Button>();
        heartButton = screen.heart.button = &ui("HeartButton").AddComponent<engine::Button>();
        tornadoButton = screen.tornado.button = &ui("TornadoButton").AddComponent<engine::Button>();
        waveButton = screen.waveButton = &ui("WaveButton").AddComponent<engine::Button>();
        coldDownBomb = screen.bomb.overlay = &ui("ColdDownBomb").AddComponent<engine::Image>();
        coldDownHeart = screen.heart.overlay = &ui("ColdDownHeart").AddComponent<engine::Image>();
        coldDownTornado = screen.tornado.overlay = &ui("ColdDownTornado").AddComponent<engine::Image>();
        coldDownWave = screen.waveOverlay = &ui("ColdDownWave").AddComponent<engine::Image>();
        counterTextBomb = screen.bomb.counter = &ui("BombCount").AddComponent<engine::Text>();
        counterTextHearth = screen.heart.counter = &ui("HeartCount").AddComponent<engine::Text>();
        counterTextTornado = screen.tornado.counter = &ui("TornadoCount").AddComponent<engine::Text>();
        nextWaveUI = screen.nextWave = &ui("NextWave");
        storePanel = screen.storePanel = &ui("StorePanel");
        storePanel->SetActive(false);
        if (options_.withGameplay) {
            gameoverScreen = screen.gameOver = &ui("GameoverScreen");
            successObject = screen.success = &ui("Success");
            failedObject = screen.failed = &ui("Failed");
            newhighscore = screen.newHighScore = &ui("NewHighscore").AddComponent<engine::Text>();
            highscore = screen.highScore = &ui("Highscore").AddComponent<engine::Text>();
            restartButton = screen.restart = &ui("RestartButton").AddComponent<engine::Button>();
        }

        world.Wire(sceneData, screen, options_.withGameplay);
        spawner = world.spawner;
        gameplay = world.gameplay;
        score = world.score;
        clock = world.time;
        pool = world.pool;
        storage = world.storage;
        // The one pattern is laid without a draw of chance, which would shift the seeded values.
        if (options_.withPatterns) world.patternManager->hardcode = true;
    }

    // Kept because Build() runs after the constructor has returned, and runs again with the same
    // choices if "Main" is reloaded.
    SpawnerSceneOptions options_;
};

}  // namespace vextor_test
