#pragma once
// Draws one generated mesh with a material at its object's transform (unit size; the transform
// scales it). Headless it is only data the desktop renderer reads.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

enum class MeshKind {
    RoundedCube,  // the cube body: a unit cube with rounded edges (see `roundness`)
    Box,          // sharp-edged unit cube
    Plane,        // 10×10 units in x–z, facing up, like the common engines' plane
    Quad,         // 1×1 in x–y, facing -z (towards a camera looking down +z)
    Sphere,       // diameter 1
    Cylinder,     // diameter 1, height 2 along y
    Coin,         // a thin disc, diameter 1, lying in x–z
    CoinPile,     // a few stacked discs
    Custom,       // a mesh the shell generates by `meshName`
};

const char* MeshKindName(MeshKind kind);

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::RoundedCube;
    std::string meshName;       // for Custom
    float roundness = 0.12f;    // RoundedCube: edge radius as a fraction of the side
    MaterialPtr sharedMaterial;  // may be null: drawn plain white
    bool castShadows = true;
    // The top of this renderer's box is where casters' soft contact patches fall (the ground).
    bool receiveShadows = false;
    // How worn the surface looks, 0 new … 1 about to give: the renderer cracks it that far.
    float wear = 0.0f;

    // This renderer's own material: the first call (or the first after `sharedMaterial` was
    // replaced) copies the shared one into `sharedMaterial`, so a colour set through it stays here.
    Material& material();

    void Describe(nlohmann::json& out) const override;

private:
    MaterialPtr instance_;
};

}  // namespace engine
