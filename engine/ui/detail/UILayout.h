#pragma once
// Resolution of UI layout into canvas reference pixels, shared by RectTransform, ScrollRect and the
// hit tests. Internal to engine/ui.
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui_detail {

// x' = a * x + b, per axis: offsets and scales compose this way and nothing else is needed.
struct Affine {
    Vector2 a{1.0f, 1.0f};
    Vector2 b{0.0f, 0.0f};

    Vector2 Apply(const Vector2& p) const { return a * p + b; }
    Rect Apply(const Rect& r) const;
    // This map after `inner`.
    Affine After(const Affine& inner) const { return {a * inner.a, a * inner.b + b}; }
};

struct Resolved {
    Rect rect;        // the element's rect in its parent's layout frame
    Affine toCanvas;  // from that frame, through the element's own offset and scale, to the canvas
};

Resolved Resolve(const GameObject& object);
Rect CanvasRectOf(const GameObject& object);
Rect ScreenRectOf(const GameObject& object);
// Screen pixels per reference pixel of the canvas the object is in (1 outside any canvas).
float ScaleFactorOf(const GameObject& object);

}  // namespace engine::ui_detail
