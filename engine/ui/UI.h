#pragma once
// Queries and pointer routing over every active canvas. Points are screen pixels, origin
// bottom-left, y up.
//
// Hit testing walks the layers of Canvas::ActiveLayers from front to back and, inside a layer, the
// elements from the last drawn to the first. An element takes the hit when it is active, its
// rect holds the point, its canvas groups block raycasts, and it has an enabled Graphic with
// raycastTarget or an enabled Selectable (a button without a picture still has its rect). The first
// such element decides: the hit goes to the nearest Selectable on it or above it, and if that one is
// not usable, or there is none (a modal backdrop), nothing below is reached.
//
// Touches reach the interface as each frame takes them (ui_detail::TouchRouting, whatever queued
// them: the window, the driver, a test): the pointer's Began presses, Moved drags, Ended releases.
// The control under Press shows `pressed`; Release over the same control clicks it. A drag of more
// than DRAG_THRESHOLD pixels over a ScrollRect scrolls it instead and cancels the press. A touch
// that begins where RaycastTop finds an element is marked Touch::overUI for its whole life, so the
// scene behind the interface ignores it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class ScrollRect;
class Selectable;
class Transform;

class UI {
public:
    static constexpr float DRAG_THRESHOLD = 12.0f;  // screen pixels

    // Every active UI object, layer by layer, back to front, parents before children: the order
    // the shell draws in.
    static std::vector<GameObject*> DrawOrder();

    // The element that takes a hit at the point (see above), nullptr when no element does.
    static GameObject* RaycastTop(const Vector2& screenPoint);
    static bool PointerOverUI(const Vector2& screenPoint) { return RaycastTop(screenPoint) != nullptr; }
    // The usable control that a press at the point reaches, nullptr when none does.
    static Selectable* SelectableAt(const Vector2& screenPoint);
    static Button* ButtonAt(const Vector2& screenPoint);

    // Pointer routing (one pointer), as the frame's touches drive it.
    static Selectable* Press(const Vector2& screenPoint);
    static void Drag(const Vector2& screenPoint);
    // Clicks the pressed control if the point is still over it; true when a click ran.
    static bool Release(const Vector2& screenPoint);
    static void CancelPress();
    static Selectable* pressedSelectable();

    // Clicks the Button (or Toggle) on the object at `path` (names from the scene root joined by
    // '/'); false when there is none or it is not usable.
    static bool ClickPath(std::string_view path);

    // A new root object with a Canvas, a CanvasScaler (720x1280 reference) and a RectTransform.
    static GameObject& CreateCanvas(std::string name, int sortingOrder = 0);
    // A new UI object under `parent` with a RectTransform.
    static GameObject& CreateRect(std::string name, Transform& parent);
};

}  // namespace engine
