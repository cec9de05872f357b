/*
 * Builds a fixed display of the renderer's features by creating objects straight into the scene,
 * with every position, angle and colour taken from constants, loop indices or the registered
 * skins. Solid and NumberedCube are the two building blocks; Build places the camera and field
 * first, then rows of cubes from the far end towards the camera, then the line, trail, bursts and
 * score label. The skin looks must be registered before they are asked for, and the camera must be
 * turned before the score label copies its rotation. Build keeps no handle to what it makes, so
 * other code has to find the objects by name or tag.
 */
#include "game/scenes/RenderCheckScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/presentation/SkinLooks.h"

namespace vextor {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Creates an object that carries its renderer directly, with no child as the numbered cubes have.
// The material is held as shared, so one pointer may serve several objects, as it does for the
// three walls.
GameObject& Solid(const std::string& name, engine::MeshKind kind, Vector3 position, Vector3 scale, engine::MaterialPtr material) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    auto& mr = o.AddComponent<engine::MeshRenderer>();
    mr.mesh = kind;
    mr.sharedMaterial = std::move(material);
    return o;
}

// A cube as the game builds one: a root, the rounded mesh (or a skin's mesh, by name) as a child
// and a label on each face.
GameObject& NumberedCube(const std::string& name, Vector3 position, float yaw, const std::string& label,
                         engine::MaterialPtr material, const std::string& skinMesh = {}) {
    GameObject& root = GameObject::Create(name);
    root.tag = "cube";
    root.transform().SetPosition(position);
    root.transform().SetRotation(engine::Euler(0.0f, yaw, 0.0f));
    // The mesh sits on a child while the tag, position and yaw belong to the root, so the labels
    // turn with the cube. Code that wants the renderer has to search the children, as the rock's
    // wear below does.
    GameObject& mesh = GameObject::Create("Mesh_0", &root.transform());
    auto& mr = mesh.AddComponent<engine::MeshRenderer>();
    mr.sharedMaterial = std::move(material);
    // Without a mesh name the renderer keeps its default mesh; the Custom kind is set only
    // together with a name.
    if (!skinMesh.empty()) {
        mr.mesh = engine::MeshKind::Custom;
        mr.meshName = skinMesh;
    }
    // An empty label means a cube without digits, such as the bomb, heart and tornado looks; it
    // gets no label objects at all.
    if (label.empty()) return root;
    struct Face {
        const char* name;
        Vector3 offset, euler;
    };
    // Each offset is 0.505 from the centre, a hair outside the face at 0.5, so the text does not
    // lie in the same plane as the surface. The rotations turn each label to look outward; the one
    // on the -z side, towards the camera, needs none.
    static const Face FACES[] = {
        {"Label_Back", {0, 0, -0.505f}, {0, 0, 0}},   {"Label_Front", {0, 0, 0.505f}, {0, 180, 0}},
        {"Label_Left", {-0.505f, 0, 0}, {0, 90, 0}},  {"Label_Right", {0.505f, 0, 0}, {0, -90, 0}},
        {"Label_Top", {0, 0.505f, 0}, {90, 0, 0}},    {"Label_Bottom", {0, -0.505f, 0}, {-90, 0, 0}},
    };
    for (const Face& f : FACES) {
        GameObject& l = GameObject::Create(f.name, &root.transform());
        l.transform().SetLocalPosition(f.offset);
        l.transform().SetLocalRotation(engine::Euler(f.euler));
        auto& text = l.AddComponent<engine::TextMesh>();
        text.text = label;
        text.characterSize = 0.7f;
        // The limit is below the cube's width of 1, so longer numbers such as 4096 keep a margin
        // at the edges.
        text.maxWidth = 0.84f;
        text.color = Color::White();
    }
    return root;
}

}  // namespace

