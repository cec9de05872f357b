/*
 * Turns the scene data into a playable scene in two steps. Build makes the camera, the field, the
 * drop points and the patterns; Wire then makes the managers and hands them those objects, the
 * screen's controls and each other. The two share state through the MainWorld fields, which hold
 * plain pointers to objects in the scene, so Build comes first and, inside Wire, a manager exists
 * before another copies its pointer. WireGameplay adds the gameplay driver, either within Wire or
 * later on a world wired without it. The helpers at the top return prefabs whose build functions
 * attach and set up the components of effects, labels and coins.
 */
#include "game/scenes/MainWorld.h"

// [SECTION] templates: effects, labels and coins the managers make
// [SECTION] world: camera, field, drop points, patterns
// [SECTION] managers: the scene's behaviours and their references

#include <cstdint>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "game/host/NotificationManager.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/CubeTemplate.h"
#include "game/play/GameoverLine.h"
#include "game/play/GameplayManager.h"
#include "game/play/InputManager.h"
#include "game/play/Pool_Manager.h"
#include "game/presentation/ColorFactory.h"
#include "game/ui/GenericButtonTween.h"
#include "game/play/PatternManager.h"
#include "game/play/Patterns.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/ArchivmentManager.h"
#include "game/play/CoinManager.h"
#include "game/play/ScoreManager.h"
#include "game/play/StorageManager.h"
#include "game/progression/TimeManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"
#include "game/scenes/MainScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The new object hangs under `parent`, so it moves with it and a search below the parent can find
// it by name.
GameObject& Child(const std::string& name, GameObject& parent) { return GameObject::Create(name, &parent.transform()); }

// [SECTION] templates

engine::Prefab Effect(const std::string& name, engine::ParticleKind kind, const Color& color, int count,
                      bool withAudio = false) {
    // Captures by copy: the prefab leaves this function with its builder inside, and a reference
    // to a parameter would dangle by the time the builder runs.
    return engine::Prefab(name, [=](GameObject& root) {
        auto& burst = root.AddComponent<engine::ParticleBurst>();
        burst.kind = kind;
        burst.color = color;
        burst.count = count;
        burst.lifetime = 0.9f;
        burst.speed = 5.0f;
        // Negative gravity lifts the hearts, while the other kinds are pulled down.
        burst.gravity = kind == engine::ParticleKind::Heart ? -1.0f : 6.0f;
        // Has to follow the general values above, as it overrides lifetime and speed. The other
        // kinds keep the component's own default size.
        if (kind == engine::ParticleKind::Heart) {
            // Hearts big and slow enough to be seen rising from the cube they healed.
            burst.size = 0.6f;
            burst.lifetime = 1.6f;
            burst.speed = 3.5f;
        }
        // The source gets no clip here; whoever plays the effect has to supply the sound.
        if (withAudio) root.AddComponent<engine::AudioSource>();
    });
}

// A new highest value of 2048 or more: a wide burst of confetti and glitter with its fanfare.
engine::Prefab Celebration() {
    // Confetti sits on the root and glitter on a child, so each burst has its own object and its
    // own settings, and both come and go with the root.
    return engine::Prefab("Celebration", [](GameObject& root) {
        auto& confetti = root.AddComponent<engine::ParticleBurst>();
        confetti.kind = engine::ParticleKind::Confetti;
        confetti.count = 90;
        confetti.lifetime = 1.8f;
        confetti.duration = 0.4f;
        confetti.speed = 11.0f;
        confetti.size = 0.45f;
        confetti.gravity = 5.0f;
        auto& sparkle = Child("Glitter", root).AddComponent<engine::ParticleBurst>();
        sparkle.kind = engine::ParticleKind::Sparkle;
        sparkle.color = Color::Hex(0xFFE066);
        sparkle.count = 40;
        sparkle.lifetime = 1.5f;
        sparkle.speed = 8.0f;
        sparkle.size = 0.5f;
        auto& audio = root.AddComponent<engine::AudioSource>();
        audio.clip = SoundLibrary::Instance().Get(SoundLibrary::CELEBRATE);
        audio.playOnAwake = false;  // the score manager plays it, after the sound switch
    });
}

