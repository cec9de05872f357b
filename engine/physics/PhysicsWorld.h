#pragma once
// The runtime's physics world (Runtime::Current().Get<PhysicsWorld>()), on Bullet.
//
// Each fixed step:
//   1. carries to physics what code changed: moved transforms (teleports, velocity kept), body
//      fields, collider sizes and scales;
//   2. steps the simulation by exactly the fixed step;
//   3. writes the poses of moving bodies back to their transforms;
//   4. finds the contact pairs that began in this step and delivers OnCollisionEnter to both
//      parties and OnTriggerEnter to the trigger and to the entering object.
// A pair is in contact while Bullet holds a contact point between them closer than CONTACT_MARGIN,
// or one the solver pushed on in the step (a swept fast body is stopped just short of touching);
// it reports again only after it has been apart for a step. A collider that leaves the world
// (deactivated, disabled, destroyed) loses its pairs, so it reports afresh when it comes back.
// Only pairs with a body in them report: static colliders and triggers never meet each other, nor
// do two triggers. Sweeps stop at solid colliders only, so a trigger thinner than one step of a
// fast body's travel can be skipped.
#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct WorldState;
}

class PhysicsWorld : public Subsystem {
public:
    static constexpr float CONTACT_MARGIN = 0.01f;
    // Bodies slower than these for SLEEP_DELAY seconds go to sleep until something touches them.
    // The delay is the common engines' (twenty steps), not Bullet's two seconds: a pile that has
    // come to rest stops costing a solve well before the next cube lands on it.
    static constexpr float SLEEP_LINEAR_SPEED = 0.1f;
    static constexpr float SLEEP_ANGULAR_SPEED = 0.1f;
    static constexpr float SLEEP_DELAY = 0.4f;
    // Passes of the contact solver per step: the common engines' default. Bullet's own ten cost
    // a third more of every step of an awake pile and make no difference a player can see.
    static constexpr int SOLVER_ITERATIONS = 6;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(double dt) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) const;

    // Bodies and colliders now in the world.
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    // Pairs in contact after the last step (collisions and trigger overlaps).
    std::size_t contactPairCount() const;

private:
    friend class Rigidbody;
    friend class Collider;
    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
