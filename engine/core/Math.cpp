/*
 * Builds rotations from degrees and blends colours.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

// The axis may have any length except zero, which cannot be normalized.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    // The rightmost factor acts first: z, x, then y.
    return AngleAxis(yDegrees, Vec3::up) * AngleAxis(xDegrees, Vec3::right) * AngleAxis(zDegrees, Vec3::forward);
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
