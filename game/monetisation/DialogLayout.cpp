#include "game/monetisation/DialogLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace DialogLayout {

namespace {

engine::GameObject& Centred(const std::string& name, engine::GameObject& parent, const engine::Vector2& position,
                            const engine::Vector2& size) {
    engine::GameObject& o = engine::UI::CreateRect(name, parent.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(o);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

}  // namespace

engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                    const engine::Vector2& position, const engine::Vector2& size, int fontSize,
                    const engine::Color& color, bool bold) {
    auto& label = Centred(name, parent, position, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    return label;
}

engine::Image& Picture(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                       const engine::Vector2& position, const engine::Vector2& size, const engine::Color& color) {
    auto& image = Centred(name, parent, position, size).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Button& PushButton(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                           const std::string& caption, const engine::Vector2& position, const engine::Vector2& size,
                           const engine::Color& color) {
    engine::Image& image = Picture(name, parent, sprite, position, size, color);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    if (!caption.empty()) Label("Text", image.gameObject(), caption, {0.0f, 0.0f}, size, 34, engine::Color::White(), true);
    return button;
}

engine::GameObject& Backdrop(const std::string& name, engine::GameObject& parent, float alpha) {
    engine::GameObject& o = engine::UI::CreateRect(name, parent.transform());
    engine::RectTransform::Of(o).StretchToParent();
    o.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, alpha};
    return o;
}

engine::GameObject& Card(const std::string& name, engine::GameObject& parent, const engine::Vector2& size,
                         const engine::Color& color) {
    return Picture(name, parent, "panel/rounded", {0.0f, 0.0f}, size, color).gameObject();
}

}  // namespace DialogLayout
