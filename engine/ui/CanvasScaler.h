#pragma once
// How a canvas's reference pixels map to the screen. With ScaleWithScreenSize the scale blends the
// width ratio and the height ratio logarithmically (0: match width, 1: match height, 0.5 halfway),
// as the common engines do, so a 720x1280 layout fills a 1080x1920 screen at 1.5. Expand instead
// takes the smaller ratio, so the whole reference layout stays on a screen of any shape (the
// extra room goes to the middle or the sides); Shrink takes the larger.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight only; clamped to 0..1
    float scaleFactor = 1.0f;         // ConstantPixelSize only

    // Screen pixels per reference pixel for the current screen size.
    float ScaleFactor() const;
    // The same for a given screen; degenerate sizes give 1.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
