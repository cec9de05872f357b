/*
 * Computes where a UI element lies by walking up its parents. Resolve recurses to the root canvas,
 * or to the top of the hierarchy, then on the way back lays each rect out inside its parent's and
 * chains the offset and scale maps. CanvasRectOf applies the final map to the rect, and
 * ScreenRectOf multiplies that by the root canvas's scale factor.
 */
#include "engine/ui/detail/UILayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_detail {
namespace {

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The walk starts at the object itself and runs to the top, so the outermost canvas wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Rect Layout(const RectTransform& rt, const Rect& parent) {
    const Vector2 anchorLo = parent.min() + rt.anchorMin * parent.size();
    const Vector2 anchorHi = parent.min() + rt.anchorMax * parent.size();
    // On one axis, with a parent from 0 to 100, both anchors and the pivot 0.5, sizeDelta 20 and
    // anchoredPosition 10: size is 20, pivotAt 60 and the rect runs from 50 to 70.
    const Vector2 size = (anchorHi - anchorLo) + rt.sizeDelta;
    const Vector2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt.pivot + rt.anchoredPosition;
    const Vector2 lo = pivotAt - rt.pivot * size;
    return {lo.x, lo.y, size.x, size.y};
}

}  // namespace

Rect Affine::Apply(const Rect& r) const {
    // A negative scale mirrors the rect; keep min below max.
    const Vector2 p = Apply(r.min());
    const Vector2 q = Apply(r.max());
    return Rect::MinMax(glm::min(p, q), glm::max(p, q));
}

Resolved Resolve(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    // Ends the recursion: the canvas's own position and scale stay out of the map.
    if (canvas && canvas->isRootCanvas()) return {canvas->referenceRect(), {}};

    Resolved parent;
    if (const Transform* p = object.transform().parent()) {
        parent = Resolve(p->gameObject());
    } else {
        parent.rect = {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const Rect r = rt ? Layout(*rt, parent.rect) : parent.rect;
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 pivotAt = r.min() + pivot * r.size();
    const Vector3& s3 = object.transform().localScale();
    const Vector3& o3 = object.transform().localPosition();
    const Vector2 s{s3.x, s3.y};
    // Scales about the pivot, then shifts: pivot at 50, scale 2 and offset 10 give b = -40, so 50
    // lands on 60.
    const Affine own{s, pivotAt + Vector2{o3.x, o3.y} - s * pivotAt};
    return {r, parent.toCanvas.After(own)};
}

Rect CanvasRectOf(const GameObject& object) {
    const Resolved r = Resolve(object);
    return r.toCanvas.Apply(r.rect);
}

float ScaleFactorOf(const GameObject& object) {
    const Canvas* root = RootCanvasOf(object);
    return root ? root->scaleFactor() : 1.0f;
}

Rect ScreenRectOf(const GameObject& object) {
    const Rect r = CanvasRectOf(object);
    const float k = ScaleFactorOf(object);
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

}  // namespace engine::ui_detail
