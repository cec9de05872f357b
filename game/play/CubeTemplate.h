#pragma once
// The cube templates of the gameplay scene, built procedurally so the scene builder and the tests
// make cubes the same way. Settings are shared with the returned prefab: a change to them (the
// tuning panel's mass) reaches every cube made afterwards.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/play/Cube.h"

struct CubeTemplateSettings {
    std::string name = "RoundedCube";
    Cube::Type type = Cube::Type::NORMAL;  // the kind the template's cube starts with
    int value = 2;                          // the value a newly made cube holds before anyone sets it
    float size = 1.0f;                      // edge length in world units
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool withTrail = true;        // a child with a trail, enabled at the launch
    bool heartParticle = false;   // an inactive "HeartParticle" child, shown at the launch
    int alternativeMeshes = 0;    // extra mesh renderers after element 0, for skins
    float aimLineLength = 20.0f;  // along the lane, from the cube forward
    engine::Color numberColor = engine::Color::White();
    engine::Color woodColor = engine::Color::Hex(0x9C6B3E);
    engine::Color ironColor = engine::Color::Hex(0x8A9099);
    engine::Color rockColor = engine::Color::Hex(0x6E6A66);
    std::string meshName = "RoundedCube";  // the renderer's procedural mesh
};

engine::Prefab MakeCubePrefab(const CubeTemplateSettings& settings);
engine::Prefab MakeCubePrefab(std::shared_ptr<CubeTemplateSettings> settings);
