#pragma once
// The trigger volume across the lane: a cube that enters it for the second time ends the game.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

class Cube;
class GameplayManager;

class GameoverLine : public engine::Behaviour {
public:
    // Set by the scene, and again by the driver whenever the field is replaced.
    engine::Ref<GameplayManager> GameplayManagerRef;

    void OnTriggerEnter(engine::Collider& other) override;
    // Every activation, the return after a tornado's flight included: notes the cubes already
    // inside, whose entries the physics reports again although they never moved.
    void OnEnable() override;
    // Each physics step: the notes of the last activation expire after a few steps.
    void FixedUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    // Steps of the physics in which the entries of an activation may still come in.
    static constexpr int REPORT_STEPS = 3;
    std::vector<engine::Ref<Cube>> insideAtActivation_;
    int stepsToForget_ = 0;
};
