#pragma once
// The cube templates of the gameplay scene, built procedurally so that the scene builder and the
// tests make cubes the same way. The settings are shared with the returned prefab: a change to
// them (the tuning panel's mass, say) reaches every cube made afterwards.
//
// A cube made from it (see Cube.h for what each part is for):
//   <root>            tag "cube"; Rigidbody, BoxCollider, AudioSource, Cube
//     Mesh_0          MeshRenderer, the rounded cube            -> meshRenderer[0]
//     Mesh_1 …        MeshRenderer, inactive skin meshes        -> meshRenderer[1 …]
//     Label_Back, Label_Front, Label_Left, Label_Right, Label_Top, Label_Bottom
//                     TextMesh facing out of each face          -> valueText
//     AimLine         LineRenderer along the lane               -> aimLine
//     Trail           TrailRenderer, disabled until the launch  (withTrail)
//     HeartParticle   ParticleBurst, inactive until the launch  (heartParticle)
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "game/play/Cube.h"

struct CubeTemplateSettings {
    std::string name = "RoundedCube";
    // The value a newly made cube holds before anyone sets it. 0 on purpose: heavy and power-up
    // cubes keep it, which is how the field snapshot tells a heavy cube from a numbered one, and
    // no numbered cube (2 and up) ever merges with them.
    int value = 0;
    float size = 1.0f;  // edge length in world units
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool showLabels = true;  // numbered and heavy cubes; power-ups wear a pattern instead
    engine::MaterialPattern pattern = engine::MaterialPattern::None;  // of mesh 0 at build
    engine::Color baseColor = engine::Color::White();
    bool withTrail = true;
    bool heartParticle = false;
    int alternativeMeshes = 0;  // skin meshes after element 0
    float laneHalfWidth = 0.0f;  // the cube's drag range either side of the lane's middle (Cube::laneHalfWidth)
    float aimLineLength = 12.0f;
    engine::Color aimLineColor = engine::Color{1.0f, 1.0f, 1.0f, 0.6f};
    engine::Color numberColor = engine::Color::White();
    engine::Color woodColor = engine::Color::Hex(0xB07A45);
    engine::Color ironColor = engine::Color::Hex(0x9AA3AD);
    engine::Color rockColor = engine::Color::Hex(0x7D7872);
    engine::AudioClipPtr fallClip;  // the audio source's own clip: the whistle of a dropped heavy cube

    static CubeTemplateSettings Numbered();
    static CubeTemplateSettings Bomb();
    static CubeTemplateSettings Heart();
    static CubeTemplateSettings Tornado();
};

// What a cube looks like, without its body: Mesh_0 … Mesh_<alternativeMeshes> (mesh 0 wearing
// `number`, mesh i inactive and wearing skinMeshes[i - 1], or a fresh alternative-mesh material
// when that is not given) and, with showLabels, the six face labels, made as children of `root`.
// The skin gallery's previews are built by it too, so a preview is the cube in play.
struct CubeLook {
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::TextMesh*> labels;
};
CubeLook BuildCubeLook(engine::GameObject& root, const CubeTemplateSettings& settings, const engine::MaterialPtr& number,
                       const std::vector<engine::MaterialPtr>& skinMeshes = {});

engine::Prefab MakeCubePrefab(const CubeTemplateSettings& settings);
engine::Prefab MakeCubePrefab(std::shared_ptr<CubeTemplateSettings> settings);
