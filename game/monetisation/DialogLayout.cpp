/*
 * Builds single named UI objects under a given parent and returns a reference to the new component
 * or object. Label, Picture and PushButton pass their arguments to UiKit with the anchor fixed,
 * and Card is a Picture. Backdrop makes its own rectangle, because it fills the parent instead of
 * taking a size. No state is kept between calls.
 */
#include "game/monetisation/DialogLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ui/UiKit.h"

namespace DialogLayout {

// The dialogs place everything from their card's centre; the builders are the screens' own.
engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                    const engine::Vector2& position, const engine::Vector2& size, int fontSize,
                    const engine::Color& color, bool bold) {
    engine::Text& label = UiKit::Label(name, parent, text, UiKit::CENTRE, position, size, fontSize, bold);
    // The UiKit call takes no colour, so it is set on the finished text.
    label.color = color;
    return label;
}

engine::Image& Picture(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                       const engine::Vector2& position, const engine::Vector2& size, const engine::Color& color) {
    return UiKit::Picture(name, parent, sprite, UiKit::CENTRE, position, size, color);
}

engine::Button& PushButton(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                           const std::string& caption, const engine::Vector2& position, const engine::Vector2& size,
                           const engine::Color& color) {
    return UiKit::PushButton(name, parent, sprite, caption, UiKit::CENTRE, position, size, color);
}

engine::GameObject& Backdrop(const std::string& name, engine::GameObject& parent, float alpha) {
    engine::GameObject& o = engine::UI::CreateRect(name, parent.transform());
    engine::RectTransform::Of(o).StretchToParent();
    // Black, with only the opacity left to the caller: 0.6 lets 40 per cent of the picture behind
    // show through.
    o.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, alpha};
    return o;
}

engine::GameObject& Card(const std::string& name, engine::GameObject& parent, const engine::Vector2& size,
                         const engine::Color& color) {
    // Returns the object rather than its Image, so it can serve as the parent in further builder
    // calls.
    return Picture(name, parent, "panel/rounded", {0.0f, 0.0f}, size, color).gameObject();
}

}  // namespace DialogLayout
