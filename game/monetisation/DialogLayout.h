#pragma once
// Small builders for the reward and advertisement dialogs' UI objects: every picture and icon is a
// sprite name the shell draws from vectors ("panel/rounded", "icon/coin", ...).
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace DialogLayout {

engine::Text& Label(const std::string& name, engine::GameObject& parent, const std::string& text,
                    const engine::Vector2& position, const engine::Vector2& size, int fontSize,
                    const engine::Color& color, bool bold = false);
engine::Image& Picture(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                       const engine::Vector2& position, const engine::Vector2& size,
                       const engine::Color& color = engine::Color::White());
// A button with a picture and, when `caption` is not empty, a white centred caption.
engine::Button& PushButton(const std::string& name, engine::GameObject& parent, const std::string& sprite,
                           const std::string& caption, const engine::Vector2& position, const engine::Vector2& size,
                           const engine::Color& color);
// A full-screen object under `parent` with a dimmed backdrop that swallows touches.
engine::GameObject& Backdrop(const std::string& name, engine::GameObject& parent, float alpha = 0.6f);
// A card centred in `parent`, positions of its children are from its centre.
engine::GameObject& Card(const std::string& name, engine::GameObject& parent, const engine::Vector2& size,
                         const engine::Color& color = engine::Color::Hex(0xFDFDFD));

constexpr engine::Color DARK = engine::Color::Hex(0x26304A);
constexpr engine::Color GREEN = engine::Color::Hex(0x2E9A4A);
constexpr engine::Color GOLD = engine::Color::Hex(0xF5C542);

}  // namespace DialogLayout
