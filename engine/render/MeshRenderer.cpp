/*
 * Names mesh kinds, gives a renderer its private material on demand, and reports its look. The
 * private copy is made lazily, so renderers that never call material() go on sharing.
 */
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

const char* MeshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::RoundedCube: return "RoundedCube";
        case MeshKind::Box: return "Box";
        case MeshKind::Plane: return "Plane";
        case MeshKind::Quad: return "Quad";
        case MeshKind::Sphere: return "Sphere";
        case MeshKind::Cylinder: return "Cylinder";
        case MeshKind::Coin: return "Coin";
        case MeshKind::CoinPile: return "CoinPile";
        case MeshKind::Custom: return "Custom";
    }
    return "Custom";
}

Material& MeshRenderer::material() {
    // The copy counts as ours only while sharedMaterial still points to it. Assigning B after a
    // first call on A makes the next call clone B, and the old instance may be freed, so don't
    // keep the returned reference across a replacement.
    if (!instance_ || sharedMaterial != instance_) {
        instance_ = sharedMaterial ? sharedMaterial->Clone() : Material::Create("Default (Instance)", Color::White());
        sharedMaterial = instance_;
    }
    return *instance_;
}

void MeshRenderer::Describe(nlohmann::json& out) const {
    // A Custom mesh without a name falls back to "Custom".
    out["mesh"] = mesh == MeshKind::Custom && !meshName.empty() ? meshName : MeshKindName(mesh);
    if (sharedMaterial) {
        const Material& m = *sharedMaterial;
        out["material"] = m.name;
        out["color"] = {m.color.r, m.color.g, m.color.b, m.color.a};
        if (m.pattern != MaterialPattern::None) out["pattern"] = MaterialPatternName(m.pattern);
        if (!m.texture.empty()) out["texture"] = m.texture;
    } else {
        out["material"] = nullptr;
        out["color"] = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    out["wear"] = wear;
}

}  // namespace engine
