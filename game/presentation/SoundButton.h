#pragma once
// The on/off button of the master volume ("sounds": 1 is on, anything else off).
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SoundButton : public engine::Behaviour {
public:
    engine::GameObject* soundOnObject = nullptr;
    engine::GameObject* soundOffObject = nullptr;
    engine::Button* soundButton = nullptr;

    // Applies the stored switch: listener volume and which picture shows.
    void ResetSound();
    // Flips the stored switch (1 becomes 0, anything else 1), then ResetSound.
    void SetSoundStatus();

    // When the object is created: binds the button, then ResetSound.
    void Awake() override;
    void Describe(nlohmann::json& out) const override;
};
