/*
 * Sets the background from the time of day, then cycles it through the phases of ColorDay, and
 * also looks up cube colours by value. Start takes the first phase and colour from SetDate; after
 * that Update drives ChangeBackgroundColor, which alternates between holding a colour and blending
 * to the next. Only SetDate reads the clock, so later changes follow elapsed time and not the
 * hour.
 */
#include "game/presentation/ColorFactory.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

ColorFactory* ColorFactory::instance = nullptr;

namespace {

const char* PhaseName(ColorDay phase) {
    switch (phase) {
        case ColorDay::DAY: return "DAY";
        case ColorDay::AFTERNOON: return "AFTERNOON";
        case ColorDay::MORNING: return "MORNING";
        case ColorDay::NIGHT: return "NIGHT";
    }
    return "DAY";
}

nlohmann::json ColorJson(const engine::Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

void ColorFactory::Awake() {
    instance = this;
    // Phase bounds are seconds since midnight, the same unit SetDate computes: 12 * 3600 is 43200
    // for 12:00.
    day = 12 * 3600;
    afternoon = 18 * 3600;
    morning = 6 * 3600;
    night = 20 * 3600;
    midnight = 24 * 3600;
}

void ColorFactory::Start() {
    SetDate();
    // Runs once whatever changeBackground says; Update repeats it only while that flag is set.
    ChangeBackgroundColor();
}

void ColorFactory::Update() {
    if (changeBackground) ChangeBackgroundColor();
}

void ColorFactory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The first matching entry wins if a value is listed twice, and a value without an entry gets
// white.
engine::Color ColorFactory::GetColorByValue(int _value) const {
    for (const ColorVariation& entry : colorVariations)
        if (entry.cubeValue == _value) return entry.color;
    return engine::Color::White();
}

void ColorFactory::SetDate() {
    const engine::DateTime now = engine::Clock::Now();
    // For example, 13:30:00 gives 46800 + 1800 = 48600, which lies between day (43200) and
    // afternoon (64800), so the phase is DAY.
    const int t = now.hour * 3600 + now.minute * 60 + now.second;
    // A phase begins at its hour: with both bounds exclusive the exact hours 6:00, 12:00, 18:00,
    // 20:00 and 0:00 would match no phase and show white until the first blend.
    if (t >= morning && t < day) {
        actualColorBackground = morningColor;
        colorDay = ColorDay::MORNING;
    } else if (t >= day && t < afternoon) {
        actualColorBackground = dayColor;
        colorDay = ColorDay::DAY;
    } else if (t >= afternoon && t < night) {
        actualColorBackground = afternoonColor;
        colorDay = ColorDay::AFTERNOON;
    } else if ((t >= night && t < midnight) || (t >= 0 && t < morning)) {
        actualColorBackground = nightColor;
        colorDay = ColorDay::NIGHT;
    }
    ShowBackground(actualColorBackground);
}

// Advances either the hold timer or the blend timer by one frame. actualColorBackground is where a
// blend starts and changes only when the blend is complete, so the interpolation runs from a fixed
// colour.
void ColorFactory::ChangeBackgroundColor() {
    tempColorBackground = PhaseColor(colorDay);
    const float dt = engine::Time::deltaTime();
    if (changeColor) {
        timingToChangeColor += dt;
        // One second into a four-second blend gives 0.25. A duration of zero or less counts as
        // finished, which avoids dividing by zero.
        const float fraction = timeToChangeColor > 0.0f ? timingToChangeColor / timeToChangeColor : 1.0f;
        ShowBackground(engine::Color::Lerp(actualColorBackground, tempColorBackground, std::clamp(fraction, 0.0f, 1.0f)));
        if (timingToChangeColor > timeToChangeColor) {
            ShowBackground(tempColorBackground);
            actualColorBackground = tempColorBackground;
            timingToChangeColor = 0.0f;
            changeColor = false;
        }
    } else {
        timingToChangeBackground += dt;
        if (timingToChangeBackground > timeToChangeBackground) {
            timingToChangeBackground = 0.0f;
            changeColor = true;
            // After NIGHT, (3 + 1) % 4 is 0, which is DAY again. The blend itself begins on the
            // next call, when the new phase's colour has become the target.
            colorDay = static_cast<ColorDay>((static_cast<int>(colorDay) + 1) % COLOR_DAY_COUNT);
        }
    }
}

const engine::Color& ColorFactory::PhaseColor(ColorDay phase) const {
    switch (phase) {
        case ColorDay::DAY: return dayColor;
        case ColorDay::AFTERNOON: return afternoonColor;
        case ColorDay::MORNING: return morningColor;
        case ColorDay::NIGHT: return nightColor;
    }
    return dayColor;
}

void ColorFactory::ShowBackground(const engine::Color& color) {
    if (mainCamera) mainCamera->backgroundColor = color;
}

void ColorFactory::Describe(nlohmann::json& out) const {
    out["colorDay"] = PhaseName(colorDay);
    out["changeBackground"] = changeBackground;
    out["changeColor"] = changeColor;
    out["actualColorBackground"] = ColorJson(actualColorBackground);
    out["colorVariations"] = colorVariations.size();
}
