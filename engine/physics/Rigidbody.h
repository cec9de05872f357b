#pragma once
// A body moved by the physics world. Its shape is made of the colliders on its object (and on
// descendants that have no body of their own). The fields are read before each physics step, so
// changing them takes effect at the next one.
//
// Enabled on an active object, the body is in the world; deactivated it leaves the world and keeps
// its velocity, which applies again when it comes back (whoever reuses a body zeroes it).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;
namespace detail {
struct BodyState;
struct WorldState;
}

enum class ForceMode {
    Force,           // mass × length / s², over the next fixed step
    Acceleration,    // length / s², over the next fixed step, whatever the mass
    Impulse,         // mass × length / s, at once
    VelocityChange,  // length / s, at once, whatever the mass
};

// Bits of Rigidbody::constraints (the common engines' values), e.g.
// RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezePositionY.
struct RigidbodyConstraints {
    enum : unsigned {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear: per second, the velocity is divided by (1 + drag × dt)
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    // Moved only by code (transform or MovePosition); pushes dynamic bodies, is never pushed.
    bool isKinematic = false;
    // Sweeps fast motion so that a body never passes through another within one step.
    bool collisionDetectionContinuous = false;
    unsigned constraints = RigidbodyConstraints::None;

    // World units per second. Setting either wakes the body; it works while the object is
    // inactive too (the value applies when it comes back).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about a world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Ignored while the body is out of the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The body's pose as physics sees it (equals the transform's between steps).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body there during the next step. A kinematic body sweeps there and pushes what is
    // in the way; a dynamic one is placed there with its velocity kept.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend struct detail::WorldState;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
