/*
 * Turns a screen size into the number of screen pixels per reference pixel. The call for the
 * current screen and Describe both end in ScaleFactorFor, which reads only its arguments and the
 * public fields, so a layout can be worked out for any window shape. Nothing is cached, so a
 * changed field counts from the next call.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"

namespace engine {

float CanvasScaler::ScaleFactor() const { return ScaleFactorFor(Screen::width(), Screen::height()); }

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return std::isfinite(scaleFactor) && scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // A zero or broken size would divide by zero or give a NaN layout; 1 keeps the UI drawable.
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // Written as a negated comparison so that a NaN reference size also returns 1.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
    const float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    // Blending the logarithms gives a weighted geometric mean: ratios 2 and 0.5 at match 0.5 have
    // logs 1 and -1, which blend to 0 and so to scale 1, where a plain average would give 1.25.
    const float logWidth = std::log2(byWidth), logHeight = std::log2(byHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Describe(nlohmann::json& out) const {
    out["uiScaleMode"] = uiScaleMode == ScaleMode::ConstantPixelSize ? "ConstantPixelSize" : "ScaleWithScreenSize";
    out["referenceResolution"] = {referenceResolution.x, referenceResolution.y};
    out["screenMatchMode"] = screenMatchMode == ScreenMatchMode::Expand   ? "Expand"
                             : screenMatchMode == ScreenMatchMode::Shrink ? "Shrink"
                                                                          : "MatchWidthOrHeight";
    out["matchWidthOrHeight"] = matchWidthOrHeight;
    // The computed scale for the current screen, not the field of the same name.
    out["scaleFactor"] = ScaleFactor();
}

}  // namespace engine
