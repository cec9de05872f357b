#pragma once
// The background colour of the gameplay camera and the colour of each cube value.
//
// When the scene starts the background takes the colour of the local time of day; if
// `changeBackground` is set it then walks DAY, AFTERNOON, MORNING, NIGHT, DAY ... whatever the
// clock says: a pause of `timeToChangeBackground`, then a blend of `timeToChangeColor` to the next
// phase's colour.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/presentation/ColorDay.h"
#include "game/presentation/ColorVariation.h"

namespace engine {
class Camera;
}

class ColorFactory : public engine::Behaviour {
public:
    // The colour factory of the current scene; set when the object is created.
    static ColorFactory* instance;

    // The value-to-colour table, in lookup order.
    std::vector<ColorVariation> colorVariations;
    // The phase whose colour is shown or being blended to.
    ColorDay colorDay = ColorDay::DAY;

    // [SECTION] scene configuration (the Part keeps these private; the scene builder sets them)
    float timeToChangeColor = 5.0f;        // length of one blend
    float timeToChangeBackground = 30.0f;  // pause between two blends
    engine::Color dayColor = engine::Color::Hex(0x5B8BD9);
    engine::Color afternoonColor = engine::Color::Hex(0xE0875A);
    engine::Color morningColor = engine::Color::Hex(0x7FC4C9);
    engine::Color nightColor = engine::Color::Hex(0x2B2F5C);
    engine::Camera* mainCamera = nullptr;
    bool changeBackground = true;

    // The colour of the first table entry for `_value`; white when there is none.
    engine::Color GetColorByValue(int _value) const;
    // One step of the cycle: advances the running blend or the pause by this frame's time.
    void ChangeBackgroundColor();
    // Picks the start colour from the local time of day and shows it.
    void SetDate();

    // When the object is created: becomes the instance.
    void Awake() override;
    // When the scene starts: SetDate, then one cycle step.
    void Start() override;
    // Each frame, while `changeBackground` is set: one cycle step.
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    // Read-only views of the cycle, for tests and the driver.
    const engine::Color& ActualColorBackground() const { return actualColorBackground; }
    bool IsBlending() const { return changeColor; }

private:
    const engine::Color& PhaseColor(ColorDay phase) const;
    void ShowBackground(const engine::Color& color);

    float timingToChangeColor = 0.0f;
    bool changeColor = false;
    // Times of day in seconds since midnight, set when the object is created.
    int day = 12 * 3600;
    int afternoon = 18 * 3600;
    int morning = 6 * 3600;
    int night = 20 * 3600;
    int midnight = 24 * 3600;
    engine::Color tempColorBackground = engine::Color::White();
    engine::Color actualColorBackground = engine::Color::White();
    float timingToChangeBackground = 0.0f;
};