// The floating "64+" label over a merge: it rises and goes.
engine::Prefab PointsLabel() {
    // Sets only the look and the motion. The text itself is left to the score manager, which
    // receives this prefab as pointsText.
    return engine::Prefab("PointsText", [](GameObject& root) {
        auto& text = root.AddComponent<engine::TextMesh>();
        text.color = Color::White();
        // About as tall on screen as the power-up badges' numbers, in front of the cubes it rises from.
        text.characterSize = 0.6f;
        text.fontSize = 48;
        text.overlay = true;
        auto& tween = root.AddComponent<GenericButtonTween>();
        tween.tweenType = TweenType::MoveUp;
        tween.to = 3.5f;
        tween.duration = 0.8f;
        tween.easeType = engine::Ease::OutCubic;
        // The handler refers to the tween that holds it, so the reference lasts as long as the
        // handler does. Without it, finished labels would pile up in the scene.
        tween.PostTweenEvent.push_back([&tween] { tween.DestroyMe(); });
    });
}

// Single coins and coin piles share this recipe and differ in name, mesh and scale. Two motions
// work on one object: the hop at the start, then CoinManager's flight to the store object that
// Wire places. Only CoinManager's end event destroys the coin.
engine::Prefab Coin(const std::string& name, engine::MeshKind mesh, float size) {
    return engine::Prefab(name, [=](GameObject& root) {
        root.transform().SetLocalScale(Vector3(size));
        auto& renderer = root.AddComponent<engine::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.sharedMaterial = engine::Material::Create(name, Color::Hex(0xF5C542));
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.mass = 0.2f;
        // A thin coin falls faster than its own thickness per step: swept, or it drops through the floor.
        body.collisionDetectionContinuous = true;
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.size = {1.0f, 0.3f, 1.0f};
        auto& audio = root.AddComponent<engine::AudioSource>();
        audio.clip = SoundLibrary::Instance().Get(SoundLibrary::COIN_PICKUP);
        audio.playOnAwake = true;  // each coin chimes as it appears, unless its manager muted it
        auto& coin = root.AddComponent<CoinManager>();
        coin.delay = 0.0f;
        coin.duration = 0.7f;
        coin.easeType = engine::Ease::InCubic;  // no back-swing: it would dip the coin into the floor
        coin.delayTimeToMove = 0.6f;
        // Both the flight and the shrink report here; the first ends the coin.
        coin.PostTweenEvent.push_back([&root] { engine::Destroy(&root); });
        // Coins of one drop appear together: each first hops up and aside, so they land apart.
        auto& hop = root.AddComponent<GenericButtonTween>();
        // No end event is attached here, so finishing the hop leaves the coin alive for its
        // flight.
        hop.tweenType = TweenType::MoveUpCoin;
        hop.to = 3.0f;
        hop.duration = 0.3f;
        hop.easeType = engine::Ease::OutQuad;
    });
}
}  // namespace

// [SECTION] world

