#pragma once
// The nearest collider a ray met.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // unit surface normal at the point, facing the ray's origin
    float distance = 0.0f;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
    Transform* transform = nullptr;  // the body's transform, or the collider's when it has none
};

}  // namespace engine
