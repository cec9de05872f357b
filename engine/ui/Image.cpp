/*
 * Keeps an image's fill within 0..1 both on setting and on reading, since the public field can
 * also be written directly.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// NaN and both infinities give 0, so positive infinity reads as empty, not full.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

float Image::ClampedFill() const { return Clamp01(fillAmount); }

void Image::SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

void Image::Describe(nlohmann::json& out) const {
    out["sprite"] = sprite;
    out["fillAmount"] = ClampedFill();
    out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine
