#pragma once
// A box, `size` across and centred on `center`, both in the object's local units (scaled by the
// transform's lossy scale).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    Shape ScaledShape() const override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
