#pragma once
// The trigger volume across the lane: a cube that enters it for the second time ends the game.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

class GameplayManager;

class GameoverLine : public engine::Behaviour {
public:
    // Set by the scene, and again by the driver whenever the field is replaced.
    engine::Ref<GameplayManager> GameplayManagerRef;

    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;
};
