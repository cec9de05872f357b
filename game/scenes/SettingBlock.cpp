/*
 * Keeps one number and its label in step: SetMethod, Up and Down change `value` and then call
 * ShowValue, which writes the text.
 */
#include "game/scenes/SettingBlock.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void SettingBlock::SetMethod(std::function<void()> actionLeft, std::function<void()> actionRight, float startValue) {
    if (btnLeft && actionLeft) btnLeft->onClick.AddListener(std::move(actionLeft));
    if (btnRight && actionRight) btnRight->onClick.AddListener(std::move(actionRight));
    value = startValue;
    ShowValue();
}

void SettingBlock::Up(float up) {
    value += up;
    ShowValue();
}

void SettingBlock::Down(float down) {
    value -= down;
    ShowValue();
}

void SettingBlock::ShowValue() {
    if (valueTex) valueTex->text = FloatText(value);
}

std::string SettingBlock::FloatText(float v) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built up to `end`; the rest of the
    // buffer is uninitialised.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

void SettingBlock::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["label"] = valueTex ? valueTex->text : std::string();
}
