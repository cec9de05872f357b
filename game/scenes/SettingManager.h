#pragma once
// The physics tuning panel of the gameplay scene: eight blocks that nudge the camera and the
// launch physics of the running game. Changes last for the run (a rebuild of "Main" keeps them,
// see MainScene::TakeRunTuning) and are never stored; a new start of the application begins from
// the scene data's values again.
//
// Only with `developer` set does anything happen: otherwise the opening button stays hidden and
// no block is bound. The desktop shell shows the blocks in its developer window (they live in a
// transparent "SettingPanel" that takes no touches, so the player's UI stays as it is) and clicks
// their buttons; the driver can click them by path as well.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Transform;
}  // namespace engine

struct CubeTemplateSettings;
class GenericButtonTween;
class SettingBlock;

class SettingManager : public engine::Behaviour {
public:
    // The tuning panel of the current gameplay scene; set when the object is created.
    static SettingManager* instance;
    // The command line's --developer; the scene builder copies it into `developer`.
    static inline bool developerRequested = false;
    // A lighter template than this would stop being a moving body at all (a zero mass is static
    // in the physics engine), so GravityCube never goes below it.
    static constexpr float MIN_CUBE_MASS = 0.01f;

    bool developer = false;
    engine::GameObject* developBtn = nullptr;  // opens and closes the panel
    engine::Camera* mainCamera = nullptr;
    SettingBlock* cameraY = nullptr;
    SettingBlock* cameraZ = nullptr;
    SettingBlock* cameraRot = nullptr;
    SettingBlock* cubeForce = nullptr;
    SettingBlock* cubeGravity = nullptr;
    SettingBlock* cubeUpForce = nullptr;
    SettingBlock* cubePush = nullptr;
    SettingBlock* cubeTimePush = nullptr;
    std::vector<std::string> cloudSprites;  // sprite names for ChangeSprite
    // The settings behind the spawner's cubePrefab: its mass is what cubeGravity tunes.
    std::shared_ptr<CubeTemplateSettings> cubeTemplate;
    // Whether the shell shows the panel now; the opening button flips it.
    bool panelOpen = true;

    // Moves the camera by `move` along its own axes.
    void MoveCamera(const engine::Vector3& move);
    // Turns the camera by `move` degrees about its own axes (z, then x, then y).
    void RotCamera(const engine::Vector3& move);
    void VelocityCube(float velocity);
    void ForceCube(float force);
    void PushForce(float push);
    void TimePush(float push);
    // Changes the mass of cubes made from the template from now on.
    void GravityCube(float gravity);
    // For decorative clouds: a sprite drawn uniformly from cloudSprites; a tween duration of 30 to
    // 69 whole seconds.
    void ChangeSprite(engine::Image& spriteRenderer);
    void ChangeTime(GenericButtonTween& tween);

    // The blocks by name, in panel order (null ones included).
    std::array<std::pair<const char*, SettingBlock*>, 8> Blocks() const;
    // What each block tunes as the game has it now, in the same order (the labels keep the
    // starting values).
    std::array<float, 8> CurrentValues() const;

    // Makes the panel under `canvas`: the opening button "DevelopButton" and the "SettingPanel"
    // with one object per block (children "Left", "Value", "Right"), all wired to the new manager.
    static SettingManager& Create(engine::Transform& canvas, bool developer, engine::Camera* camera,
                                  std::shared_ptr<CubeTemplateSettings> cubeTemplate);

    // When the object is created: becomes the instance.
    void Awake() override;
    // Before the first frame: shows the opening button when `developer`, then binds every block
    // with its starting value.
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};
