/*
 * Scrolls a content rectangle inside a view by comparing their low edges in canvas pixels.
 * Reading, setting and dragging all measure both rectangles afresh; the two that move the content
 * then hand Shift a distance, which it turns into a change of anchoredPosition. No scroll position
 * is stored apart from the content's own layout.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/detail/UILayout.h"

namespace engine {
namespace {

// Canvas pixels per unit of the content's anchoredPosition: the scales of the content's parents.
Vector2 ParentScale(const RectTransform& content) {
    const Transform* parent = content.transform().parent();
    if (!parent) return {1.0f, 1.0f};
    return ui_detail::Resolve(parent->gameObject()).toCanvas.a;
}

// Moves the content by `canvasDelta` canvas pixels along one axis.
void Shift(RectTransform& content, int axis, float canvasDelta) {
    const float scale = ParentScale(content)[axis];
    // A zero scale would make the division below infinite or NaN.
    if (scale == 0.0f || !std::isfinite(canvasDelta)) return;
    // Under a parent scale of 2, a move of 10 canvas pixels adds 5.
    content.anchoredPosition[axis] += canvasDelta / scale;
}

// How far the content's low edge may lie below the view's (0 .. overflow).
float Overflow(const Rect& view, const Rect& content, int axis) {
    return std::max(0.0f, content.size()[axis] - view.size()[axis]);
}

}  // namespace

Rect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->CanvasRect();
    return ui_detail::CanvasRectOf(gameObject());
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0.0f, 0.0f};
    const Rect view = ViewRect();
    const Rect rect = c->CanvasRect();
    Vector2 out{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float overflow = Overflow(view, rect, axis);
        if (overflow <= 0.0f) continue;
        // With the view's low edge at 0, the content's at -150 and an overflow of 600, this gives
        // 0.25.
        out[axis] = std::clamp((view.min()[axis] - rect.min()[axis]) / overflow, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(1, y); }

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(0, x); }

// The horizontal and vertical switches are not consulted here, unlike in ScrollBy.
void ScrollRect::SetNormalizedAxis(int axis, float position) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(position)) return;
    const Rect view = ViewRect();
    const Rect rect = c->CanvasRect();
    const float overflow = Overflow(view, rect, axis);
    if (overflow <= 0.0f) return;
    // The inverse of normalizedPosition: 0.25 with an overflow of 600 puts the content's low edge
    // 150 below the view's.
    const float wanted = view.min()[axis] - std::clamp(position, 0.0f, 1.0f) * overflow;
    Shift(*c, axis, wanted - rect.min()[axis]);
}

void ScrollRect::ScrollBy(const Vector2& screenDelta) {
    RectTransform* c = content.get();
    if (!c) return;
    const float k = ui_detail::ScaleFactorOf(gameObject());
    // From screen to canvas pixels: a drag of 30 at scale factor 1.5 moves the content by 20.
    const Vector2 delta = screenDelta / (k > 0.0f ? k : 1.0f);
    const Rect view = ViewRect();
    const Rect rect = c->CanvasRect();
    const bool enabledAxis[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxis[axis]) continue;
        const float overflow = Overflow(view, rect, axis);
        if (overflow <= 0.0f) continue;
        const float low = view.min()[axis];
        // Clamping the target edge, not the delta, stops a long drag exactly at the end and also
        // brings back content that was already out of range.
        const float wanted = std::clamp(rect.min()[axis] + delta[axis], low - overflow, low);
        Shift(*c, axis, wanted - rect.min()[axis]);
    }
}

void ScrollRect::Describe(nlohmann::json& out) const {
    const Vector2 p = normalizedPosition();
    out["normalizedPosition"] = {p.x, p.y};
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
}

}  // namespace engine
