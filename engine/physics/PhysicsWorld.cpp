/*
 * Forwards the subsystem's calls to detail::WorldState, which owns the Bullet objects and does the
 * work; this keeps Bullet out of the public header.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/PhysicsState.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>()) {}

// Defined here, where WorldState is a complete type, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// A zero, negative or NaN dt makes Step return without doing anything.
void PhysicsWorld::FixedStep(double dt) { state_->Step(static_cast<float>(dt)); }

Vector3 PhysicsWorld::gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& g) { state_->SetGravity(g); }

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) const {
    return state_->Raycast(ray, hit, maxDistance, triggers == QueryTriggerInteraction::Collide);
}

std::size_t PhysicsWorld::bodyCount() const { return state_->bodies.size(); }

std::size_t PhysicsWorld::colliderCount() const { return state_->colliders.size(); }

std::size_t PhysicsWorld::contactPairCount() const { return state_->pairCount; }

}  // namespace engine
