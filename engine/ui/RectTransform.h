#pragma once
// Layout of a UI element inside its parent's rectangle, as the common engines define it:
//   the anchors are fractions of the parent rect (anchorMin == anchorMax pins a point, different
//   values stretch); sizeDelta is the size beyond the anchor span; anchoredPosition is the offset of
//   the pivot from the anchor point (the anchor span lerped by the pivot); pivot is a fraction of
//   the own rect.
// The GameObject's Transform stays the hierarchy. On top of the layout its localPosition (x, y) is
// an extra offset in canvas reference pixels and its localScale (x, y) scales the element and its
// children about the pivot, so position and scale tweens work on UI as on world objects. Rotation
// is left to the shell's drawing; rectangles used for hit tests stay axis-aligned.
// An object in a canvas without a RectTransform fills its parent's rect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Anchors at the parent's corners and no size delta or offset: fills the parent.
    void StretchToParent();
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The own rect relative to the pivot, in the parent's reference pixels, before scale
    // (x = -pivot.x * width, as in the common engines).
    Rect rect() const;
    // The rect in the canvas's reference pixels, origin at the canvas's lower-left corner, with the
    // offsets and scales of this element and its parents applied.
    Rect CanvasRect() const;
    // The rect in screen pixels (origin bottom-left): CanvasRect times the canvas scale factor.
    Rect ScreenRect() const;
    // Screen-space overlay canvases place their elements in screen pixels, so the world rect of a
    // UI element is its screen rect.
    Rect WorldRect() const { return ScreenRect(); }
    // The nearest enclosing root canvas (nullptr outside any canvas).
    Canvas* canvas() const;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