MainWorld MainWorld::Build(const MainSceneData& data) {
    // Only the fields listed as made by Build are filled; the manager pointers stay null until
    // Wire runs.
    MainWorld world;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPositionAndRotation(data.camera.position, engine::Euler(data.camera.rotation));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = data.camera.fieldOfView;
    // Wire gives the same colour to ColorFactory as dayColor, so the first frame already matches
    // the day background.
    camera.backgroundColor = data.background.day;
    world.camera = &camera;

    // The prefab is kept beside the instance because the gameplay manager receives both: the field
    // in play and the means to make another.
    world.fieldPrefab = MainScene::MakeFieldPrefab(data);
    GameObject& field = engine::Instantiate(world.fieldPrefab, engine::Vec3::zero, engine::IdentityRotation());
    field.name = "Field";
    world.field = &field;

    GameObject& pointSpawnField = GameObject::Create("PointSpawnField");
    pointSpawnField.transform().SetPosition(data.field.slideFrom);
    world.pointSpawnField = &pointSpawnField.transform();

    // The spawner gets only this parent, so the children are the list of drop points, in the order
    // of the data. With no points in the data, the parent exists but is empty.
    GameObject& spawnPoints = GameObject::Create("SpawnPoints");
    for (std::size_t i = 0; i < data.dropPoints.size(); ++i)
        Child("DropPoint_" + std::to_string(i), spawnPoints).transform().SetPosition(data.dropPoints[i]);
    world.spawnPoints = &spawnPoints;

    GameObject& patternsRoot = GameObject::Create("Patterns");
    for (std::size_t i = 0; i < data.patterns.size(); ++i) {
        const MainSceneData::Pattern& p = data.patterns[i];
        // An unnamed pattern takes its index: the third one, if nameless, becomes "Pattern_2".
        GameObject& o = Child("Pattern_" + (p.name.empty() ? std::to_string(i) : p.name), patternsRoot);
        auto& pattern = o.AddComponent<Patterns>();
        pattern.easeType = p.ease;
        pattern.time = p.time;
        for (std::size_t k = 0; k < p.points.size(); ++k) {
            GameObject& point = Child("Point_" + std::to_string(k), o);
            // Only x and z come from the pattern; the height is the field's spawn height. With a
            // spawn height of 0.5, a point at x 1 and z 4 lands at (1, 0.5, 4).
            point.transform().SetPosition({p.points[k].x, data.field.spawnPoint.y, p.points[k].z});
            // Stores the point's transform, not its position, so the child has to live as long as
            // the pattern that lists it.
            pattern.points.push_back({p.points[k].value, &point.transform()});
        }
        // Patterns wait switched off once their points are complete. The pointer kept in
        // world.patterns is how the pattern manager reaches them without searching the scene.
        o.SetActive(false);
        world.patterns.push_back(&pattern);
    }
    return world;
}

// [SECTION] managers

