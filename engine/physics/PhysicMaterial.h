#pragma once
// Surface of a collider. Two touching surfaces use the average of their values, as the common
// engines do by default.
namespace engine {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0: no bounce, 1: no energy lost
};

}  // namespace engine
