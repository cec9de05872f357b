#pragma once
// A screenshot the driver wrote, read back for window tests: RGB pixels addressed in screen
// coordinates (origin bottom-left, y up), as the driver's `world_to_screen` answers them.
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace vextor::test {

struct ScreenshotImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // top row first, as the PNG holds them

    // Empty (width 0) when no PNG could be read at `file`.
    static ScreenshotImage Load(const std::filesystem::path& file);
    bool Contains(int sx, int sy) const { return sx >= 0 && sy >= 0 && sx < width && sy < height; }
    // The colour at a screen point, 0 … 1; the point must be inside.
    engine::Vector3 AtScreen(int sx, int sy) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(height - 1 - sy) * width + sx) * 3];
        return engine::Vector3(p[0], p[1], p[2]) / 255.0f;
    }
    // Mean colour of the 5 × 5 patch around a screen point, 0 … 1.
    engine::Vector3 Around(float sx, float sy) const;
};

// The same hue whatever the light: each channel as a share of the brightest.
engine::Vector3 Chroma(engine::Vector3 c);

}  // namespace vextor::test