void MainWorld::Wire(const MainSceneData& data, const MainScreen& screen, bool withGameplay) {
    // Coins fly to a world point just in front of the camera, where the coin counter is drawn.
    GameObject& store = GameObject::Create(CoinManager::STORE_OBJECT_NAME);
    {
        const float w = static_cast<float>(engine::Runtime::Current().screenWidth);
        const float h = static_cast<float>(engine::Runtime::Current().screenHeight);
        // The insets of 120 and 60 belong to a 720 by 1280 layout and scale with the real screen.
        // At 1080 by 1920 they become 180 and 90, giving the pixel (900, 1830) at depth 6. It is
        // worked out once, from the camera Build made and the screen size at this moment.
        store.transform().SetPosition(
            camera->ScreenToWorldPoint({w - 120.0f * w / 720.0f, h - 60.0f * h / 1280.0f, 6.0f}));
    }

    // The sound manager comes first and loads its clips at once, because the cube settings further
    // down ask it for the falling clip.
    auto& soundManager = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    soundManager.uiAudioSource = &soundManager.gameObject().AddComponent<engine::AudioSource>();
    soundManager.LoadClips();
    sound = &soundManager;

    colors = &GameObject::Create("ColorFactory").AddComponent<ColorFactory>();
    // Entry i colours the cube value 2^(i+1): entry 0 is 2, entry 1 is 4, entry 10 is 2048. The
    // order of valueColors therefore carries the meaning, and the 32-bit value leaves room for 30
    // entries.
    for (std::size_t i = 0; i < data.valueColors.size(); ++i)
        colors->colorVariations.push_back({data.valueColors[i], std::int32_t{1} << (i + 1)});
    colors->dayColor = data.background.day;
    colors->afternoonColor = data.background.afternoon;
    colors->morningColor = data.background.morning;
    colors->nightColor = data.background.night;
    colors->timeToChangeColor = data.background.blendSeconds;
    colors->timeToChangeBackground = data.background.pauseSeconds;
    colors->changeBackground = data.background.cycle;
    colors->mainCamera = camera;

    // The order matters: cubeSettings starts out null and is dereferenced for fallClip right
    // after, so the prefab call that takes it has to come before.
    pool = &GameObject::Create("Pool_Manager").AddComponent<Pool_Manager>();
    pool->cubePrefab = MainScene::MakeRunCubePrefab(data, cubeSettings);
    // Heavy cubes come from this template too; their audio source's own clip is the fall whistle.
    cubeSettings->fallClip = sound->Clip(sound->bombFalling);

    input = &GameObject::Create("InputManager").AddComponent<InputManager>();
    input->mainCamera = camera;

    time = &GameObject::Create("TimeManager").AddComponent<TimeManager>();
    time->timerText = screen.timer;

    // Screen pointers are handed over as they are, null included. Wire itself checks only those it
    // calls through, such as the buttons it adds listeners to.
    score = &GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
    score->scoreText = screen.score;
    score->higScoreText = screen.best;
    score->waveText = screen.wave;
    score->waveObject = screen.waveObject;
    score->pointsText = PointsLabel();
    score->coinSpawn = Coin("Coin", engine::MeshKind::Coin, 0.6f);
    score->pileCoinSpawn = Coin("CoinPile", engine::MeshKind::CoinPile, 0.8f);
    score->coinCounterText = screen.coinCounter;
    score->gainCoinText = screen.gainCoins;
    score->celebration = Celebration();

    storage = &GameObject::Create("StorageManager").AddComponent<StorageManager>();
    // These two managers have no field in MainWorld, so nothing here can hand them on to others.
    GameObject::Create("ArchivmentManager").AddComponent<ArchivmentManager>();
    GameObject::Create("NotificationManager").AddComponent<NotificationManager>();

    // The spawner draws on nearly everything made above: the pool's cube prefab, the colours,
    // score, time and sound. Moving it up would copy null pointers. Its button listeners hold a
    // reference to the component itself, not to a local, so they stay valid after Wire returns for
    // as long as the spawner exists.
    auto& s = GameObject::Create("CubeSpawnController").AddComponent<CubeSpawnController>();
    spawner = &s;
    s.cubePrefab = pool->cubePrefab;
    s.bombPrefab = MainScene::MakePowerUpPrefab(data, CubeTemplateSettings::Bomb());
    s.heartPrefab = MainScene::MakePowerUpPrefab(data, CubeTemplateSettings::Heart());
    s.tornadoPrefab = MainScene::MakePowerUpPrefab(data, CubeTemplateSettings::Tornado());
    s.explotionPrefab = Effect("ExplotionParticle", engine::ParticleKind::Merge, Color::White(), 28);
    s.explotionSmokePrefab = Effect("ExplotionSmoke", engine::ParticleKind::Smoke, Color::Hex(0x3A3A3A), 24);
    s.explotionTornadoPrefab = Effect("ExplotionTornado", engine::ParticleKind::Tornado, Color::Hex(0xBFE8F7), 40);
    // The one effect here built with an audio source.
    s.explotionSmokeWhitePrefab =
        Effect("ExplotionSmokeWhite", engine::ParticleKind::WhiteSmoke, Color::Hex(0xF0F0F0), 24, true);
    s.explotionHeartPrefab = Effect("ExplotionHeart", engine::ParticleKind::Heart, Color::Hex(0xFF5C7A), 18);
    s.explotionStars = Effect("ExplotionStars", engine::ParticleKind::Stars, Color::Hex(0xFFE066), 16);
    s.ColorFactoryRef = colors;
    s.ScoreManagerRef = score;
    s.TimeManagerRef = time;
    s.SoundManagerRef = sound;
    // Found by name below the current field, so the name has to match the one the field prefab
    // uses.
    s.cubeSpawnPoint = field->transform().Find("CUBE_SPAWN_POINT");
    s.coldDownBomb = screen.bomb.overlay;
    s.bombButton = screen.bomb.button;
    s.counterTextBomb = screen.bomb.counter;
    s.coldDownHeart = screen.heart.overlay;
    s.heartButton = screen.heart.button;
    s.counterTextHearth = screen.heart.counter;
    s.coldDownTornado = screen.tornado.overlay;
    s.tornadoButton = screen.tornado.button;
    s.counterTextTornado = screen.tornado.counter;
    // One tuning value sets all three cooldowns.
    s.timeToColdDownBomb = data.tuning.powerUpCooldown;
    s.timeToColdDownHeart = data.tuning.powerUpCooldown;
    s.timeToColdDownTornado = data.tuning.powerUpCooldown;
    s.coldDownWave = screen.waveOverlay;
    s.waveButton = screen.waveButton;
    s.nextWaveUI = screen.nextWave;
    s.spawnPoints = spawnPoints;
    s.ObjStorePanel = screen.storePanel;
    // The cooldown starts only when there is stock to spend (SetBomb checks it before the spawn spends it)
    // and a place for the power-up to go, as the spawn spends nothing without one.
    if (screen.bomb.button)
        screen.bomb.button->onClick.AddListener([&s] {
            // With one bomb in stock, SetBomb sees 1 and starts the cooldown, then SpawnBomb
            // spends it. In reverse order SetBomb would see 0 and the cooldown would not start.
            // SpawnBomb is called even when there is no place.
            if (s.HasPlaceForPowerUp()) s.SetBomb(true);
            s.SpawnBomb();
        });
    if (screen.heart.button)
        screen.heart.button->onClick.AddListener([&s] {
            if (s.HasPlaceForPowerUp()) s.SetHeart(true);
            s.SpawnHeart();
        });
    if (screen.tornado.button)
        screen.tornado.button->onClick.AddListener([&s] {
            if (s.HasPlaceForPowerUp()) s.SetTornado(true);
            s.SpawnTornado();
        });
    // Unlike the power-ups, a wave is asked for with no check for room and no cooldown started
    // here.
    if (screen.waveButton) screen.waveButton->onClick.AddListener([&s] { s.SpawnCubeArcade(); });

    // When skipped, `gameplay` stays null and the home and new-field buttons get no listener from
    // here; a later WireGameplay call supplies both.
    if (withGameplay) WireGameplay(data, screen);

    patternManager = &GameObject::Create("PatternManager").AddComponent<PatternManager>();
    patternManager->patterns = patterns;
}

