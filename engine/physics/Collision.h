#pragma once
// What OnCollisionEnter receives: the other party of a contact that began in the last physics step.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    // Velocity of this body minus the other's, as they were just before the step in which they met:
    // the speed of approach, not what is left of it after the bounce.
    Vector3 relativeVelocity{0.0f};
    Vector3 point{0.0f};   // a contact point in world space
    Vector3 normal{0.0f};  // unit, pointing from the other collider towards this one
};

}  // namespace engine
