#include "engine/ui/UI.h"

// Sections: draw order · hit tests · pointer routing · lookup and construction.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/UILayout.h"

namespace engine {
namespace {

// [SECTION] draw order

// A nested canvas that is not drawn as part of its parent's layer: one with its own sorting, or a
// disabled one (its subtree is not drawn at all).
bool StartsOtherLayer(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c && (c->overrideSorting || !c->enabled());
}

void CollectLayer(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        if (StartsOtherLayer(c)) continue;
        CollectLayer(c, out);
    }
}

// [SECTION] hit tests

bool TakesHits(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->isDestroyed()) continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Selectable*>(c.get())) return true;
    }
    return false;
}

template <class T>
T* NearestEnabledAbove(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (T* c : t->gameObject().GetComponents<T>())
            if (c->enabled() && !c->isDestroyed()) return c;
    return nullptr;
}

// [SECTION] pointer routing

// One pointer at a time, as the shell sends it.
struct PointerState {
    Ref<Selectable> pressed;
    Ref<ScrollRect> scroll;  // the scroll view under the press, if any
    Vector2 start{0.0f};
    Vector2 last{0.0f};
    bool down = false;
    bool scrolling = false;
};

PointerState& Pointer() {
    static PointerState state;
    return state;
}

}  // namespace

std::vector<GameObject*> UI::DrawOrder() {
    std::vector<GameObject*> out;
    for (Canvas* layer : Canvas::ActiveLayers()) CollectLayer(layer->gameObject(), out);
    return out;
}

GameObject* UI::RaycastTop(const Vector2& screenPoint) {
    const std::vector<Canvas*> layers = Canvas::ActiveLayers();
    std::vector<GameObject*> elements;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        elements.clear();
        CollectLayer((*layer)->gameObject(), elements);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            GameObject& e = **it;
            if (!TakesHits(e) || !CanvasGroup::EffectiveBlocksRaycasts(e)) continue;
            if (ui_detail::ScreenRectOf(e).Contains(screenPoint)) return &e;
        }
    }
    return nullptr;
}

Selectable* UI::SelectableAt(const Vector2& screenPoint) {
    GameObject* top = RaycastTop(screenPoint);
    if (!top) return nullptr;
    Selectable* s = NearestEnabledAbove<Selectable>(*top);
    return s && s->IsInteractable() ? s : nullptr;
}

Button* UI::ButtonAt(const Vector2& screenPoint) { return dynamic_cast<Button*>(SelectableAt(screenPoint)); }

Selectable* UI::Press(const Vector2& screenPoint) {
    CancelPress();
    PointerState& p = Pointer();
    p.down = true;
    p.start = p.last = screenPoint;
    if (GameObject* top = RaycastTop(screenPoint)) p.scroll = NearestEnabledAbove<ScrollRect>(*top);
    Selectable* s = SelectableAt(screenPoint);
    if (s) {
        s->pressed_ = true;
        p.pressed = s;
    }
    return s;
}

void UI::Drag(const Vector2& screenPoint) {
    PointerState& p = Pointer();
    if (!p.down) return;
    ScrollRect* scroll = p.scroll.get();
    if (!p.scrolling && scroll && glm::length(screenPoint - p.start) > DRAG_THRESHOLD) {
        // From here the finger moves the list; a button under it must not fire on release.
        if (Selectable* s = p.pressed.get()) s->pressed_ = false;
        p.pressed = nullptr;
        p.scrolling = true;
        p.last = p.start;
    }
    if (p.scrolling && scroll && scroll->isActiveAndEnabled()) scroll->ScrollBy(screenPoint - p.last);
    p.last = screenPoint;
}

bool UI::Release(const Vector2& screenPoint) {
    Selectable* pressed = Pointer().pressed.get();
    const bool over = pressed && SelectableAt(screenPoint) == pressed;
    CancelPress();
    return over && pressed->Click();
}

void UI::CancelPress() {
    PointerState& p = Pointer();
    if (Selectable* s = p.pressed.get()) s->pressed_ = false;
    p = PointerState{};
}

Selectable* UI::pressedSelectable() { return Pointer().pressed.get(); }

bool UI::ClickPath(std::string_view path) {
    GameObject* object = Runtime::Current().FindByPath(path);
    if (!object) {
        Log::Warn("UI: no object at path '" + std::string(path) + "' to click");
        return false;
    }
    Selectable* s = object->GetComponent<Button>();
    if (!s) s = object->GetComponent<Selectable>();
    if (!s) {
        Log::Warn("UI: object '" + std::string(path) + "' has no button to click");
        return false;
    }
    return s->Click();
}

GameObject& UI::CreateCanvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    // Screens are laid out for a portrait phone; on a wider or squarer window the whole layout
    // stays in view, kept to the edges, instead of growing with the width over the playing field.
    object.AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;
    RectTransform::Of(object);
    return object;
}

GameObject& UI::CreateRect(std::string name, Transform& parent) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    RectTransform::Of(object);
    return object;
}

}  // namespace engine
