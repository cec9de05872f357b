/*
 * Scales a sphere's local radius and centre into the world-unit primitive, and writes its fields
 * as JSON.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

namespace engine {

Collider::Shape SphereCollider::ScaledShape() const {
    Vector3 scale = glm::abs(transform().lossyScale());
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    // Keeps the sign, so a mirrored object mirrors the offset too.
    shape.center = center * transform().lossyScale();
    // Radius 0.5 at scale (1, -4, 2) gives 0.5 * 4 = 2.
    shape.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

void SphereCollider::Describe(nlohmann::json& out) const {
    out["radius"] = radius;
    out["center"] = {center.x, center.y, center.z};
    out["isTrigger"] = isTrigger;
}

}  // namespace engine
