#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/UILayout.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

Rect RectTransform::rect() const {
    const Rect r = ui_detail::Resolve(gameObject()).rect;
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::CanvasRect() const { return ui_detail::CanvasRectOf(gameObject()); }

Rect RectTransform::ScreenRect() const { return ui_detail::ScreenRectOf(gameObject()); }

Canvas* RectTransform::canvas() const {
    Canvas* nearest = gameObject().GetComponentInParent<Canvas>();
    return nearest ? &nearest->rootCanvas() : nullptr;
}

void RectTransform::Describe(nlohmann::json& out) const {
    out["anchorMin"] = {anchorMin.x, anchorMin.y};
    out["anchorMax"] = {anchorMax.x, anchorMax.y};
    out["pivot"] = {pivot.x, pivot.y};
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
    // Where it lands on the screen now (pixels, origin bottom-left: x, y, width, height), so a
    // script can check a layout at any window shape without redoing the anchoring.
    const Rect r = ScreenRect();
    out["screenRect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace engine
