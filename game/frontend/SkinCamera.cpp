#include "game/frontend/SkinCamera.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "game/play/CubeTemplate.h"

namespace {

constexpr float PI = 3.14159265f;

// Parts of the hop, as shares of BOUNCE_TIME: a crouch, the flight, the landing.
constexpr float CROUCH_END = 0.15f;
constexpr float LANDING_START = 0.8f;
constexpr float HOP_HEIGHT = 0.35f;  // cube sides
constexpr float SQUASH = 0.22f;     // height lost at the deepest crouch and landing
constexpr float STRETCH = 0.1f;     // height gained in the air

// The camera frames the cube from a little above, with room for the hop.
const engine::Vector3 CAMERA_AT{0.0f, 1.45f, -3.6f};
const engine::Vector3 LOOK_AT{0.0f, 0.3f, 0.0f};

float Hump(float u) { return std::sin(PI * std::clamp(u, 0.0f, 1.0f)); }

}  // namespace

SkinCamera::Pose SkinCamera::Bounce(float t) {
    Pose pose;
    if (!(t > 0.0f && t < BOUNCE_TIME)) return pose;
    const float u = t / BOUNCE_TIME;
    float height = 1.0f, lift = 0.0f;
    if (u < CROUCH_END) {
        height = 1.0f - SQUASH * Hump(u / CROUCH_END);
    } else if (u < LANDING_START) {
        const float air = (u - CROUCH_END) / (LANDING_START - CROUCH_END);
        height = 1.0f + STRETCH * Hump(air);
        lift = HOP_HEIGHT * Hump(air);
    } else {
        height = 1.0f - SQUASH * Hump((u - LANDING_START) / (1.0f - LANDING_START));
    }
    // Squashed as it keeps its volume, and standing on its bottom face rather than its middle.
    const float width = 1.0f / std::sqrt(height);
    pose.scale = {width, height, width};
    pose.offset = {0.0f, lift - (1.0f - height) * 0.5f, 0.0f};
    // One whole turn, eased in and out, over the flight and the landing.
    const float s = std::clamp((u - CROUCH_END) / (1.0f - CROUCH_END), 0.0f, 1.0f);
    pose.spin = 360.0f * s * s * (3.0f - 2.0f * s);
    return pose;
}

engine::Prefab SkinCamera::MakePrefab(const Settings& settings) {
    return engine::Prefab("SkinCamera", [settings](engine::GameObject& root) {
        auto& rig = root.AddComponent<SkinCamera>();
        rig.turnSpeed = settings.turnSpeed;
        rig.animator = &root.AddComponent<engine::Animator>();

        engine::GameObject& eye = engine::GameObject::Create("Camera", &root.transform());
        eye.transform().SetLocalPosition(CAMERA_AT);
        const engine::Vector3 view = LOOK_AT - CAMERA_AT;
        const float pitch = glm::degrees(std::atan2(-view.y, std::hypot(view.x, view.z)));
        eye.transform().SetLocalRotation(engine::AngleAxis(pitch, engine::Vec3::right));
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.backgroundColor = settings.background;
        camera.fieldOfView = 32.0f;
        // Rigs stand 100 units apart: each camera reaches its own cube and nothing further.
        camera.farClipPlane = 12.0f;
        rig.cameraSkin = &camera;

        engine::GameObject& pivot = engine::GameObject::Create("Cube", &root.transform());
        rig.cube = &pivot.transform();
        CubeTemplateSettings look = CubeTemplateSettings::Numbered();
        look.alternativeMeshes = settings.alternativeMeshes;
        CubeLook made = BuildCubeLook(pivot, look, engine::Material::Create("SkinPreview_Number", look.baseColor));
        rig.skins = std::move(made.meshes);
        rig.values = std::move(made.labels);

        engine::GameObject& stars = engine::GameObject::Create("StarParticles", &root.transform());
        stars.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
        auto& burst = stars.AddComponent<engine::ParticleBurst>();
        burst.kind = engine::ParticleKind::Stars;
        burst.color = engine::Color::Hex(0xFFD34D);
        // A ring of stars that opens around the cube and stays inside the picture.
        burst.count = 14;
        burst.lifetime = 1.0f;
        burst.speed = 3.6f;
        burst.size = 0.3f;
        burst.gravity = 0.8f;
        stars.SetActive(false);
        rig.starParticles = &stars;
    });
}

void SkinCamera::ShowValue(int value) {
    const std::string text = std::to_string(value);
    for (engine::TextMesh* label : values)
        if (label) label->text = text;
}

bool SkinCamera::Wear(int type, const engine::MaterialPtr& material) {
    if (skins.empty() || !skins[0]) return false;
    if (type == 0) {
        if (material) skins[0]->sharedMaterial = material;
        return true;
    }
    const auto index = static_cast<std::size_t>(type);
    if (type < 0 || index >= skins.size() || !skins[index]) {
        // As a cube in play does, a type the rig has no mesh for keeps the base mesh.
        engine::Log::Warn("SkinCamera: no skin mesh " + std::to_string(type) + "; showing mesh 0");
        return false;
    }
    skins[0]->gameObject().SetActive(false);
    skins[index]->gameObject().SetActive(true);
    return true;
}

void SkinCamera::BuySkin() {
    if (starParticles) {
        if (starParticles->activeSelf()) {
            if (auto* burst = starParticles->GetComponent<engine::ParticleBurst>()) burst->Play();
        } else {
            starParticles->SetActive(true);
        }
    }
    if (animator) animator->SetTrigger(START);
}

void SkinCamera::Update() {
    angle_ = std::fmod(angle_ + turnSpeed * engine::Time::deltaTime(), 360.0f);
    if (!cube) return;
    Pose pose;
    if (animator && animator->lastTrigger() == START)
        pose = Bounce(static_cast<float>(engine::Time::time() - animator->lastTriggerTime()));
    cube->SetLocalPosition(pose.offset);
    cube->SetLocalScale(pose.scale);
    cube->SetLocalRotation(engine::AngleAxis(angle_ + pose.spin, engine::Vec3::up));
}

void SkinCamera::Describe(nlohmann::json& out) const {
    out["turnSpeed"] = turnSpeed;
    out["angle"] = angle_;
    out["bouncing"] = animator && animator->lastTrigger() == START &&
                      engine::Time::time() - animator->lastTriggerTime() < BOUNCE_TIME;
}
