#pragma once
// The base of the shapes a body is made of. A collider on an object with a Rigidbody (the same
// object or an ancestor, found when the collider is enabled) is part of that body; a collider with
// no body is static and follows its transform when code or a moving parent moves it. A trigger
// takes no physical part: it reports bodies entering it (OnTriggerEnter) and lets them through.
//
// Enabled on an active object, the collider is in the physics world; disabled, deactivated or
// destroyed, it is out of it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderState;
struct WorldState;
}

class Collider : public Component {
public:
    ~Collider() override;

    // Read when the collider is added to the world and before each step; changing either while
    // in the world takes effect at the next step.
    bool isTrigger = false;
    PhysicMaterial material;

    // The collider's object's tag.
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    // The body this collider is part of (for a trigger: the body it moves with), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as its transform now places it.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // The primitive in world units: `center` is the offset from the transform's origin along the
    // transform's rotated axes, already scaled; sizes are scaled by the lossy scale.
    struct Shape {
        enum class Kind { Box, Sphere };
        Kind kind = Kind::Box;
        Vector3 center{0.0f};
        Vector3 halfExtents{0.5f};
        float radius = 0.5f;
        bool operator==(const Shape&) const = default;
    };
    virtual Shape ScaledShape() const = 0;

protected:
    Collider();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct detail::WorldState;
    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
