#pragma once
// The single spawner of the gameplay scene.
//
//   [spawning]    StartGame, SpawnCube, InvokeSpawnCube, the value choice and the reached values
//   [skins]       GetSkin / GetSkins over the skin table
//   [power-ups]   SpawnBomb / SpawnHeart / SpawnTornado and their cooldowns
//   [waves]       the arcade wave timer, the arcade drop and the heavy-cube drop (also keys A/S/D)
//   [chain]       the chain counter that pays coins for three merges after one launch
//   [effects]     short-lived effect objects made from templates
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/play/Cube.h"
#include "game/play/ElementSkin.h"
#include "game/foundation/IClientEventListener.h"
#include "game/play/SkinCube.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Material;
class Text;
class Transform;
}  // namespace engine

class ColorFactory;
class GameplayManager;
class ScoreManager;
class SoundManager;
class TimeManager;

class CubeSpawnController : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    // One power-up: the cube it places, the stock it spends, its button with the cooldown overlay
    // and the stock label, and the cooldown's clock.
    struct PowerUpSlot {
        Cube::Type kind = Cube::Type::NORMAL;
        int (*stock)() = nullptr;
        void (*spend)(int) = nullptr;
        engine::Prefab prefab;
        engine::Image* overlay = nullptr;
        engine::Button* button = nullptr;
        float length = 60.0f;  // seconds of cooldown
        float timing = 0.0f;   // seconds of it gone
        bool active = false;
        engine::Text* label = nullptr;
    };
    PowerUpSlot bomb;
    PowerUpSlot heart;
    PowerUpSlot tornado;

    // The spawner of the current gameplay scene; set when the object is created.
    static CubeSpawnController* instance;

    // Each slot knows its kind and the wallet's calls of its stock.
    CubeSpawnController();

    // [SECTION] templates
    engine::Prefab cubePrefab;  // the tuning panel reads and changes its body's mass
    engine::Prefab& bombPrefab = bomb.prefab;
    engine::Prefab& heartPrefab = heart.prefab;
    engine::Prefab explotionPrefab;
    engine::Prefab& tornadoPrefab = tornado.prefab;
    engine::Prefab explotionSmokePrefab;
    engine::Prefab explotionTornadoPrefab;
    engine::Prefab explotionSmokeWhitePrefab;
    engine::Prefab explotionHeartPrefab;
    engine::Prefab explotionStars;

    // Where the player's next cube waits; the driver points it at the new field's spawn point.
    engine::Transform* cubeSpawnPoint = nullptr;

    // [SECTION] the scene's managers
    ColorFactory* ColorFactoryRef = nullptr;
    GameplayManager* GameplayManagerRef = nullptr;
    ScoreManager* ScoreManagerRef = nullptr;
    TimeManager* TimeManagerRef = nullptr;
    SoundManager* SoundManagerRef = nullptr;

    // Every value reached in this scene, without repeats, ascending; only grows.
    std::vector<std::int32_t> playfieldValues;
    // The cubes that belong to the field (what the snapshot saves).
    std::vector<engine::Ref<Cube>> cubesSpawns;
    // No game has been started yet by this spawner: spawning does not save the snapshot.
    bool firstTime = true;
    // The cube now waiting at the spawn point.
    engine::Ref<Cube> tempCube;

    // [SECTION] the power-up slots' fields by the names the scene's wiring and the driver use
    engine::Image*& coldDownBomb = bomb.overlay;
    engine::Button*& bombButton = bomb.button;
    float& timeToColdDownBomb = bomb.length;
    float& timingToColdDownBomb = bomb.timing;
    bool& activeColdDownBomb = bomb.active;
    engine::Text*& counterTextBomb = bomb.label;

    engine::Image*& coldDownHeart = heart.overlay;
    engine::Button*& heartButton = heart.button;
    float& timeToColdDownHeart = heart.length;
    float& timingToColdDownHeart = heart.timing;
    bool& activeColdDownHeart = heart.active;
    engine::Text*& counterTextHearth = heart.label;

    engine::Image*& coldDownTornado = tornado.overlay;
    engine::Button*& tornadoButton = tornado.button;
    float& timeToColdDownTornado = tornado.length;
    float& timingToColdDownTornado = tornado.timing;
    bool& activeColdDownTornado = tornado.active;
    engine::Text*& counterTextTornado = tornado.label;

    // [SECTION] arcade wave
    engine::Image* coldDownWave = nullptr;
    engine::Button* waveButton = nullptr;
    float timeToColdDownWave = 0.0f;  // LIMIT_WAVETIME from creation on
    float timingToColdDownWave = 0.0f;
    bool activeColdDownWave = true;  // false while a drop is in progress
    engine::GameObject* nextWaveUI = nullptr;

    // Its children are the drop points of arcade waves and heavy-cube drops.
    engine::GameObject* spawnPoints = nullptr;

    // [SECTION] chain counter
    std::int32_t chainMergeCubes = 0;  // merges since the last launch
    bool activeChainMergeCube = false;
    float timeToChainMergeCube = 5.0f;
    float timingToChainMergeCube = 0.0f;
    engine::Vector3 posChainMergeCubeTemp{0.0f};  // where the latest merge happened

    // [SECTION] skins
    std::vector<SkinCube> skinCubesData;
    std::vector<std::shared_ptr<engine::Material>> skinsMaterial;  // element i belongs to record i; empty when missing

    // The power-up store panel, shown when a power-up is asked for with an empty stock.
    engine::GameObject* ObjStorePanel = nullptr;

    // [SECTION] spawning
    void StartGame();
    void SpawnCube();
    // One further spawn, 0.5 s of game time from now, once the spawn point is clear: a cube still
    // there (the field is full up to the line) holds the spawn back, and if it stays the game is
    // lost, since no cube can be launched any more.
    void InvokeSpawnCube();
    // Whether a power-up pressed now has a place to go: an unlaunched waiting cube to replace, or
    // a cube due after a launch to stand in for.
    bool HasPlaceForPowerUp() const;
    void AddValue(int value);
    int GetRandomValueBasedOnPlayField() const;
    float GetPorcentHeavyBasedOnPlayField() const;
    // A random power of two 2^k, k uniform in 1 … log2(stop); `stop` must be a power of two.
    int GetRandomBetween(int stop) const;
    void SpawnCubeArcade();

    // [SECTION] skins
    std::optional<ElementSkin> GetSkin(int value) const;
    const std::vector<std::shared_ptr<engine::Material>>& GetSkins() const { return skinsMaterial; }

    // [SECTION] power-ups
    void SpawnBomb();
    void SpawnHeart();
    void SpawnTornado();
    void SetBomb(bool active);
    void SetHeart(bool active);
    void SetTornado(bool active);
    void SpawnSpecialCube(Cube::HEAVY_TYPE type);
    int SetCounter(const std::string& gamePref, int counter, int sum);

    // Appends to cubesSpawns unless the cube is in it already (an exhausted pool hands out a cube
    // that is still on the field). Every placement on the field goes through here.
    void AddToField(Cube* cube);

    // [SECTION] chain
    void ChainMerge();

    // [SECTION] effects
    void ExplotionParticle(engine::Transform& at);
    void ExplotionSmokeParticle(engine::Transform& at);
    void ExplotionHeartParticle(engine::Transform& at);
    void ExplotionStarParticle(engine::Transform& at);
    void ExplotionSmokeWhiteParticle(engine::Transform& at, Cube::HEAVY_TYPE heavyType);
    void ExplotionTornado(engine::Transform& at, engine::GameObject& touchedCube);

    // [SECTION] per-frame steps
    void ColdDownBomb();
    void ColdDownHeart();
    void ColdDownTornado();
    void CheckChainMergeForCoins();
    void ColdDownWave();

    // When the object is created; from then on it hears RefreshStock and writes the stock labels.
    void Awake() override;
    // Each frame: cooldowns, chain check, the arcade wave timer, then the heavy-drop keys.
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;

    // How long a held-back spawn waits for the spawn point to clear before the game is lost.
    static constexpr float ROOM_WAIT = 2.0f;

private:
    bool GameIsOver() const;
    // A cube in play takes up the space where the next one would wait.
    bool SpawnPointTaken() const;
    engine::Routine SpawnWhenThereIsRoom();
    engine::Routine ArcadeDrop();
    engine::Routine HeavyDrop(Cube::HEAVY_TYPE type);
    std::vector<engine::Transform*> DropPoints() const;
    // A pooled cube of the kind at one of the points picked at random; null without points or pool.
    static Cube* DropCube(const std::vector<engine::Transform*>& points, Cube::Type kind);
    void RemoveFromField(const Cube* cube);
    void LoadSkins();
    void SpawnPowerUp(PowerUpSlot& slot);
    void StartColdDown(PowerUpSlot& slot, bool active);
    void StepColdDown(PowerUpSlot& slot);
    void WriteStock();
    // Spawns asked for by launches and not yet placed (held back ones included).
    int spawnsDue_ = 0;
    bool waitingForRoom_ = false;

    engine::GameObject& MakeEffect(const engine::Prefab& prefab, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, float lifetime);
};
