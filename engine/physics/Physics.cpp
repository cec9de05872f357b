/*
 * Static front for the current runtime's physics world: the calls look the world up anew and
 * forward to it, so no state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
    return Runtime::Current().Get<PhysicsWorld>().Raycast(ray, hit, maxDistance, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      QueryTriggerInteraction triggers) {
    Ray ray;
    ray.origin = origin;
    // Need not be unit length: the world normalises it, so distances stay in world units.
    ray.direction = direction;
    return Raycast(ray, hit, maxDistance, triggers);
}

Vector3 Physics::gravity() { return Runtime::Current().Get<PhysicsWorld>().gravity(); }

void Physics::SetGravity(const Vector3& g) { Runtime::Current().Get<PhysicsWorld>().SetGravity(g); }

}  // namespace engine
