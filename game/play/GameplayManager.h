#pragma once
// The driver of one game in the gameplay scene, whatever the mode: starts the spawner, music and
// banner, ends the game (lost or won), and offers restart, home and a fresh field.
//
// States: playing (isGameOver false) and over (true). Playing → over only through SetGameOver;
// over → playing only through OnClickSpawnField; restart and home leave the scene.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Bounds.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class Cube;
class CubeSpawnController;
class ScoreManager;
class SoundManager;
class TimeManager;

class GameplayManager : public engine::Behaviour {
public:
    // The driver of the current gameplay scene; set when the object is created.
    static GameplayManager* instance;

    CubeSpawnController* CubeSpawnControllerRef = nullptr;
    TimeManager* TimeManagerRef = nullptr;
    ScoreManager* ScoreManagerRef = nullptr;
    SoundManager* SoundManagerRef = nullptr;

    engine::Button* restartButton = nullptr;
    engine::GameObject* gameoverScreen = nullptr;  // holds the game-over panel
    engine::GameObject* successObject = nullptr;   // won heading
    engine::GameObject* failedObject = nullptr;    // lost heading
    engine::Text* newhighscore = nullptr;
    engine::Text* highscore = nullptr;
    // A playing field: floor, lane, "CUBE_SPAWN_POINT", "GAMEOVER_LINE", a GenericButtonTween on the root.
    engine::Prefab fieldPrefab;
    engine::Transform* pointSpawnField = nullptr;
    // Where the old field slides to along the depth axis while the new one comes in (set from the
    // scene data).
    float fieldSlideOutTo = 0.0f;
    bool isGameOver = false;
    engine::Ref<engine::GameObject> actualField;
    engine::GameObject* ratePanel = nullptr;
    // Power-up stock read when the object is created; the advertisement flow adds its rewards here.
    std::int32_t counterBomb = 0;
    std::int32_t counterHearth = 0;
    std::int32_t counterTornado = 0;
    // The field in play's game-over line; hidden during tornado flights.
    engine::Ref<engine::GameObject> lineGameOver;
    // Cubes of this scene that left the world elsewhere than over the near end: none in sound play.
    int lostCubes = 0;

    // The boxes of the field in play, from its colliders: `field` is where cubes rest and fly
    // (inside the walls, beyond the game-over line, below the lid, else the tallest wall's top);
    // `world` holds the floor, walls and barriers together, and a cube outside it has left the game.
    struct FieldBox {
        engine::Bounds field;
        engine::Bounds world;
    };
    std::optional<FieldBox> PlayBox() const;

    bool IsGameOver() const { return isGameOver; }
    void SetGameOver(bool isGoalAchived);
    void OnClickRestart();
    void OnClickHome();
    void OnClickSpawnField();
    // The field replacement sequence; run as a routine on the instance.
    engine::Routine ChangeField();
    void ExitGame();

    // When the object is created.
    void Awake() override;
    // When the scene starts, after every object of it exists.
    void Start() override;
    void OnDestroy() override;
    // Each physics step: a cube that has left the world goes back to the pool and off the field
    // list, with one log line. One that went over the open near end has come back over the line
    // and ends the game as lost; any other (below the floor, beyond the walls) counts in lostCubes.
    void FixedUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    // The game that ended was won: the next field starts its values reached afresh.
    bool wonGame_ = false;
    // The old field is sliding out and the new one in: neither is where the world is.
    bool changingField_ = false;
    std::vector<engine::Ref<Cube>> leavingCubes_;  // FixedUpdate's own, kept to spare an allocation a step
};
