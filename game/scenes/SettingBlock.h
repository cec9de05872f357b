#pragma once
// One tunable quantity of the physics tuning panel: a value label between a decrease (left) and an
// increase (right) button.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SettingBlock : public engine::Behaviour {
public:
    float value = 0.0f;  // the shown value
    engine::Text* valueTex = nullptr;
    engine::Button* btnLeft = nullptr;
    engine::Button* btnRight = nullptr;

    // Adds the actions to the buttons' clicks and shows `value`. The actions change the game, not
    // the label: it keeps the starting value (deliberate; the panel shows where tuning began).
    void SetMethod(std::function<void()> actionLeft, std::function<void()> actionRight, float value);
    // Step the shown value; nothing in the game calls these, a scene may bind them to the buttons.
    void Up(float up);
    void Down(float down);

    // A float as the label shows it: the shortest text that reads back as the same float ("45",
    // "0.25", "1.2499999").
    static std::string FloatText(float value);

    void Describe(nlohmann::json& out) const override;

private:
    void ShowValue();
};
