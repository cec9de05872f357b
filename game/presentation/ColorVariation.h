#pragma once
// One entry of the value-to-colour table: the colour a cube of `cubeValue` wears.
#include <cstdint>

#include "engine/core/Math.h"

struct ColorVariation {
    engine::Color color = engine::Color::White();
    std::int32_t cubeValue = 0;
};
