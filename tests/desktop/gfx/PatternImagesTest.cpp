// The skins' patterns as a face shows them (the pattern printed over its skin's colour): the white
// number in the middle stays readable, and a look that needs many hues brings its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/gfx/PatternImages.h"
#include "engine/render/MaterialLibrary.h"
#include "game/presentation/SkinLooks.h"

namespace desktop {
namespace {

struct Rgb {
    float r, g, b;
};

// What the renderer prints at a texel: the tint times the shading, or the pattern's own colour
// as far as its alpha says.
Rgb Printed(const RgbaImage& img, int x, int y, const engine::Color& tint) {
    const std::uint8_t* p = img.At(x, y);
    const float a = p[3] / 255.0f;
    auto mix = [a](float tinted, float own) { return tinted + (own - tinted) * a; };
    return {mix(tint.r * p[0] / 255.0f, p[0] / 255.0f), mix(tint.g * p[1] / 255.0f, p[1] / 255.0f),
            mix(tint.b * p[2] / 255.0f, p[2] / 255.0f)};
}

// Relative luminance of a display colour (the sRGB curve undone).
float Luminance(Rgb c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

TEST(SkinPatterns, TheMiddleOfEachFaceLeavesTheWhiteNumberReadable) {
    SkinLooks::RegisterAll();
    constexpr int N = 128;
    for (const std::string& key : SkinLooks::Keys()) {
        SCOPED_TRACE(key);
        const engine::MaterialPtr material = engine::MaterialLibrary::Load(SkinLooks::PREFIX + key);
        ASSERT_NE(material, nullptr);
        const RgbaImage img = PatternImages::Make(material->pattern, N);
        // The label's ink covers about the middle two fifths of the face.
        float sum = 0.0f;
        int count = 0;
        for (int y = N * 3 / 10; y < N * 7 / 10; ++y)
            for (int x = N * 3 / 10; x < N * 7 / 10; ++x, ++count) sum += Luminance(Printed(img, x, y, material->color));
        const float contrast = 1.05f / (sum / static_cast<float>(count) + 0.05f);
        EXPECT_GT(contrast, 1.6f) << "white on a middle of luminance " << sum / static_cast<float>(count);
    }
}

// The rainbow is a rainbow on a cube of any colour: at least five of the six hue sextants show,
// each on a good share of the face, saturated.
TEST(SkinPatterns, TheRainbowBringsItsOwnHuesWhateverTheTint) {
    constexpr int N = 96;
    const RgbaImage img = PatternImages::Make(engine::MaterialPattern::Rainbow, N);
    for (const engine::Color tint : {engine::Color::White(), engine::Color{0.4f, 0.4f, 0.4f, 1.0f}, engine::Color::Hex(0x9B5CF0)}) {
        SCOPED_TRACE(std::to_string(tint.r) + "," + std::to_string(tint.g) + "," + std::to_string(tint.b));
        std::array<int, 6> sextants{};
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const Rgb c = Printed(img, x, y, tint);
                const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                if (hi <= 0.0f || (hi - lo) / hi < 0.6f) continue;
                float hue = hi == c.r ? (c.g - c.b) / (hi - lo) : hi == c.g ? 2.0f + (c.b - c.r) / (hi - lo) : 4.0f + (c.r - c.g) / (hi - lo);
                hue = std::fmod(hue + 6.0f, 6.0f);
                ++sextants[static_cast<std::size_t>(std::min(5.0f, hue))];
            }
        const auto shown = std::count_if(sextants.begin(), sextants.end(), [](int n) { return n > N * N / 30; });
        EXPECT_GE(shown, 5);
    }
}

}  // namespace
}  // namespace desktop
