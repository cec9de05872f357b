#pragma once
// The preview rig of the skin gallery: a camera with a cube in front of it, the cube made as the
// gameplay cube is made (CubeTemplate's BuildCubeLook), so a preview shows the cube in play. The
// gallery makes one copy per skin, 100 units apart, each camera drawing into its own texture.
// The cube turns slowly, as a shop's turntable does; the trigger "Start" (BuySkin) makes it hop,
// squash and spin once. Both are worked out here from game time, so the shell only draws
// transforms and a test can step them.
//
//   SkinCamera_<key>   SkinCamera, Animator
//     Camera           cameraSkin: looks down a little at the cube
//     Cube             the pivot turned and bounced; Mesh_0 … (skins), Label_* (values)
//     StarParticles    a burst of stars, inactive until a purchase
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

class SkinCamera : public engine::Behaviour {
public:
    static constexpr const char* START = "Start";
    static constexpr float BOUNCE_TIME = 0.6f;  // seconds of the hop after "Start"

    struct Settings {
        engine::Color background = engine::Color::Hex(0xE6EEF9);
        float turnSpeed = 40.0f;    // degrees per second about the vertical
        int alternativeMeshes = 2;  // meshes a skin's type can select, after the base mesh (as in play)
    };

    // 0: the base rounded cube; 1 …: the alternative meshes a skin's type selects.
    std::vector<engine::MeshRenderer*> skins;
    engine::Camera* cameraSkin = nullptr;
    // The number labels on the cube's faces.
    std::vector<engine::TextMesh*> values;
    engine::GameObject* starParticles = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* cube = nullptr;  // what turns and bounces: the meshes and labels hang on it
    float turnSpeed = 40.0f;

    // Where the cube is, how it is squashed and how far it has spun, `t` seconds after "Start";
    // the rest pose (nothing moved) before 0 and from BOUNCE_TIME on.
    struct Pose {
        engine::Vector3 offset{0.0f};
        engine::Vector3 scale{1.0f};
        float spin = 0.0f;  // degrees about the vertical, on top of the turn
    };
    static Pose Bounce(float t);

    // The rig, as the gallery copies it.
    static engine::Prefab MakePrefab(const Settings& settings);

    // Every label shows `value`.
    void ShowValue(int value);
    // The look a skin's type selects: type 0 keeps mesh 0 and gives it `material` (none: left
    // plain); 1 and up hide mesh 0 and show that mesh. False, logged, for a type the rig lacks.
    bool Wear(int type, const engine::MaterialPtr& material);
    // The purchase flourish: the stars show and the cube bounces.
    void BuySkin();

    // Each frame: the turn, and the bounce while one runs.
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    float angle_ = 0.0f;
};
