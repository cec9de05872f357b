#pragma once
// Small builders of the front end's screens: labels, pictures, buttons and dialog cards in the UI
// model, placed by anchor, position and size in reference pixels (720x1280).
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

class UiKit {
public:
    static inline const engine::Color DARK = engine::Color::Hex(0x26304A);
    static inline const engine::Vector2 TOP{0.5f, 1.0f};
    static inline const engine::Vector2 CENTRE{0.5f, 0.5f};
    static inline const engine::Vector2 BOTTOM{0.5f, 0.0f};

    static engine::RectTransform& Place(engine::GameObject& o, const engine::Vector2& anchor,
                                        const engine::Vector2& position, const engine::Vector2& size);
    static engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                               const engine::Vector2& anchor, const engine::Vector2& position,
                               const engine::Vector2& size, int fontSize, bool bold = false);
    static engine::Image& Picture(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, const engine::Color& color = engine::Color::White());
    // The wallet pill in the top-right corner, `y` below the top: a coin and the balance, whose text
    // object is called `labelName`.
    static engine::Text& CoinCounter(engine::GameObject& canvas, float y, const std::string& labelName);
    // A button with a picture and, when `caption` is not empty, a centred white caption "Text".
    static engine::Button& PushButton(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                                      const std::string& caption, const engine::Vector2& anchor,
                                      const engine::Vector2& position, const engine::Vector2& size,
                                      const engine::Color& color, int fontSize = 34);
    // The round close button in a card's top-right corner.
    static engine::Button& CloseButton(const std::string& name, engine::GameObject& card);
    // A toggle drawn as a switch, with a caption to its left.
    static engine::Toggle& Switch(const std::string& name, engine::GameObject& parent, const std::string& caption,
                                  const engine::Vector2& position);
    // A full-screen panel with a dimmed backdrop that swallows touches and a card "Card" in the middle
    // that grows in each time the panel is shown. Starts hidden unless `hidden` is false (for a
    // panel whose behaviours must see it active once while it is built).
    static engine::GameObject& Dialog(const std::string& name, engine::GameObject& canvas,
                                      const engine::Vector2& cardSize, engine::GameObject*& card, bool hidden = true);
};
