#pragma once
// Queries and settings of the current runtime's physics world.
#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction { Ignore, Collide };

class Physics {
public:
    // The nearest collider along the ray within maxDistance; false (and `hit` untouched) when
    // nothing is hit. Colliders out of the world (inactive, disabled) are never hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace engine
