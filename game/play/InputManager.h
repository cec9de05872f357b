#pragma once
// Turns the player's touches into the touch-down, drag and touch-up events of the cube on which
// each touch began. Several fingers may hold several cubes at once. A touch that begins on the
// interface (a dialog, its card, a button, the banner) belongs to it and never reaches a cube.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/play/TouchLocation.h"

namespace engine {
class Camera;
}

class InputManager : public engine::Behaviour {
public:
    engine::Camera* mainCamera = nullptr;  // touches are cast into the scene through it
    std::vector<TouchLocation> toucheLocations;

    // Each frame, every touch of the frame in the platform's order.
    void Update() override;
    void Describe(nlohmann::json& out) const override;
};
