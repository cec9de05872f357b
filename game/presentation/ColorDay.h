#pragma once
// The four phases of the background colour cycle, in the order the cycle walks them.
#include <cstdint>

enum class ColorDay : std::int32_t {
    DAY = 0,
    AFTERNOON = 1,
    MORNING = 2,
    NIGHT = 3,
};

// The number of phases the cycle steps through before it wraps back to DAY.
inline constexpr int COLOR_DAY_COUNT = 4;
