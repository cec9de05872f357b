/*
 * Maps tween kinds to names and back through one table, so both directions stay in step. A new
 * kind needs a row here and a larger array size.
 */
#include "game/ui/TweenType.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<TweenType, std::string_view>, 9> NAMES = {{
    {TweenType::Scale, "Scale"},
    {TweenType::Move, "Move"},
    {TweenType::Rotate, "Rotate"},
    {TweenType::MoveZ, "MoveZ"},
    {TweenType::MoveY, "MoveY"},
    {TweenType::MoveX, "MoveX"},
    {TweenType::MoveUp, "MoveUp"},
    {TweenType::MoveUpCoin, "MoveUpCoin"},
    {TweenType::None, "None"},
}};

}  // namespace

std::string_view TweenTypeName(TweenType type) {
    for (const auto& [kind, name] : NAMES)
        if (kind == type) return name;
    // A value without a row reads as "None", the same as the real None.
    return "None";
}

// The match is exact, case included: "moveX" gives nullopt.
std::optional<TweenType> TweenTypeFromName(std::string_view name) {
    for (const auto& [kind, text] : NAMES)
        if (text == name) return kind;
    return std::nullopt;
}
