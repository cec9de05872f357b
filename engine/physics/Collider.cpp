/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destruction removes
 * it, and state_->world tells whether it is in. Queries read that state or the current transform,
 * so bounds() follows a moved object before the next step.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>(*this)) {}

Collider::~Collider() {
    // Null once OnDisable has run, since RemoveCollider clears it; otherwise the world would keep
    // a pointer to a dead collider.
    if (state_->world) state_->world->RemoveCollider(*this);
}

const std::string& Collider::tag() const { return gameObject().tag; }

bool Collider::CompareTag(std::string_view t) const { return gameObject().tag == t; }

Rigidbody* Collider::attachedRigidbody() const {
    detail::WorldState* world = state_->world;
    if (!world) return nullptr;
    // Just enabled: the world settles membership at its next sync, but the answer is known now.
    if (world->membershipDirty) return world->NearestBody(*this);
    return state_->attached;
}

Bounds Collider::bounds() const {
    Shape shape = ScaledShape();
    const Transform& t = transform();
    Quaternion q = t.rotation();
    Bounds b;
    b.center = t.position() + q * shape.center;
    if (shape.kind == Shape::Kind::Sphere) {
        b.extents = Vector3{std::fabs(shape.radius)};
        return b;
    }
    // Columns of r are the box's axes in world space: a cube of half extent 1 turned 45° about Y
    // spans 0.707 + 0.707 = 1.414 along X.
    glm::mat3 r = glm::mat3_cast(q);
    Vector3 h = glm::abs(shape.halfExtents);
    // Each world axis spans the rotated box's half extents projected onto it.
    for (int axis = 0; axis < 3; ++axis)
        b.extents[axis] = std::fabs(r[0][axis]) * h.x + std::fabs(r[1][axis]) * h.y + std::fabs(r[2][axis]) * h.z;
    return b;
}

void Collider::OnEnable() { Runtime::Current().Get<PhysicsWorld>().state_->AddCollider(*this); }

void Collider::OnDisable() {
    if (state_->world) state_->world->RemoveCollider(*this);
}

}  // namespace engine
