/*
 * Stands between game code and a body's btRigidBody. Velocities go straight to Bullet, while
 * forces and moves wait in BodyState until WorldState::SyncBody applies them. Two fields guard
 * this: state_->world is set as soon as the body is enabled, state_->inWorld once a sync has
 * inserted it into Bullet. Velocities are accepted either way, because the btRigidBody is kept
 * when the body leaves the world.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A non-finite value would poison the whole simulation island: refuse it at the door.
bool Usable(const Vector3& v, const GameObject& object, const char* what) {
    if (Finite(v)) return true;
    Log::Warn(std::string("physics: ignored a non-finite ") + what + " on '" + object.name + "'");
    return false;
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
    // Null if OnDisable already removed the body; one still listed must leave before its state is
    // freed.
    if (state_->world) state_->world->RemoveBody(*this);
}

Vector3 Rigidbody::velocity() const { return FromBt(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Usable(v, gameObject(), "velocity")) return;
    state_->body->setLinearVelocity(ToBt(v));
    // Out of the world the value stays in the btRigidBody, and InsertBody activates the body when
    // it returns.
    if (state_->inWorld) state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(state_->body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Usable(w, gameObject(), "angular velocity")) return;
    state_->body->setAngularVelocity(ToBt(w));
    if (state_->inWorld) state_->body->activate(true);
}

// Collected and applied before the next step, when the body's mass and shape are settled (a body
// made this frame has neither yet).
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Nothing may pile up while the body is out: the pending sums are consumed by a sync, which
    // covers bodies in the world.
    if (!state_->world || isKinematic || !Usable(force, gameObject(), "force")) return;
    detail::BodyState& bs = *state_;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: bs.pendingForce += f; break;
        // Multiplied by mass so that Bullet's division cancels it: mass 2 and acceleration 3 store
        // force 6. A mass of zero or less uses 0.0001, as UpdateMassProperties does.
        case ForceMode::Acceleration: bs.pendingForce += f * (mass > 0.0f ? mass : 0.0001f); break;
        case ForceMode::Impulse: bs.pendingImpulse += f; break;
        case ForceMode::VelocityChange: bs.pendingVelocityChange += f; break;
    }
    bs.body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_->world || isKinematic || !Usable(torque, gameObject(), "torque")) return;
    detail::BodyState& bs = *state_;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: bs.pendingTorque += t; break;
        // Over the next step whatever the inertia: a change of step × acceleration.
        case ForceMode::Acceleration: bs.pendingAngularVelocityChange += t * bs.world->lastStep; break;
        case ForceMode::Impulse: bs.pendingTorqueImpulse += t; break;
        case ForceMode::VelocityChange: bs.pendingAngularVelocityChange += t; break;
    }
    bs.body->activate(true);
}

Vector3 Rigidbody::position() const {
    // Between enabling and insertion the Bullet pose may be stale, so the transform answers.
    if (!state_->inWorld) return transform().position();
    const btTransform& pose = state_->body->getWorldTransform();
    // Bullet's origin sits comOffset away from the object's: with an offset of (0, 1, 0) and no
    // rotation, a Bullet origin at y = 5 means the object is at y = 4.
    return FromBt(pose.getOrigin()) - FromBt(pose.getRotation()) * state_->comOffset;
}

Quaternion Rigidbody::rotation() const {
    if (!state_->inWorld) return transform().rotation();
    return FromBt(state_->body->getWorldTransform().getRotation());
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Usable(p, gameObject(), "position")) return;
    if (!state_->world) {
        transform().SetPosition(p);
        return;
    }
    // A later call before the sync replaces this target; a ray cast syncs too, so it can apply the
    // move ahead of the step.
    state_->hasMovePosition = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    // Below 1e-6 the length is too small to normalise into a meaningful rotation.
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) || glm::length(q) < 1e-6f) {
        Log::Warn("physics: ignored an unusable rotation on '" + gameObject().name + "'");
        return;
    }
    if (!state_->world) {
        transform().SetRotation(glm::normalize(q));
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = glm::normalize(q);
}

void Rigidbody::Sleep() {
    // Kinematic bodies are held awake by DISABLE_DEACTIVATION, which InsertBody sets.
    if (!state_->world || isKinematic) return;
    btRigidBody& body = *state_->body;
    // As Bullet does when it puts a body to sleep itself.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_->inWorld) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return state_->inWorld && !isKinematic && !state_->body->isActive(); }

void Rigidbody::OnEnable() { Runtime::Current().Get<PhysicsWorld>().state_->AddBody(*this); }

void Rigidbody::OnDisable() {
    if (state_->world) state_->world->RemoveBody(*this);
}

void Rigidbody::Describe(nlohmann::json& out) const {
    Vector3 v = velocity();
    Vector3 w = angularVelocity();
    out["velocity"] = {v.x, v.y, v.z};
    out["angularVelocity"] = {w.x, w.y, w.z};
    out["mass"] = mass;
}

}  // namespace engine
