/*
 * Computes which part of a rectangle a partly filled image shows, as a list of convex polygons.
 * Linear fills give one smaller box; radial fills give wedges around a centre, an edge midpoint or
 * a corner. The wedges reach beyond the rectangle, so they serve to cut geometry that already lies
 * inside it and not to be drawn themselves.
 */
#include "desktop/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

using engine::FillMethod;
using engine::Vector2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Wedges of at most a quarter turn from angle `start` through `sweep` (negative: clockwise), long
// enough to reach past every corner of the rect.
std::vector<std::vector<Vector2>> Wedges(Vector2 center, float reach, float start, float sweep) {
    std::vector<std::vector<Vector2>> out;
    // The small bias absorbs rounding: a three-quarter turn computed as 3.00001 quarters still
    // gives 3 pieces, not a fourth sliver.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (PI * 0.5f) - 1e-4f)));
    const auto at = [&](float a) { return center + reach * Vector2(std::cos(a), std::sin(a)); };
    for (int i = 0; i < pieces; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / pieces;
        const float a1 = start + sweep * static_cast<float>(i + 1) / pieces;
        // The point at the middle angle pushes the outer edge outwards: for a quarter turn it
        // stays at least 0.92 of reach from the centre, where a single chord would come as near as
        // 0.71.
        out.push_back({center, at(a0), at((a0 + a1) * 0.5f), at(a1)});
    }
    return out;
}

}  // namespace

std::vector<std::vector<Vector2>> ImageFill::Regions(const engine::Rect& r, FillMethod method, int origin,
                                                     bool clockwise, float amount) {
    // std::clamp would let a NaN through, so a non-finite amount counts as nothing shown.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return {};
    if (amount >= 1.0f) return {Box(r.xMin(), r.yMin(), r.xMax(), r.yMax())};
    // Brings any origin into 0..3, negative ones too (-1 becomes 3), so it can index the tables
    // below.
    origin = ((origin % 4) + 4) % 4;
    // No point of the rect is farther from a pivot than one diagonal, so twice that leaves room
    // for the flattened outer edge.
    const float reach = 2.0f * std::hypot(r.width, r.height);
    switch (method) {
        case FillMethod::Horizontal:
            // For x from 0 to 200 and amount 0.25, origin 1 shows 150..200 and the other origins
            // show 0..50.
            return {origin == 1 ? Box(r.xMax() - r.width * amount, r.yMin(), r.xMax(), r.yMax())
                                : Box(r.xMin(), r.yMin(), r.xMin() + r.width * amount, r.yMax())};
        case FillMethod::Vertical:
            return {origin == 1 ? Box(r.xMin(), r.yMax() - r.height * amount, r.xMax(), r.yMax())
                                : Box(r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * amount)};
        case FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right.
            const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            const float inward[4] = {PI * 0.25f, -PI * 0.25f, -PI * 0.75f, PI * 0.75f};
            // Starts on one of the two edges meeting at the corner. Bottom-left, clockwise, amount
            // 0.5: from 90 degrees (up the left edge) to 45. The amount is a share of the angle,
            // not of the area.
            const float start = inward[origin] + (clockwise ? PI * 0.25f : -PI * 0.25f);
            return Wedges(corners[origin], reach, start, (clockwise ? -1.0f : 1.0f) * PI * 0.5f * amount);
        }
        case FillMethod::Radial180: {
            // Origins: bottom, left, top, right edge.
            const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            const float inward[4] = {PI * 0.5f, 0.0f, -PI * 0.5f, PI};
            // Starts along the edge itself. Bottom, clockwise, amount 0.25: from 180 degrees
            // (pointing left) to 135.
            const float start = inward[origin] + (clockwise ? PI * 0.5f : -PI * 0.5f);
            return Wedges(mids[origin], reach, start, (clockwise ? -1.0f : 1.0f) * PI * amount);
        }
        case FillMethod::Radial360: {
            // Origins: bottom, right, top, left, seen from the centre.
            const float directions[4] = {-PI * 0.5f, 0.0f, PI * 0.5f, PI};
            // From the top, clockwise, amount 0.25 sweeps from 90 degrees to 0, the upper right
            // quarter turn.
            return Wedges(r.center(), reach, directions[origin], (clockwise ? -1.0f : 1.0f) * 2.0f * PI * amount);
        }
    }
    return {};
}

}  // namespace desktop
