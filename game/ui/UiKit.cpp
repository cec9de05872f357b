/*
 * Builds front-end widgets in code: each one starts as a rect object under its parent, is
 * positioned and then gets its components. The larger builders reuse the smaller ones, so a push
 * button is a Picture with a Button and a Label on top, and a dialog's card is a Picture with a
 * tween. The returned references point into the new objects, so they hold only as long as those
 * objects live.
 */
#include "game/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/ui/GenericButtonTween.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::RectTransform& UiKit::Place(GameObject& o, const Vector2& anchor, const Vector2& position, const Vector2& size) {
    engine::RectTransform& rect = engine::RectTransform::Of(o);
    // Both anchors share one point, so `size` is the rect's own size and not an amount added to a
    // stretched span.
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& UiKit::Label(const std::string& name, GameObject& parent, const std::string& text, const Vector2& anchor,
                           const Vector2& position, const Vector2& size, int fontSize, bool bold) {
    GameObject& o = engine::UI::CreateRect(name, parent.transform());
    Place(o, anchor, position, size);
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = bold;
    return label;
}

engine::Image& UiKit::Picture(const std::string& name, GameObject& parent, const std::string& sprite,
                              const Vector2& anchor, const Vector2& position, const Vector2& size, const Color& color) {
    GameObject& o = engine::UI::CreateRect(name, parent.transform());
    Place(o, anchor, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Button& UiKit::PushButton(const std::string& name, GameObject& parent, const std::string& sprite,
                                  const std::string& caption, const Vector2& anchor, const Vector2& position,
                                  const Vector2& size, const Color& color, int fontSize) {
    GameObject& o = Picture(name, parent, sprite, anchor, position, size, color).gameObject();
    auto& button = o.AddComponent<engine::Button>();
    // Without a caption there is no "Text" child, so code that looks one up on a picture-only
    // button must expect null.
    if (!caption.empty()) Label("Text", o, caption, CENTRE, {0.0f, 0.0f}, size, fontSize, true).color = Color::White();
    return button;
}

engine::Text& UiKit::CoinCounter(GameObject& canvas, float y, const std::string& labelName) {
    // `y` is passed on as a signed offset from the top anchor, with up as positive: a pill 70
    // pixels below the edge needs -70.
    engine::Image& box = Picture("CoinCounter", canvas, "panel/pill", {1.0f, 1.0f}, {-120.0f, y}, {200.0f, 60.0f},
                                 Color{0.0f, 0.0f, 0.0f, 0.25f});
    Picture("CoinIcon", box.gameObject(), "icon/coin", {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 44.0f}, Color::Hex(0xF5C542));
    return Label(labelName, box.gameObject(), "0", CENTRE, {20.0f, 0.0f}, {140.0f, 60.0f}, 30, true);
}

engine::Button& UiKit::CloseButton(const std::string& name, GameObject& card) {
    return PushButton(name, card, "icon/close", "", {1.0f, 1.0f}, {-50.0f, -50.0f}, {72.0f, 72.0f}, DARK);
}

engine::Toggle& UiKit::Switch(const std::string& name, GameObject& parent, const std::string& caption,
                              const Vector2& position) {
    // With centred pivots the switch covers x 60 to 180 from `position` and the caption -240 to
    // 20, which leaves a gap of 40 between them.
    engine::Image& box = Picture(name, parent, "icon/toggle", TOP, position + Vector2{120.0f, 0.0f}, {120.0f, 64.0f},
                                 Color::Hex(0x2E9A4A));
    // The caption is a sibling of the switch, not its child, so hiding the toggle's object leaves
    // the caption on screen.
    Label(name + "Caption", parent, caption, TOP, position + Vector2{-110.0f, 0.0f}, {260.0f, 64.0f}, 36).color = DARK;
    return box.gameObject().AddComponent<engine::Toggle>();
}

GameObject& UiKit::Dialog(const std::string& name, GameObject& canvas, const Vector2& cardSize, GameObject*& card,
                          bool hidden) {
    GameObject& panel = engine::UI::CreateRect(name, canvas.transform());
    engine::RectTransform::Of(panel).StretchToParent();
    panel.AddComponent<engine::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    panel.AddComponent<engine::CanvasGroup>();
    // `card` is an output: whatever it pointed to before is replaced. Content that should grow in
    // with the card belongs under it, not under the returned panel.
    card = &Picture("Card", panel, "panel/rounded", CENTRE, {0.0f, 0.0f}, cardSize, Color::Hex(0xFDFDFD)).gameObject();
    auto& tween = card->AddComponent<GenericButtonTween>();
    tween.tweenType = TweenType::Scale;
    tween.from = 0.6f;
    tween.to = 1.0f;
    tween.duration = 0.3f;
    tween.easeType = engine::Ease::OutBack;
    // The panel is switched, not the card. The card becomes active together with the panel, and
    // that is what restarts its tween at each showing.
    if (hidden) panel.SetActive(false);
    return panel;
}
