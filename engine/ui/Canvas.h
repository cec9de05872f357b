#pragma once
// The root of a UI tree. Every canvas covers the whole screen; its elements are laid out in
// reference pixels (screen pixels divided by the scale factor of the CanvasScaler on the same
// object, 1 without one). Canvases draw and take pointer events in increasing sortingOrder, equal
// orders in the order their objects were made; inside a canvas later siblings are on top.
// A canvas below another canvas belongs to it unless overrideSorting is set, in which case it forms
// its own layer with its own sortingOrder (laid out in the root canvas's space all the same).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay };

class Runtime;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // The top-most canvas above (or at) this one; it defines the layout space and scale.
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    bool isRootCanvas() const;
    // Screen pixels per reference pixel, for the current screen size.
    float scaleFactor() const;
    // The canvas area in reference pixels: origin (0, 0), size = screen size / scaleFactor.
    Rect referenceRect() const;
    // The layer's sorting order: its own for a root or override canvas, else its layer's.
    int EffectiveSortingOrder() const;

    // The canvas layers (root canvases and override canvases) that are active and enabled, in draw
    // order, back to front.
    static std::vector<Canvas*> ActiveLayers();

    // When made: touches start going through the interface (ui_detail::TouchRouting).
    void Awake() override;
    void Describe(nlohmann::json& out) const override;

private:
    Runtime* runtime_;  // whose list of canvases this one is in
};

}  // namespace engine
