/*
 * Turns cube settings into a prefab that can build complete cubes: body, collider, sound, meshes,
 * labels, aim line and optional effects. MakeCubePrefab creates the materials once and wraps them,
 * with the settings, in a build function. Each run of that function goes through BuildCube, which
 * adds the components to the root, has BuildCubeLook make the visible children, and hands the
 * resulting pointers to the Cube. The settings are read again on each build while the materials
 * are not, so a change to shared settings reaches later cubes in size or mass but not in material
 * colour.
 */
#include "game/play/CubeTemplate.h"

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/foundation/GameTags.h"
#include "game/presentation/SkinLooks.h"

namespace {

// A label faces out of its face: its own -z, the side its text is read from, points along the normal.
struct Face {
    const char* name;
    engine::Vector3 normal;
    engine::Quaternion rotation;
};

// The rotation has to match the normal, or the text would face into the cube. For Label_Front,
// half a turn about the up axis brings the label's -z round to forward.
std::array<Face, 6> Faces() {
    return {{
        {"Label_Back", engine::Vec3::back, engine::IdentityRotation()},
        {"Label_Front", engine::Vec3::forward, engine::AngleAxis(180.0f, engine::Vec3::up)},
        {"Label_Left", engine::Vec3::left, engine::AngleAxis(90.0f, engine::Vec3::up)},
        {"Label_Right", engine::Vec3::right, engine::AngleAxis(-90.0f, engine::Vec3::up)},
        {"Label_Top", engine::Vec3::up, engine::AngleAxis(90.0f, engine::Vec3::right)},
        {"Label_Bottom", engine::Vec3::down, engine::AngleAxis(-90.0f, engine::Vec3::right)},
    }};
}

// Made once per prefab, so every cube of it shares them; a cube recolours its renderer's own copy
// of the number material, never the shared one.
struct Looks {
    // MakeLooks fills these by position, and the four share one type, so a changed order here
    // would still compile and swap materials silently.
    engine::MaterialPtr number, wood, iron, rock;
    std::vector<engine::MaterialPtr> skinMeshes;  // entry i - 1 for alternative mesh i
};

Looks MakeLooks(const CubeTemplateSettings& s) {
    Looks looks{engine::Material::Create(s.name + "_Number", s.baseColor, s.pattern),
                engine::Material::Create(s.name + "_Wood", s.woodColor, engine::MaterialPattern::Wood),
                engine::Material::Create(s.name + "_Iron", s.ironColor, engine::MaterialPattern::Iron),
                engine::Material::Create(s.name + "_Rock", s.rockColor, engine::MaterialPattern::Rock),
                {}};
    for (int i = 1; i <= s.alternativeMeshes; ++i) looks.skinMeshes.push_back(SkinLooks::AlternativeMaterial(i));
    return looks;
}

engine::GameObject& Child(engine::GameObject& root, const std::string& name) {
    return engine::GameObject::Create(name, &root.transform());
}

}  // namespace

// Builds the visible children only, with no body, collider or Cube, so it also works for a root
// that just needs the appearance. The returned pointers refer to components of root's children and
// are of use only while those exist.
CubeLook BuildCubeLook(engine::GameObject& root, const CubeTemplateSettings& s, const engine::MaterialPtr& number,
                       const std::vector<engine::MaterialPtr>& skinMeshes) {
    CubeLook look;
    const float half = s.size * 0.5f;
    // The bound is inclusive because mesh 0 is the plain numbered cube: with alternativeMeshes at
    // 3, four children are made, Mesh_0 to Mesh_3. Only Mesh_0 stays active.
    for (int i = 0; i <= s.alternativeMeshes; ++i) {
        engine::GameObject& meshObject = Child(root, "Mesh_" + std::to_string(i));
        // Only the mesh child is scaled, not the root, so the label offsets and the collider must
        // work in s.size themselves.
        meshObject.transform().SetLocalScale(engine::Vector3(s.size));
        auto& mesh = meshObject.AddComponent<engine::MeshRenderer>();
        if (i == 0) {
            mesh.mesh = engine::MeshKind::RoundedCube;
            mesh.sharedMaterial = number;
        } else {
            // Skin meshes are drawn by the shell from their name; a skin picks one by index.
            mesh.mesh = engine::MeshKind::Custom;
            mesh.meshName = SkinLooks::MeshName(i);
            const auto skin = static_cast<std::size_t>(i - 1);
            // A list shorter than the mesh count is allowed. With two entries, mesh 3 gives index
            // 2, which is out of range, so its material is requested from SkinLooks instead.
            mesh.sharedMaterial = skin < skinMeshes.size() ? skinMeshes[skin] : SkinLooks::AlternativeMaterial(i);
            meshObject.SetActive(false);
        }
        // Pushed in loop order, inactive ones included, so a position in the list equals the mesh
        // number.
        look.meshes.push_back(&mesh);
    }

    if (s.showLabels) {
        for (const Face& face : Faces()) {
            // For a size of 1, half is 0.5 and the label sits 0.51 from the centre.
            engine::GameObject& labelObject = Child(root, face.name);
            // Just off the face, so the label is not buried in the rounded mesh.
            labelObject.transform().SetLocalPosition(face.normal * (half + 0.01f));
            labelObject.transform().SetLocalRotation(face.rotation);
            auto& label = labelObject.AddComponent<engine::TextMesh>();
            label.color = s.numberColor;
            // Large on the face; a long number is drawn smaller to stay inside it.
            label.characterSize = s.size * 0.7f;
            label.maxWidth = s.size * 0.84f;
            label.text = std::to_string(s.value);
            look.labels.push_back(&label);
        }
    }
    return look;
}

