#pragma once
// The generated looks of materials (wood, iron, rock, ... and the power-up faces), as RGBA images.
// A detail pattern is grey shading with alpha 0: the material's colour is multiplied by it. An
// icon (bomb, heart, tornado) carries its own colours where alpha is 1 and leaves the material's
// colour showing where alpha is 0.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"

namespace desktop {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row-major, top row first, 4 bytes a pixel

    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class PatternImages {
public:
    static constexpr int SIZE = 256;

    // The image of a pattern; None gives plain white.
    static RgbaImage Make(engine::MaterialPattern pattern, int size = SIZE);
    // Hit marks for heavy cubes: the red channel of each pixel is the share of hits taken (1 … 255
    // for 0 … 1) from which the pixel shows a crack; 0 never cracks.
    static RgbaImage Cracks(int size = SIZE);
};

}  // namespace desktop
