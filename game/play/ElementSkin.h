#pragma once
// The look a skin gives to the cubes of one value: a material for the base mesh, or another mesh.
#include <cstdint>
#include <memory>

namespace engine {
class Material;
}

class ElementSkin {
public:
    ElementSkin() = default;
    ElementSkin(std::shared_ptr<engine::Material> material, std::int32_t type) : material(std::move(material)), type(type) {}

    std::shared_ptr<engine::Material> material;  // may be empty when the skin's material resource is missing
    std::int32_t type = 0;  // 0: mesh 0 wears `material`; otherwise the index of the alternative mesh to show
};