namespace {

void BuildCube(engine::GameObject& root, const CubeTemplateSettings& s, const Looks& looks) {
    root.tag = GameTags::CUBE;
    const float half = s.size * 0.5f;

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = s.mass;
    body.drag = s.drag;
    body.angularDrag = s.angularDrag;
    // A launch is 45 units per second: without sweeping, a cube could pass through a thin one.
    body.collisionDetectionContinuous = true;

    // The collider takes the full size and lies on the root beside the body, so switching between
    // mesh children leaves the physical shape unchanged.
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = engine::Vector3(s.size);
    box.material.dynamicFriction = s.friction;
    box.material.staticFriction = s.friction;
    box.material.bounciness = s.bounciness;

    auto& audio = root.AddComponent<engine::AudioSource>();
    audio.clip = s.fallClip;

    Cube& cube = root.AddComponent<Cube>();
    cube.cubeAudio = &audio;
    // These are the prefab's shared materials, not copies; changing one in place would show on
    // other cubes built from the same prefab.
    cube.cubeMaterial = looks.number;
    cube.wood = looks.wood;
    cube.iron = looks.iron;
    cube.rock = looks.rock;
    cube.laneHalfWidth = s.laneHalfWidth;

    CubeLook look = BuildCubeLook(root, s, looks.number, looks.skinMeshes);
    // The vectors are moved out, so look is empty of meshes and labels after these two lines.
    cube.meshRenderer = std::move(look.meshes);
    cube.valueText = std::move(look.labels);

    engine::GameObject& aim = Child(root, "AimLine");
    auto& line = aim.AddComponent<engine::LineRenderer>();
    // Starts at the front face, 0.02 above the level of the underside. With size 1 and a line
    // length of 6, it runs from z 0.5 to 6.5 at y -0.48.
    line.positions = {{0.0f, -half + 0.02f, half}, {0.0f, -half + 0.02f, half + s.aimLineLength}};
    line.color = s.aimLineColor;
    line.width = s.size * 0.12f;
    line.dashed = true;
    line.fadeOut = true;
    cube.aimLine = &aim;

    if (s.withTrail) {
        engine::GameObject& trailObject = Child(root, "Trail");
        auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
        trail.width = s.size * 0.8f;
        trail.color = engine::Color{1.0f, 1.0f, 1.0f, 0.5f};
        // Starts switched off, so a newly built cube draws no trail until something enables it.
        trail.SetEnabled(false);
    }

    if (s.heartParticle) {
        engine::GameObject& hearts = Child(root, "HeartParticle");
        auto& burst = hearts.AddComponent<engine::ParticleBurst>();
        burst.kind = engine::ParticleKind::Heart;
        burst.color = engine::Color::Hex(0xFF4F6D);
        burst.loop = true;
        burst.count = 12;
        // The burst loops, so the whole child is kept inactive until the hearts are wanted.
        hearts.SetActive(false);
    }

    // Called once the meshes and labels are in place. The material reset below must stay after it,
    // or a colour set for the value could remain on a power-up.
    cube.SetValue(s.value);
    // Index 0 exists as long as alternativeMeshes is not negative.
    if (!s.showLabels) {
        // A power-up keeps its own face pattern; the number colour is for numbered cubes only.
        cube.meshRenderer[0]->sharedMaterial = looks.number;
    }
}

// A power-up cube shows its icon pattern instead of number labels.
CubeTemplateSettings PowerUpLook(const char* name, engine::MaterialPattern pattern, engine::Color baseColor) {
    // Fields not set here keep their defaults, so power-ups share size, mass and friction with the
    // numbered cube.
    CubeTemplateSettings s;
    s.name = name;
    s.showLabels = false;
    s.pattern = pattern;
    s.baseColor = baseColor;
    return s;
}

}  // namespace

CubeTemplateSettings CubeTemplateSettings::Numbered() { return {}; }

CubeTemplateSettings CubeTemplateSettings::Bomb() {
    return PowerUpLook("BombCube", engine::MaterialPattern::Bomb, engine::Color::Hex(0x2B2B33));
}

CubeTemplateSettings CubeTemplateSettings::Heart() {
    CubeTemplateSettings s = PowerUpLook("HeartCube", engine::MaterialPattern::Heart, engine::Color::Hex(0xFF5C7A));
    s.heartParticle = true;
    return s;
}

CubeTemplateSettings CubeTemplateSettings::Tornado() {
    return PowerUpLook("TornadoCube", engine::MaterialPattern::Tornado, engine::Color::Hex(0x7FD3F0));
}

engine::Prefab MakeCubePrefab(const CubeTemplateSettings& settings) {
    // Copies the settings, so later changes to the caller's object do not reach this prefab; the
    // overload below shares them instead.
    return MakeCubePrefab(std::make_shared<CubeTemplateSettings>(settings));
}

// The pointer must not be null, as it is read at once. The name and the materials are fixed here.
engine::Prefab MakeCubePrefab(std::shared_ptr<CubeTemplateSettings> settings) {
    auto looks = std::make_shared<Looks>(MakeLooks(*settings));
    // Both pointers are captured by value, which keeps settings and materials alive for as long as
    // the build function exists.
    return engine::Prefab(settings->name, [settings, looks](engine::GameObject& root) {
        BuildCube(root, *settings, *looks);
    });
}
