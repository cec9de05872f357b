#pragma once
// A sphere of `radius` around `center`, in the object's local units; the radius scales with the
// largest component of the lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    Shape ScaledShape() const override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
