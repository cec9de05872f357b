#pragma once
// One numbered cube of the gameplay scene: the cube waiting at the spawn point, a cube on the field,
// a power-up cube (bomb, heart, tornado) or a heavy cube of wood, iron or rock.
//
// Sections of Cube.cpp: lifecycle, value and look, heavy cubes, aiming and launch, forward push,
// tornado flight, contacts and merges, the merge jump and the new-value pop-up, driver view.
//
// The cube template (see CubeTemplate.h, which builds it) is one root object tagged "cube" with:
//   - a Rigidbody and a BoxCollider (the collider's object is the root, so contacts and ray casts
//     see the tag "cube");
//   - an AudioSource, referenced by `cubeAudio`;
//   - one or more child objects each with a MeshRenderer, referenced in order by `meshRenderer`
//     (element 0 is the default rounded cube; the others are alternative meshes a skin selects);
//   - six TextMesh labels, one per face, referenced by `valueText`;
//   - a child object with a LineRenderer, referenced by `aimLine`;
//   - optionally a child with a TrailRenderer, disabled until the launch;
//   - for the heart template, an inactive child named "HeartParticle";
//   - the materials `cubeMaterial`, `wood`, `iron`, `rock`;
//   - this Cube behaviour, holding the template's own value.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Material;
class MeshRenderer;
class TextMesh;
class Rigidbody;
struct Collision;
enum class LabelStyle;
}  // namespace engine

class CubeSpawnController;

class Cube : public engine::Behaviour {
public:
    enum class Type : std::int32_t {
        NORMAL = 0,   // on the field: a merge result, a dropped or restored cube, a former player cube
        PLAYER = 1,   // placed at the spawn point for the player; stays so until it hits a heavy cube
        BOMB = 2,
        HEART = 3,
        TORNADO = 4,
        HEAVY = 5,    // breaks after several launched hits
    };
    enum class HEAVY_TYPE : std::int32_t { NONE = 0, WOOD = 1, IRON = 2, ROCK = 3 };

    Type type = Type::NORMAL;
    HEAVY_TYPE heavyType = HEAVY_TYPE::NONE;

private:
    engine::Vector3 mOffset{0.0f};  // touch point to cube, in world units, taken at touch-down
    float mZCoord = 0.0f;           // the cube's screen-space depth, taken at touch-down
    bool isShooted = false;         // launched: touches are ignored from then on

public:
    engine::AudioSource* cubeAudio = nullptr;
    std::vector<engine::MeshRenderer*> meshRenderer;  // 0: default mesh; others: skin meshes by index
    engine::GameObject* aimLine = nullptr;
    std::vector<engine::TextMesh*> valueText;  // the labels on the faces
    std::int32_t crossCount = 0;                // entries into the game-over line since activation

private:
    bool isCollided = false;  // taking part in a merge: contacts involving it are ignored
    std::int32_t value = 2;
    engine::Ref<CubeSpawnController> CubeSpawnControllerRef;

public:
    std::shared_ptr<engine::Material> cubeMaterial, wood, iron, rock;
    std::int32_t countToBroken = 0;  // hits a heavy cube still takes
    bool isFalling = false;          // dropped from above: the first landing silences its audio
    bool isFly = false;              // in a tornado flight
    // How far either side of the lane's middle a drag may take the cube: the scene's lane
    // (its template sets it from the scene data).
    float laneHalfWidth = 0.0f;

private:
    float timeToFlyTornado = 2.0f;
    float timingToFlyTornado = 0.0f;
    float speedToFly = 4.0f;

public:
    engine::Vector3 pivotAroundTornado{0.0f};

    // [SECTION] value and look
    void SetValue(int value);
    int GetValue() const { return value; }
    void UpdateValue();
    void SetRef(CubeSpawnController* controller);
    CubeSpawnController* GetRef() const { return CubeSpawnControllerRef.get(); }
    void SetSpecial(HEAVY_TYPE type);

    // [SECTION] aiming and launch: screen positions in pixels, depth 0
    // Only the cube waiting at the spawn point to be thrown answers touches: a cube resting on the
    // field that could be launched would leave the next spawn on top of the waiting cube.
    bool IsWaiting() const;
    void OnTouchDown(const engine::Vector3& position);
    void OnTouchDrag(const engine::Vector3& position);
    void OnTouchUp(const engine::Vector3& position);
    // After `time` seconds of game time (at least until the next frame) the velocity becomes
    // forward × pushForce, replacing all of it.
    void PushBottom(float time, float pushForce);

    // [SECTION] merges
    // The merge jump: doubles the value, jumps, scores. Does nothing once the game is over.
    void FlyUp();
    // The same with another upward speed and without the new-value pop-up.
    void FlyUp(float force);
    void ShowAchievement(int value);
    // Whether the reward window is up, so a new-value pop-up waits; the reward manager of the
    // scene answers it while it lives, and without one nothing holds the pop-up back.
    static inline std::function<bool()> rewardWindowUp;

    // Read-only views of private state, for the rules of other cubes, tests and the driver.
    bool IsShooted() const { return isShooted; }
    bool IsCollided() const { return isCollided; }

    // Every cube whose behaviour is enabled, in the order they were enabled: the cubes in play,
    // without a walk over the scene.
    static const std::vector<Cube*>& Enabled();
    ~Cube() override;

    static std::string_view TypeText(Type type);             // "PLAYER"
    static std::string_view HeavyTypeText(HEAVY_TYPE type);  // "WOOD"

    // [SECTION] engine hooks
    void Start() override;      // once in the object's life: the spawn sound
    void OnEnable() override;   // every activation, pool reuse included: clears the per-use state
    void OnDisable() override;  // a tornado flight cut short gives the game-over line back
    void FixedUpdate() override;  // the tornado flight
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::json& out) const override;

private:
    // The cube's own sounds, each played on `cubeAudio` while sound effects are on.
    enum class SoundClip { Spawn, Throw, Collide, Match, CrashWood, CrashMetal };

    // This cube's copy of `cubeMaterial`, recoloured per value (`numberLookOf` is what it copies).
    std::shared_ptr<engine::Material> numberLook, numberLookOf;

    engine::Rigidbody* Body() const;
    void ShowOnLabels(int number, engine::LabelStyle style);
    void WearHeavyLook(const std::shared_ptr<engine::Material>& look);
    void TakeHit();
    // Holds a cube in a tornado's flight inside the field and its spin within bounds.
    void KeepFlightInField();
    engine::Routine Push(float time, float pushForce);
    void PlaySound(SoundClip clip, float volume = 1.0f) const;
    void PlayWoosh() const;
    static engine::Color ValueColor(int value);
    void HandleMerge(Cube& other);
    void HandleBomb(Cube& other);
    void HandleHeart(Cube& other);
    void HandleTornado(Cube& other);
    void HandleHeavy(Cube& other);
    void Jump(float upSpeed, bool offerPopUp);
};
