#pragma once
// Renders a whole UTF-8 string into one 8-bit coverage image, for text drawn as a texture in the
// 3D scene (the numbers on the cubes, floating score labels). Lines break at '\n' only and are
// centred on each other.
#include <cstdint>
#include <string_view>
#include <vector>

#include "desktop/text/Font.h"

namespace desktop {

struct TextBitmap {
    int width = 0;
    int height = 0;
    float baseline = 0.0f;  // from the top of the image to the first line's baseline
    float advance = 0.0f;   // pen width of the widest line
    std::vector<std::uint8_t> alpha;  // width * height, rows top to bottom

    std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

class TextRasterizer {
public:
    static constexpr int MARGIN = 1;  // clear texels around the ink

    // An empty bitmap for empty text or a missing font.
    static TextBitmap Rasterize(const Font* font, std::string_view utf8, int pixelSize, bool bold = false);
};

}  // namespace desktop