void RenderCheckScene::Build() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 13.0f, -14.5f});
    camera.transform().SetRotation(engine::Euler(42.0f, 0.0f, 0.0f));
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fieldOfView = 60.0f;
    cam.backgroundColor = Color::Hex(BACKGROUND_COLOR);

    engine::GameObject& floor =
        Solid("Floor", engine::MeshKind::Plane, {0, 0, 0}, {1.0f, 1.0f, 2.0f}, engine::Material::Create("Floor", Color::Hex(0x2B4F7C)));
    floor.GetComponent<engine::MeshRenderer>()->receiveShadows = true;
    // The lane is 0.06 thick and centred at -0.02, so its top is at 0.01, just above the floor at
    // 0. At equal heights the two surfaces would flicker through each other.
    Solid("Lane", engine::MeshKind::Box, {0, -0.02f, -7.5f}, {2.2f, 0.06f, 5.0f}, engine::Material::Create("Lane", Color::Hex(0x22406A)));
    auto wall = engine::Material::Create("Wall", Color::Hex(0x5D86B8));
    // The side walls are 0.5 thick and centred 5.25 out, which puts their inner faces at 5. The
    // far wall is 11 wide so that it closes the corners out to their outer faces at 5.5.
    Solid("WallLeft", engine::MeshKind::Box, {-5.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 20.0f}, wall);
    Solid("WallRight", engine::MeshKind::Box, {5.25f, 0.5f, 0.0f}, {0.5f, 1.0f, 20.0f}, wall);
    Solid("WallFar", engine::MeshKind::Box, {0.0f, 0.5f, 10.25f}, {11.0f, 1.0f, 0.5f}, wall);

    // Entry k is the colour of the value 2 << k, and the loop below wraps at 12. The table length
    // and both uses of 12 must change together.
    static const unsigned PALETTE[] = {VALUE_2_COLOR, 0xF2C14E, 0xF78154, 0xE84A5F, 0xB33F62, 0x7D5BA6, 0x4D9DE0,
                                       0x3BB273, 0x15B097, 0xE1BC29, 0xFF6F59, 0x9B5DE5};
    for (int i = 0; i < NUMBERED_CUBES; ++i) {
        // Values run from 2 to 4096 and then start again: i = 11 gives 4096, i = 12 gives 2.
        int value = 2 << (i % 12);
        // Eight cubes to a row and a new row every 2 units: i = 39 lands at x = 4.05, z = 6.5,
        // still inside the walls.
        float x = -4.0f + static_cast<float>(i % 8) * 1.15f;
        float z = -1.5f + static_cast<float>(i / 8) * 2.0f;
        // The yaw looks random but comes from the index, so it is the same in every run. It stays
        // from -25 to 24 degrees; i = 3 gives 111 % 50 - 25 = -14.
        NumberedCube("Cube" + std::to_string(i), {x, 0.5f, z}, static_cast<float>((i * 37) % 50) - 25.0f, std::to_string(value),
                     engine::Material::Create("Value" + std::to_string(value), Color::Hex(PALETTE[i % 12])));
    }

    const struct {
        const char* name;
        engine::MaterialPattern pattern;
        unsigned color;
        float x;
        const char* label;
    } LOOKS[] = {
        {"Wood", engine::MaterialPattern::Wood, 0xB07A45, -3.5f, "5"},   {"Iron", engine::MaterialPattern::Iron, 0x9AA3AD, -2.1f, "10"},
        {"Rock", engine::MaterialPattern::Rock, 0x7D7872, -0.7f, "6"},  {"Bomb", engine::MaterialPattern::Bomb, 0xF2F2F2, 0.7f, ""},
        {"Heart", engine::MaterialPattern::Heart, 0xFFE1E6, 2.1f, ""},   {"Tornado", engine::MaterialPattern::Tornado, 0x7EC8E3, 3.5f, ""},
    };
    for (const auto& look : LOOKS) {
        GameObject& cube = NumberedCube(look.name, {look.x, 0.5f, -3.6f}, 0.0f, look.label,
                                        engine::Material::Create(look.name, Color::Hex(look.color), look.pattern));
        // The rock has taken 9 of its 15 hits: the cracks show too.
        if (look.pattern == engine::MaterialPattern::Rock)
            cube.GetComponentInChildren<engine::MeshRenderer>()->wear = 0.6f;
    }

    // The skins as play shows them: their patterns on the rounded cube, then each skin mesh in the
    // look it wears; and the looks nothing in play wears yet, so they are seen before they are.
    SkinLooks::RegisterAll();
    std::vector<engine::MaterialPtr> meshLooks;
    // Types count from 1 while the list counts from 0, so entry i holds type i + 1; the row of
    // skin meshes below converts back the same way.
    for (int type = 1; type <= SkinLooks::AlternativeMeshes(); ++type) meshLooks.push_back(SkinLooks::AlternativeMaterial(type));
    std::vector<std::pair<std::string, engine::MaterialPtr>> patterned;
    for (const std::string& key : SkinLooks::Keys()) {
        engine::MaterialPtr look = engine::MaterialLibrary::Load(SkinLooks::PREFIX + key);
        // A skin whose pattern is already worn by one of the meshes is left out of this row, as
        // the mesh row shows it. The null tests guard against looks that could not be had.
        const bool onAMesh = std::any_of(meshLooks.begin(), meshLooks.end(),
                                         [&](const engine::MaterialPtr& m) { return m && look && m->pattern == look->pattern; });
        if (look && !onAMesh) patterned.emplace_back("Skin_" + key, look);
    }
    const struct {
        const char* name;
        engine::MaterialPattern pattern;
        unsigned color;
    } SPARE_LOOKS[] = {
        {"Marble", engine::MaterialPattern::Marble, 0xE9E4DA},
        {"Stripes", engine::MaterialPattern::Stripes, 0x4D9DE0},
        {"Dots", engine::MaterialPattern::Dots, 0xF78154},
        {"Checker", engine::MaterialPattern::Checker, 0x3BB273},
    };
    for (const auto& look : SPARE_LOOKS)
        patterned.emplace_back(look.name, engine::Material::Create(look.name, Color::Hex(look.color), look.pattern));
    // A row across the lane in front of the heavy looks, as many as there are, evenly spaced.
    const float across = 7.7f / static_cast<float>(patterned.size() > 1 ? patterned.size() - 1 : 1);
    for (std::size_t i = 0; i < patterned.size(); ++i)
        NumberedCube(patterned[i].first, {-3.85f + across * static_cast<float>(i), 0.5f, -5.0f}, 0.0f, std::to_string(2 << i),
                     patterned[i].second);
    // Labels start at 32 and double with each mesh, so type 1 shows 32 and type 2 shows 64.
    for (std::size_t i = 0; i < meshLooks.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        NumberedCube("SkinMesh" + std::to_string(type), {-3.6f + 1.7f * static_cast<float>(i), 0.5f, -6.6f}, 0.0f,
                     std::to_string(32 << i), meshLooks[i], SkinLooks::MeshName(type));
    }
    Solid("Coins", engine::MeshKind::CoinPile, {3.2f, 0.0f, -8.2f}, Vector3(1.2f),
          engine::Material::Create("Gold", Color::Hex(0xF5C542), engine::MaterialPattern::Gold));

    // The name and the colour come from the class's public constants, so whoever checks a frame
    // can look the cube up and compare its colour without copying either.
    GameObject& waiting = NumberedCube(WAITING_CUBE, {0.0f, 0.5f, -8.0f}, 0.0f, "2", engine::Material::Create("Value2", Color::Hex(VALUE_2_COLOR)));
    GameObject& aim = GameObject::Create("AimLine", &waiting.transform());
    auto& line = aim.AddComponent<engine::LineRenderer>();
    // Measured from the cube's centre at height 0.5, the line runs at 0.05, just over the lane,
    // and starts 0.6 ahead, clear of the front face at 0.5.
    line.positions = {{0, -0.45f, 0.6f}, {0, -0.45f, 12.0f}};
    line.width = 0.12f;
    line.color = Color{1.0f, 1.0f, 1.0f, 0.6f};
    line.dashed = true;
    line.fadeOut = true;

    // PALETTE[2] is the colour for 8, as 2 << 2 is 8; label, material name and colour have to
    // agree.
    GameObject& flying = NumberedCube("Flying", {2.2f, 0.5f, -6.7f}, 10.0f, "8", engine::Material::Create("Value8", Color::Hex(PALETTE[2])));
    auto& trail = flying.AddComponent<engine::TrailRenderer>();
    trail.color = Color{1.0f, 1.0f, 1.0f, 0.7f};
    trail.width = 0.8f;

    const struct {
        engine::ParticleKind kind;
        Vector3 at;
        Color color;
    } BURSTS[] = {
        {engine::ParticleKind::Merge, {-1.7f, 1.2f, 1.0f}, Color::Hex(0xF2C14E)},
        {engine::ParticleKind::Stars, {1.2f, 1.2f, 3.0f}, Color::White()},
        {engine::ParticleKind::Smoke, {3.4f, 0.8f, 5.0f}, Color::White()},
        {engine::ParticleKind::Heart, {-3.4f, 1.0f, 5.0f}, Color::White()},
    };
    for (const auto& b : BURSTS) {
        GameObject& fx = GameObject::Create(std::string("Effect_") + engine::ParticleKindName(b.kind));
        fx.transform().SetPosition(b.at);
        auto& burst = fx.AddComponent<engine::ParticleBurst>();
        burst.kind = b.kind;
        burst.color = b.color;
        // Looping keeps particles in view for as long as the scene runs; a single burst would be
        // gone after its lifetime of 1.2.
        burst.loop = true;
        burst.count = 30;
        burst.lifetime = 1.2f;
        burst.speed = 3.0f;
        burst.size = 0.3f;
    }

    GameObject& score = GameObject::Create("ScoreLabel");
    score.transform().SetPosition({-1.7f, 2.4f, 1.0f});
    // Copying the camera's rotation turns the text square to the view. The label hangs above the
    // merge burst, at the same x and z.
    score.transform().SetRotation(camera.transform().rotation());
    auto& scoreText = score.AddComponent<engine::TextMesh>();
    scoreText.text = "+64";
    scoreText.characterSize = 0.8f;
    scoreText.overlay = true;
    scoreText.color = Color::Hex(0xFFF3B0);
}

}  // namespace vextor