// Copies the spawner, time, score and sound pointers, so it belongs after those managers are made.
// Call it once per world: another call would create a second driver and add its listeners beside
// the first one's, so a single press of home would reach both.
GameplayManager& MainWorld::WireGameplay(const MainSceneData& data, const MainScreen& screen) {
    auto& g = GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
    gameplay = &g;
    g.CubeSpawnControllerRef = spawner;
    g.TimeManagerRef = time;
    g.ScoreManagerRef = score;
    g.SoundManagerRef = sound;
    g.restartButton = screen.restart;
    g.gameoverScreen = screen.gameOver;
    g.successObject = screen.success;
    g.failedObject = screen.failed;
    g.newhighscore = screen.newHighScore;
    g.highscore = screen.highScore;
    g.fieldPrefab = fieldPrefab;
    g.pointSpawnField = pointSpawnField;
    g.fieldSlideOutTo = data.field.slideOutTo;
    g.actualField = field;
    // Both lookups may come back empty: a field without the line leaves lineGameOver unset, and a
    // line without the trigger component is still recorded but reports to nobody.
    if (engine::Transform* line = field->transform().Find("GAMEOVER_LINE")) {
        g.lineGameOver = &line->gameObject();
        if (auto* trigger = line->gameObject().GetComponent<GameoverLine>()) trigger->GameplayManagerRef = &g;
    }
    // Closes the loop: the driver already points to the spawner, and now the spawner can call
    // back.
    if (spawner) spawner->GameplayManagerRef = &g;
    if (screen.home) screen.home->onClick.AddListener([&g] { g.OnClickHome(); });
    if (screen.newField) screen.newField->onClick.AddListener([&g] { g.OnClickSpawnField(); });
    return g;
}
