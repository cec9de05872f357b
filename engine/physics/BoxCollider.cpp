/*
 * Scales a box's local size and centre into the world-unit primitive physics builds from, and
 * writes its fields as JSON.
 */
#include "engine/physics/BoxCollider.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

namespace engine {

Collider::Shape BoxCollider::ScaledShape() const {
    Vector3 scale = transform().lossyScale();
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.center = center * scale;
    // A mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
    shape.halfExtents = glm::abs(size * scale) * 0.5f;
    return shape;
}

void BoxCollider::Describe(nlohmann::json& out) const {
    out["size"] = {size.x, size.y, size.z};
    out["center"] = {center.x, center.y, center.z};
    out["isTrigger"] = isTrigger;
}

}  // namespace engine
