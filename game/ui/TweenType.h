#pragma once
// What a GenericButtonTween animates when its object becomes active.
#include <cstdint>
#include <optional>
#include <string_view>

enum class TweenType : std::int32_t {
    Scale = 0,
    Move = 1,
    Rotate = 2,
    MoveZ = 3,
    MoveY = 4,
    MoveX = 5,
    MoveUp = 6,
    MoveUpCoin = 7,
    None = 8,
};

std::string_view TweenTypeName(TweenType type);
// For scene data; nullopt for an unknown name.
std::optional<TweenType> TweenTypeFromName(std::string_view name);
