/*
 * Registers each canvas with its runtime and works out layers, scale and sorting from the
 * transform hierarchy. None of these results is cached: each query walks the parents again, so a
 * changed parent or screen size shows in the next call. Scale comes from the root canvas, sorting
 * order from the nearest layer.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/detail/CanvasLayers.h"
#include "engine/ui/detail/TouchRouting.h"

namespace engine {

// The runtime is remembered so that the destructor leaves the list this canvas joined, even if
// another runtime is current by then.
Canvas::Canvas() : runtime_(&Runtime::Current()) { runtime_->Get<ui_detail::CanvasLayers>().Add(this); }

Canvas::~Canvas() {
    if (auto* layers = runtime_->Find<ui_detail::CanvasLayers>()) layers->Remove(this);
}

// as_const picks the const overload; without it this would call itself without end.
Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top instead of stopping at the first canvas, so the highest one
    // wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

Rect Canvas::referenceRect() const {
    const float k = scaleFactor();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

int Canvas::EffectiveSortingOrder() const {
    // With a root at 0, an override canvas at 5 below it and a plain canvas set to 9 below that,
    // the plain one gets 5.
    if (overrideSorting) return sortingOrder;
    // The nearest canvas above that starts a layer: an override canvas or the root.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas()))
            return c->sortingOrder;
    return sortingOrder;
}

std::vector<Canvas*> Canvas::ActiveLayers() {
    std::vector<Canvas*> layers;
    for (Canvas* c : Runtime::Current().Get<ui_detail::CanvasLayers>().canvases()) {
        // An object's first canvas speaks for it, as GetComponent finds it.
        if (c->gameObject().isDestroyed() || c->gameObject().GetComponent<Canvas>() != c) continue;
        if (!c->isActiveAndEnabled()) continue;
        // A plain nested canvas is drawn as part of the layer above it, so listing it here would
        // draw its elements twice.
        if (!(c->isRootCanvas() || c->overrideSorting)) continue;
        layers.push_back(c);
    }
    // Objects' creation order breaks ties of equal sorting orders, as the scene lists them.
    std::sort(layers.begin(), layers.end(),
              [](const Canvas* a, const Canvas* b) { return a->gameObject().id() < b->gameObject().id(); });
    // This sort must be stable to keep the id order: ids 3 and 7 at order 1 and id 5 at order 0
    // end as 5, 3, 7.
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    return layers;
}

void Canvas::Awake() { Runtime::Current().Get<ui_detail::TouchRouting>(); }

void Canvas::Describe(nlohmann::json& out) const {
    out["sortingOrder"] = sortingOrder;
    out["overrideSorting"] = overrideSorting;
    out["scaleFactor"] = scaleFactor();
}

}  // namespace engine
