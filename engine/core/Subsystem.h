#pragma once
// A per-runtime service with frame hooks (physics world, tweens). Made on first use with
// Runtime::Get<T>(); its hooks run in the order the subsystems were made.
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Once per frame, when the frame has taken its touches and before any Update sees them.
    virtual void TouchesTaken(std::vector<Touch>& /*touches*/) {}
    // Once per fixed step, after every FixedUpdate.
    virtual void FixedStep(double /*dt*/) {}
    // Once per frame, after LateUpdate, with the scaled frame time.
    virtual void LateFrame(double /*dt*/) {}
    // After a scene's objects have been destroyed and before the next one is built.
    virtual void SceneUnloaded() {}
};

}  // namespace engine
